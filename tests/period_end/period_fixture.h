// What the period-end tests add to the test company: a nominal account's
// category code changed in a posting table, and ledger entry runs typed in.
#pragma once
#include <string>
#include <string_view>

#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {

// Gives nominal account `account` the category code `code` in the posting
// table file (SDBSUMM.TAB or PDBSUMM.TAB), leaving its ranges as they are.
void recode_account(Workstation& ws, std::string_view table_file, int account, std::string_view code);

// The keys of one invoice ("1") or credit note ("2") typed into ledger
// entry at the run date, its whole net analysed at VAT code 1 to the
// nominal account given, or to the ledger's default when it is "".
std::string entry_keys(int account, char type, std::string_view reference, std::string_view total,
                       std::string_view vat, std::string_view nominal = "");

// Starts the ledger and runs ledger entry with the entries' keys, then "E".
void run_ledger_entry(Workstation& ws, Company& company, char ledger, const std::string& entries);

}  // namespace daybook::testing
