// The cash book's own posting summary: the bank or cash account, the
// discount account, the control account and the other nominal entries of
// the run, each in the DEBIT or the CREDIT column, with the column totals.
// The lines are computed here and printed by the end of the run.
#pragma once
#include <string>
#include <vector>

#include "posting/cash_book_entry.h"

namespace daybook {

struct SummaryAccount {
    int number = 0;
    std::string name;
};

struct CashBookSummaryInput {
    SummaryAccount bank_or_cash;
    int discount_account = 0;
    int control_account = 0;
    bool sales = true;
    int vat_account = 0;   // the VAT in discounts, when the run took any
};

// The lines from the three empty lines on to "***** NOMINAL UPDATED *****",
// without their trailing blanks.
std::vector<std::string> cash_book_summary_lines(const CashBookSummaryInput& input, const CashBookTotals& totals);

// Lines the summary needs on a page: fewer left than this starts a new one.
inline constexpr int kCashBookSummaryLines = 18;

}  // namespace daybook
