// The validation report's lines, field by field into 80-column buffers.
#include "core/text.h"
#include "period_end/validation_report.h"

#include <cstdlib>

namespace daybook {

namespace {

// Builds the report's text and prints nothing itself: figures come in as whole pence, are turned
// back into pounds for formatting, and are placed at fixed columns of a blank line. Amounts that
// can fall on either side of an account carry the ledger's sign suffix, while errors and
// discrepancies are passed as absolute values. The column captions and the lines beneath them are
// laid out separately, so a column moved in one has to be moved in the other.
const std::string kRule(kPrintWidth, '-');
const std::string kDoubleRule(kPrintWidth, '=');

std::string money(long long pence) { return format_money(pounds(pence), MoneyStyle::kStandard, kReportMoneyLimit); }

// The suffix depends on the ledger, so the same pence can be marked differently on the sales and
// purchase reports.
std::string money_signed(long long pence, bool sales) {
    return format_money_signed(pounds(pence), validation_sign_suffix(sales), MoneyStyle::kStandard,
                               kReportMoneyLimit);
}

std::string line_with(int column, std::string_view text) {
    std::string line = blank_line();
    put_at(line, column, text);
    return line;
}

// Returns exactly six lines, the number of headings validation.cpp sets its page up for.
std::vector<std::string> headings(const ValidationReportSettings& settings, std::string_view title,
                                  const std::string& columns) {
    std::string date_line = blank_line();
    put_at(date_line, 1, settings.run_date);
    return {title_line(settings.company_name, settings.print), date_line, title_line(title, settings.print),
            kRule, columns, kRule};
}

}  // namespace

const SignSuffix& validation_sign_suffix(bool sales) { return sales ? kSalesSignSuffix : kPurchaseSignSuffix; }

std::vector<std::string> ledger_check_headings(const ValidationReportSettings& settings) {
    std::string columns = blank_line();
    put_at(columns, 1, "Acc No.");
    put_at(columns, 10, "Transactions");
    // Each caption from here on fills 12 columns and starts two before its amounts, so this one
    // covers 22 to 33 over amounts printed from 24. The leading blanks push the words to the
    // right.
    put_at(columns, 22, "  Aged Debts");
    if (settings.open_item) {
        put_at(columns, 34, "     Balance");
        put_at(columns, 46, " Unallocated");
    }
    // Stays at 58 under balance forward too, leaving 34 to 57 empty where the two open-item
    // columns would be.
    put_at(columns, 58, "       Error");
    const std::string title = std::string(settings.sales ? "DEBTORS" : "CREDITORS") + " CONTROL TOTAL CHECK";
    return headings(settings, title, columns);
}

std::vector<std::string> nominal_check_headings(const ValidationReportSettings& settings) {
    std::string columns = blank_line();
    put_at(columns, 1, "Acc No.");
    put_at(columns, 35, "Debit");
    put_at(columns, 64, "Credit");
    return headings(settings, "NOMINAL LEDGER CONTROL CHECK", columns);
}

std::string account_error_line(int account, const AccountDisagreement& found, bool open_item, bool sales) {
    std::string line = blank_line();
    // Right-aligned in columns 4 to 7: account 12 prints its digits in 6 and 7.
    put_at(line, 4, right_aligned(account, 4));
    put_at(line, 12, money_signed(found.transactions, sales));
    put_at(line, 24, money_signed(found.aged_debts, sales));
    if (open_item) {
        put_at(line, 36, money_signed(found.balance, sales));
        put_at(line, 48, money_signed(found.unallocated, sales));
    }
    put_at(line, 60, money(found.error));
    return line;
}

std::vector<std::string> ledger_totals_lines(long long ledger_total, bool sales) {
    std::string totals = line_with(14, "T O T A L S");
    // Starts at 26, two columns to the right of the aged debts in the error lines.
    put_at(totals, 26, money_signed(ledger_total, sales));
    return {blank_line(), blank_line(), kRule, totals, kRule};
}

// Gives one line when the totals agree and eight when they do not, so the caller prints whatever
// comes back without testing again.
std::vector<std::string> control_total_lines(long long control_total, long long ledger_total, bool sales) {
    if (control_total == ledger_total) return {line_with(28, "***   TOTALS BALANCE   ***")};
    std::string control = line_with(22, "DEBTOR'S CONTROL TOTAL = ");
    put_at(control, 48, money_signed(control_total, sales));
    return {
        blank_line(),
        line_with(26, "***   TOTALS DON'T BALANCE   ***"),
        blank_line(),
        control,
        line_with(33, "DISCREPANCY = " + money(std::llabs(control_total - ledger_total))),
        blank_line(),
        line_with(10, "YOU ARE ADVISED TO REVERT TO YOUR LAST ACCURATE BACK-UP"),
        line_with(10, "DISK AND RE-ENTER ANY DATA FROM THAT POINT"),
    };
}

std::string nominal_error_line(int account, const NominalFigures& figures) {
    std::string line = blank_line();
    put_at(line, 1, right_aligned(account, 5));
    put_at(line, 10, money(figures.stored));
    put_at(line, 34, money(figures.added));
    // Stored 1120 against added 1125 leaves 5, which is printed as an amount of 5 pence.
    put_at(line, 58, money(std::llabs(figures.added - figures.stored)));
    return line;
}

// Takes the totals as nominal_check summed them, the credit one zero or below, and formats both
// without a ledger's sign suffix. The double rule marks the end of the nominal report.
std::vector<std::string> nominal_total_lines(long long debit_total, long long credit_total) {
    std::string totals = line_with(2, "GRAND TOTAL");
    put_at(totals, 30, money(debit_total));
    put_at(totals, 60, money(credit_total));
    return {kRule, totals, kDoubleRule};
}

}  // namespace daybook
