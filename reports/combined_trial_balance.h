// The trial balance of the whole business on an integrated system, over
// both nominal summaries: every account once, the accounts both summaries
// keep under numbers of their own (V.A.T., each bank and cash account) as
// one line with their balances added, each line in the debit or the credit
// column, and the grand totals, equal since each summary balances on its
// own. Under the totals the accounts that join the two summaries are set
// side by side (the debtors and creditors control accounts, V.A.T., the
// bank and cash accounts): each summary's balance and the business's, so
// a bank account's line is the receipts less the payments through it.
//
// SALES PURCH ACCOUNT                          DEBIT              CREDIT
//     1       SALES 1                                            6711.08
//    26   126 BANK A/C 1                                         1655.00
//         129 CREDITORS CONTROL                                  1810.00
// GRAND TOTAL                               10633.30            10633.30
//
//  ACCOUNT                       SALES       PURCHASE        BUSINESS
//  BANK A/C 1                   845.00 Dr     2500.00 Cr      1655.00 Cr
#pragma once
#include <string>
#include <vector>

#include "reports/business_summaries.h"
#include "reports/nominal_print_lines.h"

namespace daybook {

// 60 lines a page, 7 heading lines: the company, the run date, "COMBINED
// TRIAL BALANCE", a rule, the column headings, a rule.
void set_up_combined_trial_balance(ReportPage& page, const NominalReportHeading& heading);

// Each account once, in the sales summary's order then the purchase
// summary's own; a shared account at its place in the sales summary with
// both its numbers.
std::vector<TrialBalanceAccount> combined_accounts(const BusinessSummaries& summaries);

// The trial balance of combined_accounts, then the accounts side by side.
TrialBalance combined_trial_balance(const BusinessSummaries& summaries, CountedMoney& money);

}  // namespace daybook
