// A company for the account list's tests: the files data set-up creates,
// live accounts written straight into them, and the common area for a ledger.
#pragma once
#include <string>
#include <string_view>

#include "tests/support/workstation.h"

namespace daybook::testing {

void make_list_company(Workstation& ws, int accounts);
// Accounts `first` to `last` named "<prefix><number>" in category `category`.
void put_list_accounts(Workstation& ws, int first, int last, std::string_view prefix, char category);
void put_list_account(Workstation& ws, int number, std::string_view name, char category);
void start_list_ledger(Workstation& ws, std::string_view settings = "");

}  // namespace daybook::testing
