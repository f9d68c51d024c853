// The lines of the bank reconciliation, computed before anything is shown
// or printed: the printed statement (the figures, the items that explain
// them and the business's bank and cash position) through the paged line
// service, and the screen's rows (the figures, and the unmatched lines and
// book entries side by side, and the matches made).
//
// The printed statement, 60 lines a page under 7 heading lines:
//   BALANCE PER BANK STATEMENT                             252.50 Cr
//   LESS UNPRESENTED PAYMENTS                               40.00
//   ADD OUTSTANDING RECEIPTS                               180.80
//   ADJUSTED BANK BALANCE                                  111.70 Cr
//   BALANCE PER BOOKS                                       99.20 Cr
//   DIFFERENCE                                              12.50 Cr
//   STATEMENT LINES IN NO BOOK                              12.50 Cr
// then each list of items (date, reference, details, amount) and the
// position of every bank and cash account over both summaries. Balances
// and lines in no book are signed as the suite signs balances (" Dr" money
// in the bank, " Cr" overdrawn or money out); the payments and receipts
// listed are amounts without a sign.
#pragma once
#include <string>
#include <vector>

#include "reports/bank_reconciliation_figures.h"
#include "reports/counted_money.h"
#include "reports/nominal_print_lines.h"
#include "store/bank_statement_file.h"

namespace daybook {

// --- the printed statement ----------------------------------------------------------

// 60 lines a page, 7 heading lines: the company, the run date and page,
// "BANK RECONCILIATION - " and the account's name, "AS AT" and the date,
// a rule, the column headings, a rule.
void set_up_reconciliation_report(ReportPage& page, const NominalReportHeading& heading, const std::string& account,
                                  float as_at);

std::vector<std::string> reconciliation_lines(const Reconciliation& r, const std::vector<AccountPosition>& positions,
                                              CountedMoney& money);

// --- the screen ------------------------------------------------------------------------

inline constexpr int kListedPerPage = 8;

// The figures' three rows (rows 6 to 8): each 80 columns.
std::vector<std::string> reconciliation_figure_rows(const Reconciliation& r, CountedMoney& money);
// An unmatched statement line or book entry as its half of a list row (40
// columns): its number in the list, date, details and amount, "-" after
// money out.
std::string statement_half(int number, const ReconciliationItem& item, CountedMoney& money);
std::string book_half(int number, const ReconciliationItem& item, CountedMoney& money);

// A match as one row of the matches' list: its number, the statement's
// first line (with "+n" for more), its total and the books' first entry.
struct MatchShown {
    const BankMatch* match = nullptr;
    std::vector<const FiledLine*> lines;
    std::vector<const BookMovement*> movements;   // nullptr for one the books no longer hold
};
std::string match_row(int number, const MatchShown& shown, CountedMoney& money);

}  // namespace daybook
