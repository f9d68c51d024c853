// Posting a cash book run and printing its summary.
#include "posting/cash_book_end.h"

#include "framework/chain_names.h"
#include "framework/money.h"
#include "framework/prompt.h"
#include "store/nominal_posting.h"
#include "store/update.h"

namespace daybook {

namespace {

// The summary goes straight to the printer, except that a summary which
// needs a new page starts it (with the list's headings) through the line
// service with its first, empty line.
void print_summary(CashBookList& list, const std::vector<std::string>& lines) {
    ReportPage& page = list.page();
    page.keep_together(kCashBookSummaryLines);
    std::size_t first = 0;
    if (page.lines_left() <= 0) {
        report_print_line(page, list.printer(), list.settings());
        // The line service has already printed the empty first line, so the loop starts at the
        // second to avoid printing it twice.
        first = 1;
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        list.printer().write(lines[i] + std::string(kPrinterLineEnd));
    }
}

// The answer is turned straight into the name of the next program: "Y" gives the remittance
// advices, "N" the ledger menu. There is no third way out, as other answers are refused.
std::string ask_remittance(Console& console) {
    console.print(console.clear_line_at(12, 1) + console.cursor(13, 16));
    const std::string question = "Do you want to print remittance advices (Y/N) ? ";
    console.print(question);
    console.bell();
    const Answer<bool> answer = ask<bool>(console, {13, 16 + static_cast<int>(question.size()), 1},
                                          [](const std::string& typed) {
                                              if (typed == "Y") return Answer<bool>::accept(true);
                                              if (typed == "N") return Answer<bool>::accept(false);
                                              return Answer<bool>::refuse();
                                          });
    return std::string(answer.value ? chain::kRemittanceAdvices : chain::kLedgerMenu);
}

// Posts each non-zero total, in the order bank or cash, discount, debtors
// control, creditors control.
void post_cash_book_totals(PostingBooks& books, const CashBookAccounts& accounts, const CashBookTotals& totals) {
    // Pairs each account number with its total, so one loop can post them all and the order of the
    // rows is the order of posting.
    const std::pair<int, double> postings[] = {
        {accounts.bank_or_cash.number, totals.cash},
        {accounts.discount, totals.discount},
        {accounts.debtors_control, totals.debtors_control},
        {accounts.creditors_control, totals.creditors_control},
    };
    // The run's postings are one update, on disk before the summary prints.
    Update update(books.files());
    for (const auto& [account, total] : postings) {
        // Totals of amounts in pence: binary noise of a total that cancels is no posting.
        const double amount = round_money(total);
        // Adding 0.1 and 0.2 and taking off 0.3 in binary leaves about 0.00000000000000006, which
        // would pass a plain test against 0; rounded first, it is skipped.
        if (amount != 0) {
            // Each posting carries the run's last date and the same reference, whatever the dates
            // of the single entries.
            post_nominal_cash(books.files(), books.nominal_files(), account, totals.last_date, kCashBookReference, amount);
        }
    }
    update.commit();
}

}  // namespace

void post_cash_book_run(PostingBooks& books, const CashBookAccounts& accounts, const CashBookTotals& totals,
                        const std::function<void()>& in_the_same_update) {
    // The lock is taken before the update opens and released after it commits, so the nominal
    // accounts stay locked throughout the posting.
    books.lock_nominal_accounts();
    Update update(books.files());
    post_cash_book_totals(books, accounts, totals);
    // The callback may be empty, and calling an empty std::function throws. It runs before the
    // outer commit so that its changes belong with the postings; end_cash_book_run uses it to mark
    // the kept run as ended.
    if (in_the_same_update) in_the_same_update();
    update.commit();
    books.unlock_nominal_accounts();
}

// The counterpart of restore_cash_run: a total or account added to one must be added to the other,
// or it is lost when a run is restored. The last date is not copied here.
CashRunFigures cash_run_figures(const CashBookTotals& totals, const CashBookAccounts& accounts) {
    CashRunFigures figures;
    figures.cash = totals.cash;
    figures.discount = totals.discount;
    figures.debtors_control = totals.debtors_control;
    figures.creditors_control = totals.creditors_control;
    figures.other_nominal = totals.other_nominal;
    figures.printed = totals.printed;
    figures.bank_or_cash = accounts.bank_or_cash.number;
    figures.discount_account = accounts.discount;
    figures.debtors_account = accounts.debtors_control;
    figures.creditors_account = accounts.creditors_control;
    return figures;
}

void restore_cash_run(const CashRunFigures& figures, float last_date, CashBookTotals& totals,
                      CashBookAccounts& accounts) {
    totals.cash = figures.cash;
    totals.discount = figures.discount;
    totals.debtors_control = figures.debtors_control;
    totals.creditors_control = figures.creditors_control;
    totals.other_nominal = figures.other_nominal;
    totals.printed = figures.printed;
    // The date comes from the caller because cash_run_figures does not put it in the figures.
    totals.last_date = last_date;
    // Only the number is restored; other members of bank_or_cash keep what the caller has put
    // there.
    accounts.bank_or_cash.number = figures.bank_or_cash;
    accounts.discount = figures.discount_account;
    accounts.debtors_control = figures.debtors_account;
    accounts.creditors_control = figures.creditors_account;
}

CashBookSummaryInput summary_input(const CashBookAccounts& accounts, bool sales) {
    // The summary takes one control account, chosen by ledger, whereas the posting goes through
    // both and skips a total of zero.
    return {accounts.bank_or_cash, accounts.discount, sales ? accounts.debtors_control : accounts.creditors_control,
            sales};
}

std::string end_cash_book_run(Console& console, PostingBooks& books, const CashBookAccounts& accounts,
                              const CashBookTotals& totals, CashBookList& list, KeptRun* kept) {
    // A run with nothing printed has nothing to post: no lock is taken, no summary is printed, and
    // a kept run is not marked as ended.
    if (!totals.printed) {
        books.close_all();
        return std::string(chain::kLedgerMenu);
    }
    console.print(console.clear_below(4, 1) + console.cursor(11, 26) + "NOMINAL ACCOUNTS ARE BEING UPDATED");
    console.bell();
    // Posting comes before printing, so the summary is printed only after the update has been
    // committed. A null kept means there is no kept run to mark.
    post_cash_book_run(books, accounts, totals, [&] {
        if (kept) kept->mark_ended();
    });
    print_summary(list, cash_book_summary_lines(summary_input(accounts, books.sales()), totals));

    // Only a purchase run is asked about remittance advices; a sales run goes straight to the
    // ledger menu. The books are closed after the answer.
    const std::string next = books.sales() ? std::string(chain::kLedgerMenu) : ask_remittance(console);
    books.close_all();
    return next;
}

}  // namespace daybook
