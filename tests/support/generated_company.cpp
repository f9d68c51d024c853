// Generating the benchmarks' company.
#include "tests/support/generated_company.h"

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/fixed_text.h"
#include "store/transaction_chain.h"
#include "store/transaction_records.h"
#include "platform/host_file.h"
#include "tests/support/company.h"
#include "tests/support/road_company.h"

namespace daybook::testing {

void generate_customers_company(Workstation& ws, const std::string& name, int customers) {
    NewCompany company;
    company.name = name;
    company.sales_accounts = customers;
    company.purchase_accounts = 10;
    ws.start_suite('S', "150387");
    create_company_files(ws.drives, ws.common.status_line, company);
    for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) {
        ws.folder.write(table, read_file(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + table));
    }
    FileAccess files(ws.drives);
    files.open(1, "CUSTNA", kAccountRecordLength);
    files.open(3, "STRAN", kTransactionRecordLength);
    for (int account = 1; account <= customers; ++account) {
        AccountName customer = AccountName::free();
        customer.account_name = "CUSTOMER " + std::to_string(account);
        customer.account_name.resize(AccountName::kAccountNameWidth, ' ');
        files.write(1, account, customer.encode());
    }
    LedgerControl control = LedgerControl::decode(files.read(3, kLedgerControlRecord));
    control.highest_account = customers;
    files.write(3, kLedgerControlRecord, control.encode());
    files.close_all();
    ws.start_suite('S', "150387");
}

void generate_trading_company(Workstation& ws, int accounts, int transactions) {
    const bool syncing = syncing_to_disk();
    set_syncing_to_disk(false);
    Company company(ws, accounts, 10);
    FileAccess files(ws.drives);
    files.open(1, "CUSTNA", kAccountRecordLength);
    files.open(2, "CUSTCTRL", kAccountRecordLength);
    files.open(3, "STRAN", kTransactionRecordLength);
    for (int account = 1; account <= accounts; ++account) {
        AccountName name = AccountName::free();
        name.account_name = fixed_text("CUSTOMER " + std::to_string(account), AccountName::kAccountNameWidth);
        name.telephone = fixed_text("01234 " + std::to_string(500000 + account), AccountName::kTelephoneWidth);
        files.write(1, account, name.encode());
        AccountBalance balance = AccountBalance::free(870301);
        balance.category = std::string(1, static_cast<char>('A' + account % 4));
        balance.credit_limit = 100.0 * (account % 20);
        files.write(2, account, balance.encode());
    }
    LedgerControl control = LedgerControl::decode(files.read(3, kLedgerControlRecord));
    control.highest_account = accounts;
    files.write(3, kLedgerControlRecord, control.encode());
    constexpr float kDates[] = {870310, 870212, 870115, 861203};
    for (int n = 0; n < transactions; ++n) {
        const int account = 1 + n % accounts;
        const int age = (n / accounts) % 4;
        LedgerTransaction t;
        t.date = kDates[age];
        t.type = n % 7 == 6 ? kCreditNoteType : kInvoiceType;
        t.reference = fixed_text("R" + std::to_string(n), LedgerTransaction::kReferenceWidth);
        t.amount = (t.type == kInvoiceType ? 1 : -1) * (10.0 + (n % 997) * 0.37);
        AppendOptions options;
        options.update_control = [&](AccountBalance& b) {
            b.aged_amount(age) += t.amount;
            b.account_balance += t.amount;
        };
        append_transaction(files, 3, 2, account, t, true, options);
    }
    files.close_all();
    company.start('S');
    set_syncing_to_disk(syncing);
}

}  // namespace daybook::testing
