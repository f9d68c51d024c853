// The lines a nominal account's postings are shown in, on the ledger
// sheet and on the display alike: the column headings, the previous balance
// and balance forward lines, and one line per posting with its running
// balance. Built over blank lines, column by column.
#pragma once
#include <string>
#include <string_view>

#include "reports/counted_money.h"
#include "store/nominal_records.h"

namespace daybook {

inline constexpr std::string_view kPostingColumnHeadings =
    "  DATE    REFERENCE           DEBIT        CREDIT             BALANCE";
inline constexpr int kPostingRuleWidth = 79;

// The running balance after a posting: the balance so far plus its amount,
// rounded to pence. It starts from the account's brought-forward balance.
double running_balance_after(double running, const NominalPosting& posting);

// The date from column 1, the reference at 12, the amount unsigned at 26
// (zero or positive) or 40 (negative), the running balance with Dr / Cr at 60.
std::string posting_line(const NominalPosting& posting, double running, CountedMoney& money);

// `label` from column 1 and `balance` with Dr / Cr at column 60
// ("          PREVIOUS BALANCE", "          BALANCE FORWARD").
std::string balance_line(std::string_view label, double balance, CountedMoney& money);

// The 30-character name, "[ACCOUNT NUMBER", the number and "]".
std::string account_title(const NominalAccount& account, int number);

}  // namespace daybook
