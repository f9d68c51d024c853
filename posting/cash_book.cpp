// Cash book's run: start, the bank or cash account, the loop of entries,
// the end of the run.
#include "posting/cash_book.h"

#include "framework/chain_names.h"
#include "framework/console.h"
#include "posting/cash_book_allocation.h"
#include "posting/cash_book_allocation_screen.h"
#include "posting/cash_book_end.h"
#include "posting/cash_book_list.h"
#include "posting/cash_book_screen.h"
#include "posting/cash_book_write_back.h"
#include "posting/kept_run.h"
#include "posting/posting_books.h"
#include "posting/stopped_runs.h"
#include "store/nominal_posting.h"
#include "store/update.h"

namespace daybook {

namespace {

// REMINFO beside the posting program's own files.
constexpr int kRemittanceFile = 8;

constexpr int kItemsChangedRow = 23;
constexpr std::string_view kItemsChanged =
    "ITEMS CHANGED ON ANOTHER TERMINAL - ENTRY NOT POSTED - PRESS ANY KEY";

class CashBookRun {
public:
    CashBookRun(Console& console, PostingBooks& books, KeptRun& kept)
        : console_(console),
          books_(books),
          kept_(kept),
          names_(books.nominal_account_count()),
          screen_(console, books, names_),
          list_(console.common(), console.station().printer) {
        settings_.sales = books.sales();
        settings_.ageing_in_weeks = console.config(22) == 'W';
        settings_.run_date = console.common().run_date;
        settings_.remittance_file = kRemittanceFile;
        if (!books.sales()) {
            books.files().open(kRemittanceFile, books.ledger_file("REMINFO"), kTransactionRecordLength);
        }
        accounts_.discount = books.find_category(books.sales() ? "BC" : "AC").lowest;
        accounts_.debtors_control = books.find_category("FA").lowest;
        accounts_.creditors_control = books.find_category("GA").lowest;
    }

    std::string run(const CompletedRuns& completed) {
        const std::optional<SummaryAccount> account = screen_.choose_posting_account(completed);
        if (!account) {
            books_.close_all();
            return std::string(chain::kLedgerMenu);
        }
        accounts_.bank_or_cash = *account;
        list_.set_title(account->name);
        CashEntry entry;
        while (screen_.ask(entry) == CashBookScreen::Outcome::kEntry) {
            std::optional<Allocation> allocation;
            if (!entry.nominal) {
                allocation = allocate(entry);
                if (!allocation) continue;   // cancelled in the allocation: nothing written
            }
            // The entry and its share of the run totals are one update, on
            // disk before its line is printed.
            std::vector<WrittenRemittance> written;
            try {
                Update update(books_.files());
                if (entry.nominal) post_nominal_entry(entry);
                else written = post_ledger_entry(entry, *allocation);
                totals_.last_date = entry.date_number;
                if (entry.printed()) totals_.printed = true;
                kept_.keep(cash_run_figures(totals_, accounts_), totals_.last_date, entry.printed());
                update.commit();
            } catch (const AllocationOutOfDate&) {
                show_items_changed();
                continue;   // the update is dropped unwritten: the entry is typed again
            }
            if (console_.debug()) {
                for (const WrittenRemittance& record : written) {
                    console_.station().printer.write(remittance_debug_line(record) + std::string(kPrinterLineEnd));
                }
            }
            if (entry.printed()) list_.print_entry(entry);
        }
        return end_cash_book_run(console_, books_, accounts_, totals_, list_, &kept_);
    }

private:
    // Posted to its nominal account at once, with the stored sign of a
    // receipt or payment: a receipt credits the account, a payment debits it.
    void post_nominal_entry(const CashEntry& entry) {
        const double stored = stored_sign_amount(entry.amount, books_.sales());
        add_nominal_entry(totals_, stored);
        if (stored != 0) {
            post_nominal_cash(books_.files(), books_.nominal_files(), entry.account, entry.date_number, kCashBookReference, -stored);
        }
    }

    // The allocation dialogue; nothing when it is cancelled.
    std::optional<Allocation> allocate(const CashEntry& entry) {
        const AccountBalance balance = books_.ledger().read_account_balance(entry.account);
        Allocation allocation = start_allocation(list_lines(entry, balance), entry.amount, entry.discount);
        AllocationScreen screen(console_, allocation, balance.account_balance, books_.ptran2_in_use());
        if (screen.run() == AllocationScreen::Outcome::kCancelled) return std::nullopt;
        return allocation;
    }

    std::vector<WrittenRemittance> post_ledger_entry(const CashEntry& entry, const Allocation& allocation) {
        std::vector<WrittenRemittance> written = write_back_allocation(books_.ledger(), entry, allocation, settings_);
        add_ledger_entry(totals_, books_.sales(), stored_sign_amount(entry.amount, books_.sales()),
                         stored_sign_amount(entry.discount, books_.sales()));
        return written;
    }

    // The account's items were changed by another terminal while they were
    // on the screen: the entry is not posted and the user is told so.
    void show_items_changed() {
        console_.print(console_.clear_line_at(kItemsChangedRow, 1));
        console_.print_at(kItemsChangedRow, 1, kItemsChanged);
        console_.bell();
        console_.read_key();
        console_.print(console_.clear_line_at(kItemsChangedRow, 1));
    }

    // Line 0 and the account's items after the first `skip`, at most 80.
    std::vector<AllocationLine> list_lines(const CashEntry& entry, const AccountBalance& balance) {
        std::vector<AllocationLine> lines{unallocated_line(balance, books_.sales())};
        const std::vector<long> chain = books_.ledger().chain_of(balance.first_transaction);
        const std::size_t first = std::min(chain.size(), static_cast<std::size_t>(std::max(entry.skip, 0)));
        for (std::size_t i = first; i < chain.size() && lines.size() <= kMostAllocationItems; ++i) {
            AllocationLine line = item_line(chain[i], books_.ledger().read_transaction_record(chain[i]), books_.sales());
            if (books_.ptran2_in_use()) line.invoice_number = books_.ledger().read_ptran2(chain[i]).invoice_number_text();
            lines.push_back(std::move(line));
        }
        return lines;
    }

    Console& console_;
    PostingBooks& books_;
    KeptRun& kept_;
    NominalRunTotals names_;
    CashBookScreen screen_;
    CashBookList list_;
    WriteBackSettings settings_;
    CashBookAccounts accounts_;
    CashBookTotals totals_;
};

// Cash book takes the ledger method and the system kind afresh from the
// configuration line as it starts, and hands them on in the common area.
void refresh_from_configuration(CommonArea& common) {
    common.ledger_method = std::string(1, common.config(2));
    common.system_kind = std::string(1, common.config(3));
}

}  // namespace

std::string cash_book(Station& station) {
    std::optional<Console> started = start_program(station);
    if (!started) return "";
    refresh_from_configuration(station.common);
    Console& console = *started;
    printer_warning(console);
    PostingBooks books(station.common, station.drives);
    const CompletedRuns completed = complete_stopped_runs(console, books);
    // The run's totals are kept on disk with each entry, so that a run
    // stopped before "E" is posted to the nominal ledger by the next one.
    RunHeader header;
    header.program = RunProgram::kCashBook;
    header.ledger = books.sales() ? 'S' : 'P';
    header.run_date = station.common.run_date.substr(0, 8);
    header.reference = std::string(kCashBookReference);
    header.account_count = books.nominal_account_count();
    KeptRun kept(books, station.drives, header);
    CashBookRun run(console, books, kept);
    return run.run(completed);
}

}  // namespace daybook
