// The lines of the three nominal reports, computed before anything is
// printed: the code list (accounts under their groups and sub-groups), the
// trial balance (debit and credit balances with grand totals) and the
// ledger sheets (each account's postings with the running balance, fifty to
// a page). The code list and trial balance go through the paged line
// service; a ledger sheet is its own pages with its own heading block.
#pragma once
#include <string>
#include <vector>

#include "reports/counted_money.h"
#include "store/nominal_books.h"
#include "ui/report_page.h"

namespace daybook {

// The company, run date and printer settings every heading is made from.
struct NominalReportHeading {
    PrintSettings settings;
    std::string company;
    std::string run_date;
};

// --- code list ------------------------------------------------------------------

struct CodeListAccount {
    int number = 0;
    std::string name;
    AccountGroup group;
};

inline constexpr std::string_view kFixedAssetsGroup = "FIXED ASSETS";
inline constexpr std::string_view kFixedAssetsSuffix = " (In Groups Of Four)";

// 57 lines a page, 6 heading lines.
void set_up_code_list(ReportPage& page, const NominalReportHeading& heading);
// A group heading (an empty line, the group, a rule as long as it) where
// the group changes, then a line per account: the sub-group when it changes,
// the number and the name. In a FIXED ASSETS group the sub-groups show
// beside its first four accounts only.
std::vector<std::string> code_list_lines(const std::vector<CodeListAccount>& accounts);

// --- trial balance ----------------------------------------------------------------

struct TrialBalanceAccount {
    int number = 0;
    std::string name;
    double balance = 0;   // the current balance, debit positive
    // The account's numbers as printed from column 1 with the name at
    // column 13, for a report over more than one summary; "" prints
    // "[number]" at column 2 and the name at column 8.
    std::string numbers;
};

struct TrialBalance {
    std::vector<std::string> lines;   // the account lines, then the totals block
    double debit_total = 0;
    double credit_total = 0;          // the sum of the credit balances (negative)
};

// Balances from -0.009 to 0.009 are left out.
inline constexpr double kTrialBalanceNil = 0.009;

// 60 lines a page, 7 heading lines.
void set_up_trial_balance(ReportPage& page, const NominalReportHeading& heading);
// Every account with a balance beyond nil once, in the debit or credit
// column, each total rounded to pence after each addition; then the rule,
// "GRAND TOTAL" with both totals unsigned, and the double rule.
TrialBalance trial_balance(const std::vector<TrialBalanceAccount>& accounts, CountedMoney& money);

// --- ledger sheets ----------------------------------------------------------------

inline constexpr int kSheetItemsPerPage = 50;

struct SheetPage {
    std::vector<std::string> lines;   // each printed with a line end, after the page-start string
};

// The sheet of account `number`: the heading block with the previous
// balance (the brought-forward balance on page 1, the running balance so far
// on each "(CONTINUED)" page), fifty item lines a page, a damaged chain's
// message after the last posting it reached, and the closing block with the
// account's current balance.
std::vector<SheetPage> ledger_sheet(const NominalReportHeading& heading, int number, const NominalAccount& account,
                                    const PostingWalk& walk, CountedMoney& money);

}  // namespace daybook
