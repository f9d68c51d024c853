// The test company of the account programs' tests.
#include "tests/accounts/account_fixture.h"

#include <sstream>

#include "setup/company_files.h"
#include "store/file_access.h"
#include "store/fixed_text.h"

namespace daybook::testing {

namespace {
// Drive C (the test folder), open item, stand-alone, IBM screen, hard disk.
constexpr std::string_view kStatusLine = "COSNNNYNNIHNNNNNNNNNNMNNNNNNNNYCNYNNNNNNNNNNNNNNNN";
// Settings address these characters by position, so a character lost from the literal would move
// every switch after it. The length is therefore checked at compile time.
static_assert(kStatusLine.size() == 50);

// Serves names, balances and extensions alike, which share one record length. The record number is
// the account number.
void write_record(Workstation& ws, const std::string& file, long number, const Record& record) {
    FileAccess files(ws.drives);
    files.open(1, file, kAccountRecordLength);
    files.write(1, number, record);
}
}  // namespace

void make_company(Workstation& ws, int sales_accounts, int purchase_accounts) {
    NewCompany company;
    company.drive = 'C';
    company.name = "TEST TRADING CO";
    company.address_line_1 = "1 HIGH STREET";
    company.sales_accounts = sales_accounts;
    company.purchase_accounts = purchase_accounts;
    create_company_files(ws.drives, std::string(kStatusLine), company);
}

// Starts the suite first, then changes single characters of the status line that start-up left,
// and last refreshes the fields copied from it.
void start_ledger(Workstation& ws, char ledger, std::string_view settings) {
    ws.start_suite(ledger, "150387");
    std::istringstream in{std::string(settings)};
    std::string setting;
    // Entries are split at white space, and an empty string leaves the status line as it is.
    while (in >> setting) {
        const std::size_t equals = setting.find('=');
        // Positions count from 1, so "30=Y" writes Y at index 29. Each entry needs a number, an
        // equals sign and one character, and the position must lie within the line.
        const int position = std::stoi(setting.substr(0, equals));
        ws.common.status_line[static_cast<std::size_t>(position - 1)] = setting[equals + 1];
    }
    // These two fields repeat characters 2 and 3 of the status line. They are copied after the
    // loop so that a setting such as "2=B" reaches ledger_method as well.
    ws.common.ledger_method = std::string(1, ws.common.config(2));
    ws.common.system_kind = std::string(1, ws.common.config(3));
}

// Only 'P' selects the supplier files; every other letter gets the customer files.
LedgerFiles ledger_files(char ledger) {
    if (ledger == 'P') return {"SUPPNA", "SUPPCTRL", "SUPPEXT", "PTRAN"};
    return {"CUSTNA", "CUSTCTRL", "CUSTEXT", "STRAN"};
}

void put_account(Workstation& ws, char ledger, int number, std::string_view name, const AccountBalance& balance) {
    const LedgerFiles files = ledger_files(ledger);
    AccountName record;
    record.account_name = fixed_text(name, AccountName::kAccountNameWidth);
    record.address_line_1 = fixed_text("1 MARKET PLACE", AccountName::kAddressLineWidth);
    record.post_code = fixed_text("AB1 2CD", AccountName::kPostCodeWidth);
    record.telephone = fixed_text("0123 456789", AccountName::kTelephoneWidth);
    write_record(ws, files.names, number, record.encode());
    write_record(ws, files.balances, number, balance.encode());
    // The highest number is only ever raised here: putting account 3 in after account 8 leaves it
    // at 8.
    if (ledger_header(ws, ledger).highest_account < number) set_highest(ws, ledger, number);
}

void put_extension(Workstation& ws, char ledger, int number, const AccountExtension& extension) {
    write_record(ws, ledger_files(ledger).extensions, number, extension.encode());
}

// Reads the header, changes one field and writes it back, so the other ledger totals survive.
// Unlike put_account() it can also lower the number.
void set_highest(Workstation& ws, char ledger, int highest) {
    FileAccess files(ws.drives);
    files.open(1, ledger_files(ledger).transactions, kTransactionRecordLength);
    // The header is a record of the transactions file, which is why that file's record length is
    // used and not the accounts' one.
    LedgerControl header = LedgerControl::decode(files.read(1, kLedgerControlRecord));
    header.highest_account = highest;
    files.write(1, kLedgerControlRecord, header.encode());
}

void write_discount_table(Workstation& ws, const DiscountTable& table) {
    FileAccess files(ws.drives);
    files.open(1, "DISCTABL", kDiscountRecordLength);
    files.write(1, kDiscountRecord, table.encode());
}

// Opens the file anew on each call, so it reads what the file holds now. The length must be the
// one the file was written with: the account length for names, balances and extensions, the
// transaction length for the ledger header.
Record raw_record(const Workstation& ws, const std::string& file, std::size_t length, long record) {
    FileAccess files(ws.drives);
    files.open(1, file, length);
    return files.read(1, record);
}

AccountName account_name(const Workstation& ws, char ledger, int number) {
    return AccountName::decode(raw_record(ws, ledger_files(ledger).names, kAccountRecordLength, number));
}
AccountBalance account_balance(const Workstation& ws, char ledger, int number) {
    return AccountBalance::decode(raw_record(ws, ledger_files(ledger).balances, kAccountRecordLength, number));
}
AccountExtension account_extension(const Workstation& ws, char ledger, int number) {
    return AccountExtension::decode(raw_record(ws, ledger_files(ledger).extensions, kAccountRecordLength, number));
}
LedgerControl ledger_header(const Workstation& ws, char ledger) {
    return LedgerControl::decode(
        raw_record(ws, ledger_files(ledger).transactions, kTransactionRecordLength, kLedgerControlRecord));
}

// Searches the raw bytes sent to the terminal, so text is found only if it went out in one
// unbroken run, without control sequences inside it.
bool output_contains(const Workstation& ws, std::string_view text) {
    return ws.terminal.output().find(text) != std::string::npos;
}

}  // namespace daybook::testing
