// The aged debtors and creditors report's arithmetic and lines: each
// account's rounded aged amounts and balance, whether it is selected and
// over its credit limit, its printed line, the heading block and the closing
// totals. Pure: the aged report program reads the accounts and prints these.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/account_records.h"
#include "ui/report_page.h"

namespace daybook {

inline constexpr int kAgedPageLength = 62;
inline constexpr int kAgedHeadingCount = 7;
inline constexpr std::string_view kCreditLimitNote = "N.B.  '*' indicates that the credit limit has been exceeded.";

// The amounts of one account line, each rounded to the penny: balance,
// current (this month with the unallocated cash), one month, two months,
// three months and over.
struct AgedAmounts {
    double balance = 0;
    std::array<double, 4> aged{};   // current, one, two, three and over
    // The same in pence, as the totals add them.
    long long balance_pence = 0;
    std::array<long long, 4> aged_pence{};
};
AgedAmounts aged_amounts(const AccountBalance& balance);

// Over the limit when the rounded balance's size is above the rounded
// limit's; a limit of 0 is therefore passed by any balance but 0.
bool over_credit_limit(const AgedAmounts& amounts, double credit_limit);

// What the user chose on the selection screen.
struct AgedSelection {
    bool sales = true;
    bool telephones = false;
    std::optional<char> category;       // nothing: every category
    std::optional<double> minimum;      // as typed, positive; nothing: no minimum
};

// Whether an account with these amounts and category is printed: a balance
// that is not 0, in the category chosen, and at or beyond the minimum on
// the ledger's own side (creditors' balances are negative, so on the
// purchase ledger the negated minimum is the bound from below).
bool aged_selected(const AgedSelection& selection, char category, const AgedAmounts& amounts);

struct AgedLine {
    std::string text;
    std::string mask;
};

// An 11-character amount with the ledger's one-character sign suffix and,
// in `mask`, colour 1 over its columns when the suffix is "-".
void put_aged_amount(AgedLine& line, int column, double amount, bool sales);

// The account line: number, "*" when over the limit, 19 characters of the
// name, the balance and the four aged amounts.
AgedLine aged_account_line(int account, std::string_view name, const AgedAmounts& amounts, bool over_limit,
                           bool sales);
// The telephone line under it: "[ Tel. " ... " ]" from column 6, or blank.
AgedLine telephone_line(std::string_view telephone);

// The running totals of the printed lines, in pence.
struct AgedTotals {
    long long balance = 0;
    std::array<long long, 4> aged{};
    void add(const AgedAmounts& amounts);
};

// The closing block after the last account: a rule, the totals, a rule and,
// when any account was marked, two blank lines, the note and a blank line.
std::vector<AgedLine> aged_totals_block(const AgedTotals& totals, bool any_over_limit, bool sales);

// The heading block of the report's pages.
void set_up_aged_headings(ReportPage& page, const PrintSettings& settings, std::string_view company_name,
                          std::string_view run_date, const AgedSelection& selection);

// The selection line's text: "[ CATEGORY - " the letter or "ALL", the
// minimum when one was entered, " ]".
std::string aged_selection_text(const AgedSelection& selection);

}  // namespace daybook
