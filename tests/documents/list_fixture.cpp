// The test company of the account list's tests.
#include "tests/documents/list_fixture.h"

#include <sstream>

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/fixed_text.h"
#include "store/transaction_records.h"

namespace daybook::testing {

namespace {
// The characters count by position, as the numbered settings of start_list_ledger do, so adding or
// dropping one would shift all that follow.
constexpr std::string_view kStatusLine = "COSNNNYNNIHNNNNNNNNNNMNNNNNNNNYCNYNNNNNNNNNNNNNNNN";
}

// Call this before put_list_accounts, which opens the files by name and reads the ledger control
// record back from STRAN. The number of sales accounts is the caller's; purchase accounts stay at
// 10.
void make_list_company(Workstation& ws, int accounts) {
    NewCompany company;
    company.name = "TEST TRADING CO";
    company.sales_accounts = accounts;
    company.purchase_accounts = 10;
    create_company_files(ws.drives, std::string(kStatusLine), company);
}

// Both ends are included, and account n uses record n in CUSTNA and CUSTCTRL alike.
void put_list_accounts(Workstation& ws, int first, int last, std::string_view prefix, char category) {
    FileAccess files(ws.drives);
    files.open(1, "CUSTNA", kAccountRecordLength);
    files.open(2, "CUSTCTRL", kAccountRecordLength);
    files.open(3, "STRAN", kTransactionRecordLength);
    for (int n = first; n <= last; ++n) {
        AccountName name;
        name.account_name = fixed_text(std::string(prefix) + std::to_string(n), AccountName::kAccountNameWidth);
        name.address_line_1 = fixed_text("1 HIGH ST", AccountName::kAddressLineWidth);
        name.address_line_2 = fixed_text("LEEDS", AccountName::kAddressLineWidth);
        name.post_code = fixed_text("LS1 4AB", AccountName::kPostCodeWidth);
        name.telephone = fixed_text("0113 4960", AccountName::kTelephoneWidth);
        files.write(1, n, name.encode());
        // The balance starts as a free account's, dated 1 March 1987, and the category is then
        // replaced.
        AccountBalance balance = AccountBalance::free(870301);
        balance.category = std::string(1, category);
        files.write(2, n, balance.encode());
    }
    LedgerControl header = LedgerControl::decode(files.read(3, kLedgerControlRecord));
    // The highest account is raised but not lowered: with 8 in the header, putting accounts 3 to 5
    // leaves 8.
    if (header.highest_account < last) header.highest_account = last;
    files.write(3, kLedgerControlRecord, header.encode());
}

// Writes a complete account first, named by its number alone, then reads the name record back and
// replaces the name, so the address and balance match those of a range.
void put_list_account(Workstation& ws, int number, std::string_view name, char category) {
    put_list_accounts(ws, number, number, "", category);
    FileAccess files(ws.drives);
    files.open(1, "CUSTNA", kAccountRecordLength);
    AccountName record = AccountName::decode(files.read(1, number));
    record.account_name = fixed_text(name, AccountName::kAccountNameWidth);
    files.write(1, number, record.encode());
}

// Settings are separated by blanks, each a position from 1, an equals sign and one character:
// "2=B" puts B at index 1 of the status line. They are applied after start_suite.
void start_list_ledger(Workstation& ws, std::string_view settings) {
    ws.start_suite('S', "150387");
    std::istringstream in{std::string(settings)};
    std::string setting;
    while (in >> setting) {
        const std::size_t equals = setting.find('=');
        ws.common.status_line[static_cast<std::size_t>(std::stoi(setting.substr(0, equals)) - 1)] = setting[equals + 1];
    }
}

}  // namespace daybook::testing
