/*
 * Lays out a nominal account's lines as text, placing each part by column over a blank line. The
 * money texts go through the caller's CountedMoney, so a size error is counted there and these
 * functions ring nothing.
 */
#include "reports/nominal_posting_lines.h"

#include "core/dates.h"
#include "core/number_text.h"
#include "ui/report_page.h"

namespace daybook {

namespace {
constexpr int kDateColumn = 1;
constexpr int kReferenceColumn = 12;
constexpr int kDebitColumn = 26;
constexpr int kCreditColumn = 40;
constexpr int kBalanceColumn = 60;
}  // namespace

// Rounding at each step keeps binary fractions from building up over a long chain of postings.
double running_balance_after(double running, const NominalPosting& posting) {
    return round_money(running + posting.amount);
}

std::string posting_line(const NominalPosting& posting, double running, CountedMoney& money) {
    std::string line = blank_line();
    put_at(line, kDateColumn, date_text_from_number(posting.date));
    put_at(line, kReferenceColumn, posting.reference);
    // The column alone tells debit from credit, since the amount carries no suffix: -40.00 goes in
    // the credit column and 0 in the debit column.
    put_at(line, posting.amount < 0 ? kCreditColumn : kDebitColumn, money.plain(posting.amount));
    put_at(line, kBalanceColumn, money.with_suffix(running));
    return line;
}

std::string balance_line(std::string_view label, double balance, CountedMoney& money) {
    std::string line = blank_line();
    put_at(line, 1, label);
    put_at(line, kBalanceColumn, money.with_suffix(balance));
    return line;
}

std::string account_title(const NominalAccount& account, int number) {
    // The number's text brings its own leading blank, so account 26 reads "[ACCOUNT NUMBER 26]".
    return account.name + "[ACCOUNT NUMBER" + number_text_single(static_cast<float>(number)) + "]";
}

}  // namespace daybook
