// Open items for cash book's tests, added to the ledger fixture's company
// as ledger entry would have posted them (chain, aged balance by the item's
// age on the run date 15.03.87, account balance), and readers for the
// records cash book writes.
#pragma once
#include <string>
#include <vector>

#include "store/transaction_records.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {

struct FixtureAccount {
    int number;
    std::string name;
};

// The shared test company with these live customers and suppliers.
void make_company(Workstation& ws, const std::vector<FixtureAccount>& customers,
                  const std::vector<FixtureAccount>& suppliers);
// The common area for the ledger ('S' or 'P') on 15.03.87 (or the run date
// given, DDMMYY), with configuration characters changed where `settings`
// says ("22=W 46=Y").
void start_ledger(Workstation& ws, char ledger, std::string_view settings = "", std::string_view run_date = "150387");

// Records of a file named in full ("CUSTCTRL", "PTRAN"), decoded.
AccountBalance balance(const Workstation& ws, const std::string& file, int account);
LedgerTransaction transaction(const Workstation& ws, const std::string& file, long record);
LedgerControl ledger_control(const Workstation& ws, const std::string& file);

struct OpenItem {
    int account;
    std::string date;        // DD.MM.YY
    char type;               // kInvoiceType or kCreditNoteType
    std::string reference;
    double amount;           // stored sign
    char status = ' ';
};

// Appends the items to the ledger's transaction file ('S' or 'P'); returns
// their record numbers.
std::vector<long> add_items(Workstation& ws, char ledger, const std::vector<OpenItem>& items);

RemittanceHeader remittance_header(const Workstation& ws);
RemittanceRecord remittance_record(const Workstation& ws, long record);

// Keys up to the first entry's date: the printer warning, "B", bank 1, Enter.
inline const char* kStartOnFirstBank = "{Enter}B{Enter}1{Enter}{Enter}";

// The printed lines from the summary's title to "NOMINAL UPDATED", trimmed.
std::vector<std::string> summary_block(const Workstation& ws);

// Open item validation of one account: aged debts, items outstanding and
// balance less unallocated cash agree to the penny.
void expect_account_agrees(const Workstation& ws, char ledger, int account);

}  // namespace daybook::testing
