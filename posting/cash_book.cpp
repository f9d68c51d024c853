// Cash book's screens over its posting run: start, the bank or cash
// account, the loop of entries, the end of the run.
#include "posting/cash_book.h"

#include "posting/cash_book_allocation.h"
#include "posting/cash_book_allocation_screen.h"
#include "posting/cash_book_list.h"
#include "posting/cash_book_run.h"
#include "posting/cash_book_screen.h"
#include "posting/posting_books.h"
#include "posting/run_notices.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

constexpr int kRefusalRow = 23;

class CashBookDialogue {
public:
    CashBookDialogue(Console& console, PostingBooks& books, CashBookRun& run)
        : console_(console),
          books_(books),
          run_(run),
          screen_(console, books, run.nominal_names()),
          list_(console.common(), console.station().printer) {}

    std::string run() {
        const std::optional<SummaryAccount> account = screen_.choose_posting_account(run_.completed());
        if (!account) return end_without_posting();
        run_.post_through(*account);
        list_.set_title(account->name);
        CashEntry entry;
        while (screen_.ask(entry) == CashBookScreen::Outcome::kEntry) {
            // A balance-forward entry is written as it stands: nothing is allocated.
            std::optional<Allocation> allocation;
            if (!entry.nominal && books_.open_item()) {
                allocation = allocate(entry);
                if (!allocation) continue;   // cancelled in the allocation: nothing written
            }
            const CashPosting posted = run_.post(entry, allocation ? &*allocation : nullptr);
            if (!posted.posted()) {
                show_refusal(posted.refusal->reason);
                continue;   // nothing was written: the entry is typed again
            }
            if (console_.debug()) {
                for (const WrittenRemittance& record : posted.remittance) {
                    console_.station().printer.write(remittance_debug_line(record) + std::string(kPrinterLineEnd));
                }
            }
            run_.print_entry([&] {
                if (entry.printed()) list_.print_entry(entry);
            });
        }
        return end_of_run();
    }

private:
    // The allocation dialogue; nothing when it is cancelled.
    std::optional<Allocation> allocate(const CashEntry& entry) {
        const AccountBalance balance = books_.ledger().read_account_balance(entry.account);
        Allocation allocation = start_allocation(list_lines(entry, balance), entry.amount, entry.discount);
        AllocationScreen screen(console_, allocation, balance.account_balance, books_.ptran2_in_use());
        if (screen.run() == AllocationScreen::Outcome::kCancelled) return std::nullopt;
        return allocation;
    }

    // The entry was not posted (the account's items were changed by
    // another terminal while they were on the screen): the user is told.
    void show_refusal(const std::string& reason) {
        console_.print(console_.clear_line_at(kRefusalRow, 1));
        console_.print_at(kRefusalRow, 1, reason + " - PRESS ANY KEY");
        console_.bell();
        console_.read_key();
        console_.print(console_.clear_line_at(kRefusalRow, 1));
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

    // A run that printed nothing posts nothing.
    std::string end_of_run() {
        if (!run_.anything_to_post()) return end_without_posting();
        console_.print(console_.clear_below(4, 1) + console_.cursor(11, 26) + "NOMINAL ACCOUNTS ARE BEING UPDATED");
        console_.bell();
        const std::optional<CashRunSummary> summary = run_.end();
        run_.print_summary([&] { print_summary(cash_book_summary_lines(summary->accounts, summary->totals)); });
        const std::string next = books_.sales() ? std::string(chain::kLedgerMenu) : ask_remittance();
        books_.close_all();
        return next;
    }

    // The summary goes straight to the printer, except that a summary which
    // needs a new page starts it (with the list's headings) through the line
    // service with its first, empty line.
    void print_summary(const std::vector<std::string>& lines) {
        ReportPage& page = list_.page();
        page.keep_together(kCashBookSummaryLines);
        std::size_t first = 0;
        if (page.lines_left() <= 0) {
            report_print_line(page, list_.printer(), list_.settings());
            first = 1;
        }
        for (std::size_t i = first; i < lines.size(); ++i) {
            list_.printer().write(lines[i] + std::string(kPrinterLineEnd));
        }
    }

    // Nothing posted: the remittance question all the same when payments
    // wait in REMINFO for their advices (those of a stopped run completed
    // as this one started, or of a run answered "N"), since only a
    // question answered "Y" reaches the advices; otherwise back to the menu.
    std::string end_without_posting() {
        std::string next(chain::kLedgerMenu);
        if (run_.remittances_waiting()) {
            // The screen below the heading cleared, but for row 24's notice
            // of a stopped run completed.
            std::string clear;
            for (int row = 4; row <= 23; ++row) clear += console_.clear_line_at(row, 1);
            console_.print(clear);
            next = ask_remittance();
        }
        books_.close_all();
        return next;
    }

    std::string ask_remittance() {
        console_.print(console_.clear_line_at(12, 1) + console_.cursor(13, 16));
        const std::string question = "Do you want to print remittance advices (Y/N) ? ";
        console_.print(question);
        console_.bell();
        const Answer<bool> answer = ask<bool>(console_, {13, 16 + static_cast<int>(question.size()), 1},
                                              [](const std::string& typed) {
                                                  if (typed == "Y") return Answer<bool>::accept(true);
                                                  if (typed == "N") return Answer<bool>::accept(false);
                                                  return Answer<bool>::refuse();
                                              });
        return std::string(answer.value ? chain::kRemittanceAdvices : chain::kLedgerMenu);
    }

    Console& console_;
    PostingBooks& books_;
    CashBookRun& run_;
    CashBookScreen screen_;
    CashBookList list_;
};

// Cash book takes the ledger method and the system kind afresh from the
// configuration line as it starts, and hands them on in the common area.
void refresh_from_configuration(CommonArea& common) {
    common.ledger_method = std::string(1, common.config(2));
    common.system_kind = std::string(1, common.config(3));
}

}  // namespace

std::string cash_book(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        refresh_from_configuration(station.common);
        printer_warning(console);
        PostingBooks books(station.common, station.drives);
        CashBookRun run(books, station.common, run_printing(console));
        CashBookDialogue dialogue(console, books, run);
        return dialogue.run();
    });
}

}  // namespace daybook
