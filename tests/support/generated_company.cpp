// Generating the benchmarks' company.
#include "tests/support/generated_company.h"

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/transaction_records.h"
#include "tests/support/road_company.h"

namespace daybook::testing {

void generate_customers_company(Workstation& ws, const std::string& name, int customers) {
    NewCompany company;
    company.name = name;
    company.sales_accounts = customers;
    company.purchase_accounts = 10;
    // Comes before the files exist because create_company_files() takes its configuration line
    // from ws.common.
    ws.start_suite('S', "150387");
    create_company_files(ws.drives, ws.common.status_line, company);
    for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) {
        ws.folder.write(table, read_file(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + table));
    }
    FileAccess files(ws.drives);
    files.open(1, "CUSTNA", kAccountRecordLength);
    files.open(3, "STRAN", kTransactionRecordLength);
    // Only the name records are filled in; balance records stay as creation left them. Names are
    // padded to full width, so "CUSTOMER 12" gets trailing blanks.
    for (int account = 1; account <= customers; ++account) {
        AccountName customer = AccountName::free();
        customer.account_name = "CUSTOMER " + std::to_string(account);
        customer.account_name.resize(AccountName::kAccountNameWidth, ' ');
        files.write(1, account, customer.encode());
    }
    // The header is read back and rewritten so that only the highest account changes.
    LedgerControl control = LedgerControl::decode(files.read(3, kLedgerControlRecord));
    control.highest_account = customers;
    files.write(3, kLedgerControlRecord, control.encode());
    // Closed first so that the second start finds the finished files, and fills the common area
    // from them instead of from the state before creation.
    files.close_all();
    ws.start_suite('S', "150387");
}

}  // namespace daybook::testing
