// Finding the ledger's stopped runs, posting them and printing their summaries.
#include "posting/stopped_runs.h"

#include <vector>

#include "core/dates.h"
#include "platform/held_signals.h"
#include "platform/host_file.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "posting/cash_book_run.h"
#include "posting/cash_book_summary.h"
#include "posting/entry_recorder.h"
#include "posting/kept_run.h"
#include "posting/ledger_entry_run.h"
#include "posting/posting_summary.h"
#include "posting/recovered_lines.h"
#include "store/checkpoint.h"
#include "store/run_file.h"
#include "store/update.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

constexpr int kRecoveredPageLength = 60;
constexpr int kRecoveredHeadings = 5;
// The entries file as a completion opens it beside the posting program's own.
constexpr int kStoppedEntriesFile = 93;

// The printed page of a recovered run: the company, today's run date and
// page, the stopped run's title, the recovered-run line and a rule.
class RecoveredPage {
public:
    RecoveredPage(const CommonArea& common, const std::string& title, const std::string& recovered_heading)
        : settings_(print_settings(common)) {
        page_.heading(1) = title_line(common.company_name, settings_);
        page_.heading(2) = blank_line();
        put_at(page_.heading(2), 1, common.run_date.substr(0, 8));
        page_.heading(3) = title_line(title, settings_);
        page_.heading(4) = blank_line();
        put_centred(page_.heading(4), recovered_heading);
        page_.heading(5) = std::string(kPrintWidth, '-');
    }
    ReportPage& page() { return page_; }
    const PrintSettings& settings() const { return settings_; }

private:
    PrintSettings settings_;
    ReportPage page_{kRecoveredPageLength, kRecoveredHeadings};
};

[[noreturn]] void damaged(FileAccess& files, long record) {
    throw RunTimeError(kCorruptChain, files.file_name(kStoppedRunFile) + " record " + std::to_string(record));
}

// A stopped run as its files hold it: its run file's header and records as
// read (the file is held), and its entries in the ledger's entries file
// (none known for a run file from before that file).
struct StoppedRun {
    RunHeader header;
    std::vector<Record> records;
    EntriesLog log;
    std::vector<const LoggedEntry*> entries;   // every entry of the run
    std::vector<const LoggedEntry*> missing;   // those never printed

    EntryProgram program() const {
        return entries.empty() ? entry_program_of(header.program) : entries.front()->head.program;
    }
    long entry_count() const { return entries.empty() ? header.entries : static_cast<long>(entries.size()); }
};

StoppedRun stopped_run(FileAccess& files, const RunHeader& header, const std::vector<Record>& records) {
    StoppedRun run{header, records, {}, {}, {}};
    if (header.first_entry == 0) return run;
    // Record 1 is held by every append until its update is over: the file
    // then ends where an entry ends.
    files.hold_record(kStoppedEntriesFile, kEntriesFileRecord);
    run.log = EntriesLog::read(files, kStoppedEntriesFile, header.first_entry);
    files.let_go_record(kStoppedEntriesFile, kEntriesFileRecord);
    run.entries = run.log.of_run(header.first_entry);
    for (std::size_t n = static_cast<std::size_t>(header.printed); n < run.entries.size(); ++n) {
        run.missing.push_back(run.entries[n]);
    }
    return run;
}

// Inside the update of the run's postings: the run is posted, its summary
// not yet printed. Sealed over the file's records as they were read (the
// file is held).
void mark_ended(FileAccess& files, StoppedRun& run) {
    run.header.state = RunHeader::kEnded;
    run.header.summary_printed = false;
    run.records.front() = sealed_run_header(run.header, run.records);
    files.write(kStoppedRunFile, kRunHeaderRecord, run.records.front());
}

// Outside any update, once the summary of the run is printed and flushed:
// its file says so, so that a stop before the file is gone never prints it
// again.
void mark_summary_printed(const RunPrinting& printing, FileAccess& files, StoppedRun& run) {
    printing.printer.flush();
    run.header.summary_printed = true;
    run.records.front() = sealed_run_header(run.header, run.records);
    const auto write = [&] { files.write(kStoppedRunFile, kRunHeaderRecord, run.records.front()); };
    // A company from before the entries file has none to hold when its
    // run's end recorded nothing.
    if (files.is_open(kStoppedEntriesFile)) with_entries_held(files, kStoppedEntriesFile, write);
    else write();
}

// The page title of a ledger entry or invoicing run's recovered printing.
std::string daybook_run_title(const PostingBooks& books, const RunHeader& header) {
    if (header.program == RunProgram::kInvoiceProduction) return "SALES INVOICE / CREDIT NOTE PRODUCTION";
    return std::string(books.sales() ? "SALES" : "PURCHASE") + " DAYBOOK";
}

// The lines never printed, on the recovered run's page; then the run file
// says every entry is printed, before anything is posted, so that a stop
// from here on never prints them twice.
void print_missing_lines(const RunPrinting& printing, FileAccess& files, RecoveredPage& page, StoppedRun& run,
                         const std::vector<std::string>& lines) {
    const HeldSignals held;
    for (const std::string& line : lines) {
        page.page().line() = line;
        report_print_line(page.page(), printing.printer, page.settings());
    }
    printing.printer.flush();
    if (run.missing.empty()) return;
    run.header.printed = static_cast<long>(run.entries.size());
    run.records.front() = sealed_run_header(run.header, run.records);
    with_entries_held(files, kStoppedEntriesFile,
                      [&] { files.write(kStoppedRunFile, kRunHeaderRecord, run.records.front()); });
}

// A ledger entry or invoicing run: the same totals, posted the same way.
void complete_daybook_run(const RunPrinting& printing, PostingBooks& books, StoppedRun& stopped,
                          EntryRecorder& recorder) {
    FileAccess& files = books.files();
    const RunHeader& header = stopped.header;
    const std::vector<Record>& records = stopped.records;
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

    const bool documents = header.program == RunProgram::kInvoiceProduction;
    RecoveredPage printed(printing.common, daybook_run_title(books, header), recovered_run_heading(header.run_date));
    const SignSuffix& suffix = books.sales() ? kSalesSignSuffix : kPurchaseSignSuffix;
    const DaybookAmountText amount_text = [&](double value) {
        return printed_money(value, printing.shown) + sign_suffix_of(value, suffix);
    };
    print_missing_lines(printing, files, printed, stopped,
                        documents ? recovered_document_lines(stopped.missing)
                                  : recovered_daybook_lines(stopped.missing, books.invoice_numbering(), amount_text));

    post_ledger_run(books, run, header.posting_date, trim_right(header.reference), [&] {
        mark_ended(files, stopped);
        recorder.record_run_end(header, stopped.program(), header.first_entry, stopped.entry_count(),
                                RunVat{run.goods_by_code, run.nominal.total(books.vat_account())}, true);
    });
    print_posting_summary_block(printed.page(), printing.printer, printed.settings(), run.nominal,
                                books.control_account(), printing.shown);
    mark_summary_printed(printing, files, stopped);
}

// The bank or cash account's name, read again: the run file keeps its number.
void name_bank_or_cash(PostingBooks& books, CashBookAccounts& accounts) {
    const int bank = accounts.bank_or_cash.number;
    if (bank < 1 || bank > books.nominal_account_count()) damaged(books.files(), kRunFiguresRecord);
    NominalRunTotals names(books.nominal_account_count());
    accounts.bank_or_cash.name = trim_right(books.nominal_name(bank, names));
}

std::string cash_book_title(const PostingBooks& books, const CashBookAccounts& accounts) {
    return (books.sales() ? "RECEIPTS - " : "PAYMENTS - ") + accounts.bank_or_cash.name.substr(0, 38);
}

void print_cash_book_summary(const RunPrinting& printing, PostingBooks& books, RecoveredPage& printed,
                             StoppedRun& stopped, const CashBookAccounts& accounts, const CashBookTotals& totals) {
    for (const std::string& line : cash_book_summary_lines(summary_input(accounts, books.sales()), totals)) {
        printed.page().line() = line;
        report_print_line(printed.page(), printing.printer, printed.settings());
    }
    mark_summary_printed(printing, books.files(), stopped);
}

void complete_cash_book_run(const RunPrinting& printing, PostingBooks& books, StoppedRun& stopped,
                            EntryRecorder& recorder) {
    FileAccess& files = books.files();
    const RunHeader& header = stopped.header;
    CashBookTotals totals;
    CashBookAccounts accounts;
    restore_cash_run(CashRunFigures::decode(files.read_existing(kStoppedRunFile, kRunFiguresRecord)),
                     header.posting_date, totals, accounts);
    const auto record_end = [&] {
        mark_ended(files, stopped);
        recorder.record_run_end(header, stopped.program(), header.first_entry, stopped.entry_count(),
                                cash_book_run_vat(totals), true);
    };
    if (!totals.printed) {   // nothing the run's end would have posted
        Update update(files);
        record_end();
        update.commit();
        return;
    }
    name_bank_or_cash(books, accounts);
    RecoveredPage printed(printing.common, cash_book_title(books, accounts), recovered_run_heading(header.run_date));
    print_missing_lines(printing, files, printed, stopped, recovered_cash_book_lines(stopped.missing));
    post_cash_book_run(books, accounts, totals, record_end);
    print_cash_book_summary(printing, books, printed, stopped, accounts, totals);
}

// A run whose end was posted before it stopped, but whose summary never
// reached the printer: the summary as the run's end made it, under the
// heading that says so. A ledger entry or invoicing run's from the
// postings its end recorded in the entries file, exactly as posted; a cash
// book run's from its run file, which alone keeps the other nominal total
// the summary shows. False when nothing records the end (a company from
// before the entries file): nothing is printed.
bool print_owed_summary(const RunPrinting& printing, PostingBooks& books, StoppedRun& stopped) {
    FileAccess& files = books.files();
    const RunHeader& header = stopped.header;
    const std::string heading = summary_recovered_heading(header.run_date);
    if (header.program == RunProgram::kCashBook) {
        CashBookTotals totals;
        CashBookAccounts accounts;
        restore_cash_run(CashRunFigures::decode(files.read_existing(kStoppedRunFile, kRunFiguresRecord)),
                         header.posting_date, totals, accounts);
        if (!totals.printed) return false;
        name_bank_or_cash(books, accounts);
        RecoveredPage printed(printing.common, cash_book_title(books, accounts), heading);
        print_cash_book_summary(printing, books, printed, stopped, accounts, totals);
        return true;
    }
    const LoggedRunEnd* end = nullptr;
    for (const LoggedRunEnd& logged : stopped.log.run_ends()) {
        if (header.first_entry != 0 && logged.head.run == header.first_entry) end = &logged;
    }
    if (end == nullptr) return false;
    NominalRunTotals posted(books.nominal_account_count());
    for (const EntryPosting& posting : end->postings) {
        if (!posted.holds(posting.account)) damaged(files, kRunHeaderRecord);
        posted.add(posting.account, posting.amount);
        books.nominal_name(posting.account, posted);
    }
    books.nominal_name(books.control_account(), posted);
    RecoveredPage printed(printing.common, daybook_run_title(books, header), heading);
    print_posting_summary_block(printed.page(), printing.printer, printed.settings(), posted, books.control_account(),
                                printing.shown);
    mark_summary_printed(printing, files, stopped);
    return true;
}

// A run still to post is posted and its summary printed; one posted before
// it stopped has the summary it owes printed. False when there was nothing
// to print.
bool complete_run(const RunPrinting& printing, PostingBooks& books, const RunHeader& header,
                  const std::vector<Record>& records, EntryProgram completer) {
    // The entries file of the ledger, where the run's entries are and its
    // end is recorded (made, empty, for a company from before it).
    EntryRecorder recorder(books, completer, printing.clock, date_number_from_text(header.run_date),
                           kStoppedEntriesFile);
    StoppedRun stopped = stopped_run(books.files(), header, records);
    if (!header.pending()) return print_owed_summary(printing, books, stopped);
    if (header.program == RunProgram::kCashBook) complete_cash_book_run(printing, books, stopped, recorder);
    else complete_daybook_run(printing, books, stopped, recorder);
    return true;
}

// One run file found: completed when its owner is gone and it holds
// entries the nominal ledger lacks, then removed. False when it was left
// alone (its owner runs, or another terminal has it).
bool complete_one(const RunPrinting& printing, PostingBooks& books, const std::string& dos_name, const std::string& host_path,
                  EntryProgram completer, CompletedRuns& completed) {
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
            complete_run(printing, books, header, records, completer);
            ++completed.count;
            completed.run_date = header.run_date;
        } else if (header.summary_owed() && complete_run(printing, books, header, records, completer)) {
            ++completed.summaries;
            completed.summary_run_date = header.run_date;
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

std::string summary_recovered_heading(const std::string& run_date) {
    return "RECOVERED SUMMARY OF RUN OF " + run_date + " - POSTED BEFORE THE STOP";
}

std::string CompletedRuns::notice() const {
    if (count > 0 && summaries > 0) {
        return std::to_string(count + summaries) + " STOPPED RUNS ON THE NOMINAL LEDGER - SUMMARIES PRINTED";
    }
    if (summaries == 1) return "STOPPED RUN OF " + summary_run_date + " WAS ON THE NOMINAL LEDGER - SUMMARY PRINTED";
    if (summaries > 1) return std::to_string(summaries) + " STOPPED RUNS WERE ON THE NOMINAL LEDGER - SUMMARIES PRINTED";
    if (count == 0) return "";
    if (count == 1) return "STOPPED RUN OF " + run_date + " POSTED TO THE NOMINAL LEDGER - SUMMARY PRINTED";
    return std::to_string(count) + " STOPPED RUNS POSTED TO THE NOMINAL LEDGER - SUMMARIES PRINTED";
}

CompletedRuns complete_stopped_runs(const RunPrinting& printing, PostingBooks& books, EntryProgram completer) {
    CompletedRuns completed;
    const char ledger = books.sales() ? 'S' : 'P';
    const std::string folder = folder_of_path(books.drives().host_path(books.ledger_file("RUN")));
    for (const std::string& name : run_file_names(folder, ledger)) {
        const std::string host_path = folder + "/" + name;
        if (is_live_run_here(host_path)) continue;
        complete_one(printing, books, books.ledger_file(name), host_path, completer, completed);
    }
    return completed;
}

}  // namespace daybook
