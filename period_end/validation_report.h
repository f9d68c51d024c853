// The printed lines of the accounts validation, built from its figures
// (period_end/validation_check.h): the heading blocks of the ledger and
// nominal checks, an account's error line, the totals and the control total
// block, the nominal error line and grand total. Each line is an 80-column
// buffer filled field by field; validation prints them through the page
// service.
#pragma once
#include <string>
#include <vector>

#include "core/money.h"
#include "period_end/validation_check.h"
#include "ui/report_page.h"

namespace daybook {

// What the headings need to know of the run.
struct ValidationReportSettings {
    std::string company_name;
    std::string run_date;       // DD.MM.YY
    bool sales = true;
    bool open_item = false;
    PrintSettings print;
};

// "-", " ", " " on the sales ledger; " ", " ", "-" on the purchase ledger.
const SignSuffix& validation_sign_suffix(bool sales);

// The six heading lines of the ledger check ("DEBTORS CONTROL TOTAL CHECK"
// or "CREDITORS ...") and of the nominal check.
std::vector<std::string> ledger_check_headings(const ValidationReportSettings& settings);
std::vector<std::string> nominal_check_headings(const ValidationReportSettings& settings);

// Account number in columns 4-7, transactions from 12, aged debts from 24,
// (open item) balance less unallocated from 36 and unallocated cash from 48,
// each with its sign suffix, and the error, unsigned, from 60.
std::string account_error_line(int account, const AccountDisagreement& found, bool open_item, bool sales);

// Two empty lines, a rule, "T O T A L S" with the ledger total, a rule.
std::vector<std::string> ledger_totals_lines(long long ledger_total, bool sales);

// The block after the totals: "***   TOTALS BALANCE   ***", or the lines of
// "TOTALS DON'T BALANCE" with the control total, the discrepancy and the
// advice to go back to the last accurate back-up.
std::vector<std::string> control_total_lines(long long control_total, long long ledger_total, bool sales);

// A nominal account whose postings do not add up: its number in 5
// characters from column 1, the stored balance from 10, the added one from
// 34 and the difference from 58, all unsigned.
std::string nominal_error_line(int account, const NominalFigures& figures);
// A rule, "GRAND TOTAL" with the debit and credit totals, a double rule.
std::vector<std::string> nominal_total_lines(long long debit_total, long long credit_total);

}  // namespace daybook
