// The test company: made, configured and started by the suite's own code.
#include "tests/support/company.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/text.h"
#include "platform/random_file.h"
#include "setup/common_area_fill.h"
#include "setup/settings_update.h"
#include "store/file_access.h"
#include "store/record_dump.h"
#include "store/status_file.h"
#include "store/transaction_chain.h"

namespace daybook::testing {

namespace {

// File numbers are local to one FileAccess. kFile and kTransactions can both be 1 because no
// helper opens both in the same one; kTransactions and kBalances are open together and must
// differ.
constexpr int kFile = 1;
constexpr int kTransactions = 1;
constexpr int kBalances = 2;

// What the installation puts beside the company's files besides STATUS.
// PRINTERS.DRV is left out: the tests print with no printer control strings.
constexpr std::string_view kShippedFiles[] = {"SDBSUMM.TAB", "PDBSUMM.TAB", "INVOICE.LU", "STATMNT.LU"};

// Reads the file from the source tree in binary mode, so its bytes and line ends reach the test
// folder unchanged. A missing file throws here, at setup, rather than showing up later as an odd
// test result.
std::string shipped_file(std::string_view name) {
    std::ifstream in(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + std::string(name), std::ios::binary);
    if (!in) throw std::runtime_error("the shipped file " + std::string(name) + " is missing");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

NewCompany test_company(int sales_accounts, int purchase_accounts) {
    NewCompany company;
    company.drive = 'C';
    company.name = "TEST TRADING CO";
    company.address_line_1 = "1 HIGH STREET";
    company.sales_accounts = sales_accounts;
    company.purchase_accounts = purchase_accounts;
    return company;
}

// Takes the length from the dump layouts, so the helpers need no table of their own. An unknown
// file and one with length 0 are both refused, since without a length the place of record n cannot
// be worked out.
std::size_t record_length(std::string_view file) {
    const DumpLayout* layout = find_dump_layout(file);
    if (!layout || layout->record_length == 0)
        throw std::invalid_argument(std::string(file) + " is not a file of fixed-length records");
    return layout->record_length;
}

// One "N=X" setting applied to the configuration line.
void apply_setting(std::string& status_line, std::string_view setting) {
    // For "3=I" equals is 1, the position is "3" and the size is 3, which is equals + 2. With no
    // "=" the position becomes the whole text, and the check for npos below refuses it.
    const std::size_t equals = setting.find('=');
    const std::string_view position = setting.substr(0, equals);
    // With at most two characters, the first and the last are all there are, so testing those two
    // proves the position numeric and keeps stoi from throwing. Anything else becomes 0, which the
    // range check refuses.
    const bool digits = !position.empty() && position.size() <= 2 &&
                        std::isdigit(static_cast<unsigned char>(position[0])) &&
                        std::isdigit(static_cast<unsigned char>(position.back()));
    const int n = digits ? std::stoi(std::string(position)) : 0;
    // The npos test has to stand beside the size test: npos + 2 wraps round to 1, so a lone "3"
    // would otherwise pass as N=X.
    if (equals == std::string_view::npos || setting.size() != equals + 2 || n < 1 ||
        n > static_cast<int>(kStatusLineLength))
        throw std::invalid_argument("the setting \"" + std::string(setting) +
                                    "\" is not N=X with N from 1 to 50 and one character X");
    // Settings count from 1 and the string from 0, so "3=I" writes index 2.
    status_line[static_cast<std::size_t>(n - 1)] = setting.back();
}

// Index 1 is setting 2 of the line. It is read from disk at each call, so postings follow the
// latest settings() call.
bool open_item(const Workstation& ws) { return read_installation_status(ws.drives)[1] == 'O'; }

// Stores the figure as given, higher or lower than the old one; live() compares first. The header
// is read, changed and written back so that its other fields keep their values.
void raise_highest(Workstation& ws, char ledger, int highest) {
    LedgerControl header = ledger_header(ws, ledger);
    header.highest_account = highest;
    write_raw_record(ws, ledger_files(ledger).transactions, kLedgerControlRecord, header.encode());
}

}  // namespace

// Any letter but P gives the customer files.
LedgerFiles ledger_files(char ledger) {
    if (ledger == 'P') return {"SUPPNA", "SUPPCTRL", "SUPPEXT", "PTRAN"};
    return {"CUSTNA", "CUSTCTRL", "CUSTEXT", "STRAN"};
}

// --- Account ------------------------------------------------------------------

void Account::change_name(const std::function<void(AccountName&)>& change) {
    // Reads the record from disk, applies the change and writes it back at once. Nothing is held
    // between calls, so each call in a chain builds on the one before it and the fields it does
    // not touch survive.
    const std::string file = ledger_files(ledger_).names;
    AccountName name = read_record<AccountName>(ws_, file, number_);
    change(name);
    write_raw_record(ws_, file, number_, name.encode());
}

void Account::change_balance(const std::function<void(AccountBalance&)>& change) {
    const std::string file = ledger_files(ledger_).balances;
    AccountBalance balance = read_record<AccountBalance>(ws_, file, number_);
    change(balance);
    write_raw_record(ws_, file, number_, balance.encode());
}

// Brings an account into use: a name record, a fresh balance record and a highest account that
// covers it. Both records are written whole, so call this before address(), credit_limit() or
// posted(), whose changes it would overwrite.
Account& Account::live(std::string_view name) {
    AccountName record;
    record.account_name = fixed_text(name, AccountName::kAccountNameWidth);
    record.address_line_1 = fixed_text("1 MARKET PLACE", AccountName::kAddressLineWidth);
    record.post_code = fixed_text("AB1 2CD", AccountName::kPostCodeWidth);
    record.telephone = fixed_text("0123 456789", AccountName::kTelephoneWidth);
    write_raw_record(ws_, ledger_files(ledger_).names, number_, record.encode());
    balance(AccountBalance::free(870301));
    // Only ever raises the figure: with 5 stored, making account 2 live leaves 5, and making
    // account 7 live stores 7.
    if (ledger_header(ws_, ledger_).highest_account < number_) raise_highest(ws_, ledger_, number_);
    return *this;
}

// Sets all three lines together, so an empty one replaces the text that was there.
Account& Account::address(std::string_view line_1, std::string_view line_2, std::string_view line_3) {
    change_name([&](AccountName& name) {
        name.address_line_1 = fixed_text(line_1, AccountName::kAddressLineWidth);
        name.address_line_2 = fixed_text(line_2, AccountName::kAddressLineWidth);
        name.address_line_3 = fixed_text(line_3, AccountName::kAddressLineWidth);
    });
    return *this;
}

Account& Account::post_code(std::string_view post_code) {
    change_name([&](AccountName& name) { name.post_code = fixed_text(post_code, AccountName::kPostCodeWidth); });
    return *this;
}

Account& Account::telephone(std::string_view telephone) {
    change_name([&](AccountName& name) { name.telephone = fixed_text(telephone, AccountName::kTelephoneWidth); });
    return *this;
}

// Replaces the whole record, limit, category and totals included. credit_limit() and category()
// belong after it in a chain, since they change a single field of what is stored.
Account& Account::balance(const AccountBalance& balance) {
    write_raw_record(ws_, ledger_files(ledger_).balances, number_, balance.encode());
    return *this;
}

Account& Account::credit_limit(double limit) {
    change_balance([&](AccountBalance& balance) { balance.credit_limit = limit; });
    return *this;
}

Account& Account::category(char category) {
    change_balance([&](AccountBalance& balance) { balance.category = std::string(1, category); });
    return *this;
}

Account& Account::extension(const AccountExtension& extension) {
    write_raw_record(ws_, ledger_files(ledger_).extensions, number_, extension.encode());
    return *this;
}

// Adds the transaction with the store's own append_transaction, which is given both the
// transactions and the balances file. The amount is taken with its sign as it stands, and the
// account's totals are not added to here; posted() does both.
Account& Account::transaction(const LedgerTransaction& transaction) {
    const LedgerFiles files = ledger_files(ledger_);
    FileAccess access(ws_.drives);
    access.open(kTransactions, files.transactions, kTransactionRecordLength);
    access.open(kBalances, files.balances, kAccountRecordLength);
    AppendOptions options;
    options.file_name = files.transactions;
    append_transaction(access, kTransactions, kBalances, number_, transaction, open_item(ws_), options);
    return *this;
}

// Takes a positive amount and works out the sign from the type and the ledger. A customer invoice
// of 500.00 is stored as 500.00 and its credit note as -500.00; a supplier invoice of 700.00 is
// stored as -700.00 and its credit note as 700.00.
Account& Account::posted(char type, std::string_view reference, double amount, float date) {
    const double sign = (type == kCreditNoteType ? -1.0 : 1.0) * (ledger_ == 'P' ? -1.0 : 1.0);
    LedgerTransaction t;
    t.date = date;
    t.type = type;
    t.reference = fixed_text(reference, LedgerTransaction::kReferenceWidth);
    t.amount = sign * amount;
    // Comes before change_balance, which reads the balance record afresh; a copy read earlier and
    // written back afterwards would undo whatever the append stored in that record.
    transaction(t);
    const bool balance_kept = open_item(ws_);
    change_balance([&](AccountBalance& balance) {
        balance.current_month += t.amount;
        // The month's figure moves on each posting, but the account balance moves only when
        // setting 2 is O.
        if (balance_kept) balance.account_balance += t.amount;
        // Dates are numbers in year, month, day order, so a plain comparison finds the later one:
        // posting 260301 after 260305 leaves 260305.
        if (date > balance.last_transaction_date) balance.last_transaction_date = date;
    });
    return *this;
}

Account& Account::invoice(std::string_view reference, double amount, float date) {
    return posted(kInvoiceType, reference, amount, date);
}

Account& Account::credit_note(std::string_view reference, double amount, float date) {
    return posted(kCreditNoteType, reference, amount, date);
}

// --- Company ------------------------------------------------------------------

Company::Company(Workstation& ws, int sales_accounts, int purchase_accounts)
    : Company(ws, test_company(sales_accounts, purchase_accounts)) {}

// The company's files are made from the test status line first and the shipped ones written beside
// them. All of it is on disk when the constructor returns, so the account and setting helpers can
// be used straight away.
Company::Company(Workstation& ws, const NewCompany& company) : ws_(ws) {
    create_company_files(ws.drives, std::string(kTestStatusLine), company);
    for (std::string_view name : kShippedFiles) ws.folder.write(std::string(name), shipped_file(name));
}

// Takes settings parted by spaces, as in "2=O 3=I". Because spaces part them, a blank cannot be
// given as a value: "3= " arrives as "3=" and is refused.
Company& Company::settings(std::string_view changes) {
    std::string status_line = read_installation_status(ws_.drives);
    std::istringstream in{std::string(changes)};
    std::string setting;
    while (in >> setting) apply_setting(status_line, setting);
    // The line is written once, after the last setting is applied, so a bad one throws with the
    // stored line unchanged.
    write_installation_status(ws_.drives, status_line);
    return *this;
}

// Goes through the parser and the update of the settings code itself, where settings() puts
// characters straight into the line. Everything is parsed before anything is changed, and a
// refusal is thrown with its first reason so that a test cannot run on with settings it did not
// get.
Company& Company::installation_settings(std::string_view changes) {
    std::istringstream in{std::string(changes)};
    std::vector<SettingChange> parsed;
    for (std::string assignment; in >> assignment;) {
        const ParsedChange change = parse_setting_change(assignment);
        if (!change.change) throw std::invalid_argument(change.error);
        parsed.push_back(*change.change);
    }
    const SettingsOutcome outcome = change_installation_settings(ws_.drives, parsed);
    if (!outcome.written()) throw std::invalid_argument(outcome.refusals.front());
    return *this;
}

// The run date is given as day, month, year: "100326" is 10 March 2026.
Company& Company::start(char ledger, std::string_view run_date) {
    ws_.start_suite(ledger, run_date);
    return *this;
}

// Lets a test set the figure apart from the accounts that live() has made.
Company& Company::highest_account(char ledger, int highest) {
    raise_highest(ws_, ledger, highest);
    return *this;
}

Company& Company::discount_table(const DiscountTable& table) {
    write_raw_record(ws_, "DISCTABL", kDiscountRecord, table.encode());
    return *this;
}

namespace {
// Works out the record number from the categories in the stock header, without being given the
// item records. A code that fits no category throws, so a mistyped code stops the test at once.
long stock_record(const Workstation& ws, std::string_view stock_code) {
    FileAccess files(ws.drives);
    files.open(kFile, "STOCK", kStockRecordLength);
    const StockHeader header = read_stock_header(files, kFile);
    const std::optional<long> record = find_stock_code(stock_code, header.categories, header.control.category_count);
    if (!record) throw std::invalid_argument("no stock item has the code " + std::string(stock_code));
    return *record;
}
}  // namespace

Company& Company::stock_item(std::string_view stock_code, std::string_view description, double selling_price,
                             double qty_in_stock, char vat_code) {
    const long record = stock_record(ws_, stock_code);
    // The item is encoded back over the bytes it was read from, so fields not set here, and any
    // bytes the encoding leaves alone, stay as they were.
    Record bytes = raw_record(ws_, "STOCK", record);
    StockItem item = StockItem::decode(bytes);
    item.description = fixed_text(description, StockItem::kDescription.width);
    item.selling_price = selling_price;
    item.qty_in_stock = qty_in_stock;
    item.item_vat_code = vat_code;
    item.encode(bytes);
    write_raw_record(ws_, "STOCK", record, bytes);
    return *this;
}

// The account number is also the record number in the nominal file, as in the reader of the same
// name.
Company& Company::nominal_account(std::string_view file, int account, const NominalAccount& record) {
    write_raw_record(ws_, file, account, record.encode());
    return *this;
}

// --- readers --------------------------------------------------------------------

Record raw_record(const Workstation& ws, std::string_view file, long record) {
    // Opens the file anew for each read, so a test sees what is on disk now and not a copy kept
    // from before the program ran.
    FileAccess files(ws.drives);
    files.open(kFile, std::string(file), record_length(file));
    return files.read(kFile, record);
}

// Keyed by name, so two snapshots can be compared with == whatever order the folder lists its
// files in.
std::map<std::string, std::string> folder_bytes(const Workstation& ws) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(ws.folder.path())) {
        const std::string name = entry.path().filename().string();
        out[name] = ws.folder.read(name);
    }
    return out;
}

long record_count(const Workstation& ws, std::string_view file) {
    FileAccess files(ws.drives);
    files.open(kFile, std::string(file), record_length(file));
    return files.record_count(kFile);
}

// Writes the bytes as given and looks at no other record. A test that changes one record of a
// linked set, such as a transaction or a ledger header, has to keep the others in step itself.
void write_raw_record(Workstation& ws, std::string_view file, long record, const Record& bytes) {
    FileAccess files(ws.drives);
    files.open(kFile, std::string(file), record_length(file));
    files.write(kFile, record, bytes);
}

AccountName account_name(const Workstation& ws, char ledger, int account) {
    return read_record<AccountName>(ws, ledger_files(ledger).names, account);
}
AccountBalance account_balance(const Workstation& ws, char ledger, int account) {
    return read_record<AccountBalance>(ws, ledger_files(ledger).balances, account);
}
AccountExtension account_extension(const Workstation& ws, char ledger, int account) {
    return read_record<AccountExtension>(ws, ledger_files(ledger).extensions, account);
}
// The header is a record of the transactions file, not a file of its own.
LedgerControl ledger_header(const Workstation& ws, char ledger) {
    return read_record<LedgerControl>(ws, ledger_files(ledger).transactions, kLedgerControlRecord);
}
// The record is a position in the whole transactions file, not a count within one account.
LedgerTransaction transaction(const Workstation& ws, char ledger, long record) {
    return read_record<LedgerTransaction>(ws, ledger_files(ledger).transactions, record);
}
Ptran2Record ptran2(const Workstation& ws, long record) { return read_record<Ptran2Record>(ws, "PTRAN2", record); }
NominalAccount nominal_account(const Workstation& ws, std::string_view file, int account) {
    return read_record<NominalAccount>(ws, file, account);
}
NominalControl nominal_control(const Workstation& ws, std::string_view file) {
    return read_record<NominalControl>(ws, file, kNominalControlRecord);
}
NominalPosting nominal_posting(const Workstation& ws, std::string_view file, long record) {
    return read_record<NominalPosting>(ws, file, record);
}
VatRecord vat_record(const Workstation& ws) { return read_record<VatRecord>(ws, "VAT", kVatRecord); }
EntriesLog entries_log(const Workstation& ws, char ledger) {
    const std::string name(entries_file_name(ledger));
    // With no entries file the result is an empty log, so a test can check that nothing was
    // entered without first asking whether the file exists.
    if (!host_file_exists(ws.folder.file(name))) return {};
    return EntriesLog::parse(name, ws.folder.read(name));
}
// Throws for an unknown code, as stock_record does, rather than returning a blank item.
StockItem stock_item(const Workstation& ws, std::string_view stock_code) {
    return read_record<StockItem>(ws, "STOCK", stock_record(ws, stock_code));
}

}  // namespace daybook::testing
