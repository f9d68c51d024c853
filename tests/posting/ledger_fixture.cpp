// The test company of ledger entry's tests.
#include "tests/posting/ledger_fixture.h"

#include <fstream>
#include <sstream>

#include "setup/common_area_fill.h"
#include "setup/company_files.h"
#include "store/file_access.h"

namespace daybook::testing {

namespace {

// Builds the test company on the workstation's drives, starts a ledger on it, and reads back what
// a program under test has stored or printed. make_company comes first, since it creates the files
// that start_ledger selects and the record readers open. Each reader opens its file afresh through
// a FileAccess of its own and decodes one record, so it sees what is in the file at that moment.
// The last functions work on text only and count print columns from 1.
Record record_of(const Workstation& ws, const std::string& file, std::size_t length, long record) {
    FileAccess files(ws.drives);
    files.open(1, file, length);
    return files.read(1, record);
}

void make_live(Workstation& ws, const std::string& names, const std::string& balances,
               const std::string& transactions, const std::vector<FixtureAccount>& accounts) {
    FileAccess files(ws.drives);
    files.open(1, names, kAccountRecordLength);
    files.open(2, balances, kAccountRecordLength);
    files.open(3, transactions, kTransactionRecordLength);
    // The control record is read once, updated in memory while the accounts are written, and
    // written back after the loop.
    LedgerControl control = LedgerControl::decode(files.read(3, kLedgerControlRecord));
    for (const FixtureAccount& account : accounts) {
        // The name record is decoded and changed rather than built new, so its other fields keep
        // what the company's creation gave them.
        AccountName name = AccountName::decode(files.read(1, account.number));
        name.account_name = account.name;
        // The name is padded with blanks, or cut, to the fixed width of its field.
        name.account_name.resize(AccountName::kAccountNameWidth, ' ');
        files.write(1, account.number, name.encode());
        AccountBalance balance = AccountBalance::free(870301);
        balance.credit_limit = account.credit_limit;
        files.write(2, account.number, balance.encode());
        // The highest number only ever goes up, so the accounts may be listed in any order: 3
        // before 1 still leaves 3.
        if (account.number > control.highest_account) control.highest_account = account.number;
    }
    files.write(3, kLedgerControlRecord, control.encode());
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an exception.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

void make_company(Workstation& ws, const std::vector<FixtureAccount>& customers,
                  const std::vector<FixtureAccount>& suppliers) {
    NewCompany company;
    company.name = "TEST TRADING CO";
    company.sales_accounts = 40;
    company.purchase_accounts = 40;
    // The suite is started first because create_company_files is given the status line from the
    // common area.
    ws.start_suite('S', "150387");
    create_company_files(ws.drives, ws.common.status_line, company);
    for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) {
        // The nominal account tables are copied from the source tree's install folder, so the
        // tests run on the tables found there.
        ws.folder.write(table, read_file(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + table));
    }
    // This must follow create_company_files: make_live reads the control and name records before
    // it changes them.
    make_live(ws, "CUSTNA", "CUSTCTRL", "STRAN", customers);
    make_live(ws, "SUPPNA", "SUPPCTRL", "PTRAN", suppliers);
}

// settings is a list such as "2=B 14=Y", separated by blanks. Each item gives a position in the
// status line, counted from 1, and the character to put there; an empty list changes nothing.
void start_ledger(Workstation& ws, char ledger, std::string_view settings) {
    ws.start_suite(ledger, "150387");
    std::istringstream changes{std::string(settings)};
    std::string change;
    while (changes >> change) {
        // "14=Y" gives position 14, so index 13 is set to 'Y', the last character of the item. The
        // position must lie within the status line.
        const int position = std::stoi(change.substr(0, change.find('=')));
        ws.common.status_line[static_cast<std::size_t>(position - 1)] = change.back();
    }
    // The method is copied after the changes, so that a setting made by this call counts, and
    // before the ledger's files are selected.
    ws.common.ledger_method = std::string(1, ws.common.config(2));
    select_ledger_files(ws.common, ws.drives, ledger);
}

LedgerControl ledger_control(const Workstation& ws, const std::string& file) {
    // The record length given here must match the file's layout, since it decides where a record
    // starts; each reader below pairs its own length and decoder.
    return LedgerControl::decode(record_of(ws, file, kTransactionRecordLength, kLedgerControlRecord));
}
LedgerTransaction transaction(const Workstation& ws, const std::string& file, long record) {
    return LedgerTransaction::decode(record_of(ws, file, kTransactionRecordLength, record));
}
AccountBalance balance(const Workstation& ws, const std::string& file, int account) {
    return AccountBalance::decode(record_of(ws, file, kAccountRecordLength, account));
}
NominalAccount nominal_account(const Workstation& ws, const std::string& file, int account) {
    return NominalAccount::decode(record_of(ws, file, kNominalAccountRecordLength, account));
}
NominalControl nominal_control(const Workstation& ws, const std::string& file) {
    return NominalControl::decode(record_of(ws, file, kNominalTransactionRecordLength, kNominalControlRecord));
}
NominalPosting nominal_posting(const Workstation& ws, const std::string& file, long record) {
    return NominalPosting::decode(record_of(ws, file, kNominalTransactionRecordLength, record));
}
VatRecord vat_record(const Workstation& ws) {
    return VatRecord::decode(record_of(ws, "VAT", kVatRecordLength, kVatRecord));
}
Ptran2Record ptran2(const Workstation& ws, long record) {
    return Ptran2Record::decode(record_of(ws, "PTRAN2", kTransactionRecordLength, record));
}
// The count depends on record_length, so the caller must give the length that belongs to the file.
long record_count(const Workstation& ws, const std::string& file, std::size_t record_length) {
    FileAccess files(ws.drives);
    files.open(1, file, record_length);
    return files.record_count(1);
}

std::vector<std::string> printed_lines_with(const Workstation& ws, std::string_view text) {
    std::vector<std::string> out;
    for (const std::string& line : ws.printer.lines()) {
        if (line.find(text) != std::string::npos) out.push_back(line);
    }
    return out;
}

std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) out.push_back(trim_right(line));
    return out;
}

// Fields must be given from left to right without overlapping. {33, "TOTALS"} fills columns 33 to
// 38 and a field at 40 adds one blank; a field at 36 would cut the line back to 35 characters
// first.
std::string at(std::initializer_list<std::pair<int, std::string>> fields) {
    std::string line;
    for (const auto& [column, text] : fields) {
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

std::string columns(const std::string& line, int column, int width) {
    std::string padded = line;
    // The line is made exactly long enough for the wanted columns: column 50, width 3 gives 52
    // characters, so substr(49, 3) cannot run past the end of a short line.
    padded.resize(static_cast<std::size_t>(column - 1 + width), ' ');
    return padded.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
}

}  // namespace daybook::testing
