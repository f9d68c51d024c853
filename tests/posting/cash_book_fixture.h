// Open items for cash book's tests, added to the ledger fixture's company
// as ledger entry would have posted them (chain, aged balance by the item's
// age on the run date 15.03.87, account balance), and readers for the
// records cash book writes.
#pragma once
#include <string>
#include <vector>

#include "store/transaction_records.h"
#include "tests/posting/ledger_fixture.h"

namespace daybook::testing {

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
