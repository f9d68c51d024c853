// A company for the account programs' tests: its files made by data
// set-up's own code, the common area as start-up leaves it for a ledger,
// accounts put straight into the files, and readers that decode what the
// programs wrote.
#pragma once
#include <string>
#include <string_view>

#include "store/account_records.h"
#include "store/stock_records.h"
#include "store/transaction_records.h"
#include "tests/support/workstation.h"

namespace daybook::testing {

// Creates the company with room for the given numbers of accounts.
void make_company(Workstation& ws, int sales_accounts = 200, int purchase_accounts = 200);
// The common area for the ledger ('S' or 'P') on 15.03.87, with
// configuration characters changed where `settings` says ("30=Y 2=B").
void start_ledger(Workstation& ws, char ledger, std::string_view settings = "");

// The ledger's file names.
struct LedgerFiles {
    std::string names, balances, extensions, transactions;
};
LedgerFiles ledger_files(char ledger);

// A live account as the tests put it: the name with a sample address and
// the given balance record; the highest account number is raised to it.
void put_account(Workstation& ws, char ledger, int number, std::string_view name,
                 const AccountBalance& balance = AccountBalance::free(870301));
void put_extension(Workstation& ws, char ledger, int number, const AccountExtension& extension);
void set_highest(Workstation& ws, char ledger, int highest);
void write_discount_table(Workstation& ws, const DiscountTable& table);

Record raw_record(const Workstation& ws, const std::string& file, std::size_t length, long record);
AccountName account_name(const Workstation& ws, char ledger, int number);
AccountBalance account_balance(const Workstation& ws, char ledger, int number);
AccountExtension account_extension(const Workstation& ws, char ledger, int number);
LedgerControl ledger_header(const Workstation& ws, char ledger);

// True when the program wrote `text` to the screen at some point (messages
// that a later screen covers).
bool output_contains(const Workstation& ws, std::string_view text);

}  // namespace daybook::testing
