// Finding the ledger's stopped runs, posting them and printing their summaries.
#include "posting/stopped_runs.h"

#include <vector>

#include "framework/report_page.h"
#include "platform/host_file.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "posting/cash_book_run.h"
#include "posting/cash_book_summary.h"
#include "posting/kept_run.h"
#include "posting/ledger_entry_run.h"
#include "posting/posting_summary.h"
#include "store/checkpoint.h"
#include "store/run_file.h"
#include "store/update.h"

namespace daybook {

namespace {

constexpr int kRecoveredPageLength = 60;
constexpr int kRecoveredHeadings = 5;

// The printed page of a recovered run: the company, today's run date and
// page, the stopped run's title, the recovered-run line and a rule.
class RecoveredPage {
public:
    RecoveredPage(const CommonArea& common, const std::string& title, const std::string& run_date)
        : settings_(print_settings(common)) {
        page_.heading(1) = title_line(common.company_name, settings_);
        page_.heading(2) = blank_line();
        put_at(page_.heading(2), 1, common.run_date.substr(0, 8));
        page_.heading(3) = title_line(title, settings_);
        page_.heading(4) = blank_line();
        put_centred(page_.heading(4), recovered_run_heading(run_date));
        page_.heading(5) = std::string(kPrintWidth, '-');
    }
    ReportPage& page() { return page_; }
    const PrintSettings& settings() const { return settings_; }

private:
    PrintSettings settings_;
    ReportPage page_{kRecoveredPageLength, kRecoveredHeadings};
};

// Sealed over the file's records as they were read (the file is held).
void mark_ended(FileAccess& files, RunHeader header, const std::vector<Record>& records) {
    header.state = RunHeader::kEnded;
    files.write(kStoppedRunFile, kRunHeaderRecord, sealed_run_header(header, records));
}

[[noreturn]] void damaged(FileAccess& files, long record) {
    throw RunTimeError(kCorruptChain, files.file_name(kStoppedRunFile) + " record " + std::to_string(record));
}

// A ledger entry or invoicing run: the same totals, posted the same way.
void complete_daybook_run(const RunPrinting& printing, PostingBooks& books, const RunHeader& header,
                          const std::vector<Record>& records) {
    FileAccess& files = books.files();
    LedgerRunTotals run(header.account_count);
    restore_run_figures(run, LedgerRunFigures::decode(files.read_existing(kStoppedRunFile, kRunFiguresRecord)));
    const long count = static_cast<long>(records.size());
    for (long record = kFirstRunTotalsRecord; record <= count; ++record) {
        const RunAccountTotals kept = RunAccountTotals::decode(records[static_cast<std::size_t>(record - 1)]);
        const int first = RunAccountTotals::first_account_of(record);
        for (int slot = 0; slot < kRunTotalsPerRecord; ++slot) {
            const double total = kept.totals[static_cast<std::size_t>(slot)];
            if (total == 0) continue;
            if (!run.nominal.holds(first + slot)) damaged(files, record);
            run.nominal.add(first + slot, total);
        }
    }
    post_ledger_run(books, run, header.posting_date, trim_right(header.reference),
                    [&] { mark_ended(files, header, records); });

    const std::string title = header.program == RunProgram::kInvoiceProduction
                                  ? std::string("SALES INVOICE / CREDIT NOTE PRODUCTION")
                                  : std::string(books.sales() ? "SALES" : "PURCHASE") + " DAYBOOK";
    RecoveredPage printed(printing.common, title, header.run_date);
    print_posting_summary_block(printed.page(), printing.printer, printed.settings(), run.nominal,
                                books.control_account(), printing.shown);
}

void complete_cash_book_run(const RunPrinting& printing, PostingBooks& books, const RunHeader& header,
                            const std::vector<Record>& records) {
    FileAccess& files = books.files();
    CashBookTotals totals;
    CashBookAccounts accounts;
    restore_cash_run(CashRunFigures::decode(files.read_existing(kStoppedRunFile, kRunFiguresRecord)),
                     header.posting_date, totals, accounts);
    if (!totals.printed) {   // nothing the run's end would have posted
        Update update(files);
        mark_ended(files, header, records);
        update.commit();
        return;
    }
    const int bank = accounts.bank_or_cash.number;
    if (bank < 1 || bank > books.nominal_account_count()) damaged(files, kRunFiguresRecord);
    NominalRunTotals names(books.nominal_account_count());
    accounts.bank_or_cash.name = trim_right(books.nominal_name(bank, names));
    post_cash_book_run(books, accounts, totals, [&] { mark_ended(files, header, records); });

    const std::string title =
        (books.sales() ? "RECEIPTS - " : "PAYMENTS - ") + accounts.bank_or_cash.name.substr(0, 38);
    RecoveredPage printed(printing.common, title, header.run_date);
    for (const std::string& line : cash_book_summary_lines(summary_input(accounts, books.sales()), totals)) {
        printed.page().line() = line;
        report_print_line(printed.page(), printing.printer, printed.settings());
    }
}

// One run file found: completed when its owner is gone and it holds
// entries the nominal ledger lacks, then removed. False when it was left
// alone (its owner runs, or another terminal has it).
bool complete_one(const RunPrinting& printing, PostingBooks& books, const std::string& dos_name, const std::string& host_path,
                  CompletedRuns& completed) {
    FileAccess& files = books.files();
    try {
        files.open(kStoppedRunFile, dos_name, kRunRecordLength);
    } catch (const RunTimeError& e) {
        if (e.code() == kFileNotFound) return false;   // removed meanwhile
        throw;
    }
    struct Closer {
        FileAccess& files;
        ~Closer() {
            if (files.is_open(kStoppedRunFile)) files.close(kStoppedRunFile);
        }
    } closer{files};
    if (!files.try_lock_file(kStoppedRunFile) || !files.is_linked(kStoppedRunFile)) return false;
    // One that was being made when its maker stopped is no run: it goes.
    if (!is_run_file_in_making(dos_name)) {
        // Nothing is posted from a file whose records are not whole and as
        // sealed: it is kept for the user, named in the error.
        const std::vector<Record> records = run_file_records(files, kStoppedRunFile);
        const RunFileReading reading = read_run_file(records);
        if (!reading.header) {
            throw RunTimeError(kCorruptChain, files.file_name(kStoppedRunFile) + " record 1: " + reading.damage);
        }
        const RunHeader& header = *reading.header;
        if (header.ledger != (books.sales() ? 'S' : 'P')) damaged(files, kRunHeaderRecord);
        if (header.pending()) {
            if (header.program == RunProgram::kCashBook) complete_cash_book_run(printing, books, header, records);
            else complete_daybook_run(printing, books, header, records);
            ++completed.count;
            completed.run_date = header.run_date;
        }
    }
    // Removed while still locked: a terminal that opened it meanwhile finds
    // it gone from its folder and passes it by.
    remove_company_file(files.drives(), host_path);
    return true;
}

}  // namespace

std::string recovered_run_heading(const std::string& run_date) {
    return "RECOVERED RUN OF " + run_date + " - POSTED ON RESTART";
}

std::string CompletedRuns::notice() const {
    if (count == 0) return "";
    if (count == 1) return "STOPPED RUN OF " + run_date + " POSTED TO THE NOMINAL LEDGER - SUMMARY PRINTED";
    return std::to_string(count) + " STOPPED RUNS POSTED TO THE NOMINAL LEDGER - SUMMARIES PRINTED";
}

CompletedRuns complete_stopped_runs(const RunPrinting& printing, PostingBooks& books) {
    CompletedRuns completed;
    const char ledger = books.sales() ? 'S' : 'P';
    const std::string folder = folder_of_path(books.drives().host_path(books.ledger_file("RUN")));
    for (const std::string& name : run_file_names(folder, ledger)) {
        const std::string host_path = folder + "/" + name;
        if (is_live_run_here(host_path)) continue;
        complete_one(printing, books, books.ledger_file(name), host_path, completed);
    }
    return completed;
}

}  // namespace daybook
