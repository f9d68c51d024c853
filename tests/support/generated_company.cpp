// Generating the benchmarks' company.
#include "tests/support/generated_company.h"

#include <cmath>
#include <vector>

#include "core/text.h"
#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"
#include "store/transaction_records.h"
#include "tests/support/road_company.h"

namespace daybook::testing {

// The suite is started before the files are made because create_company_files takes the status
// line from the common area, and again at the end so that the common area is filled with the
// finished files in place.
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
        // Pads the name with blanks to the width of its field.
        customer.account_name.resize(AccountName::kAccountNameWidth, ' ');
        files.write(1, account, customer.encode());
    }
    // The control record is read, changed and written back, so its other fields stay as set-up
    // made them.
    LedgerControl control = LedgerControl::decode(files.read(3, kLedgerControlRecord));
    control.highest_account = customers;
    files.write(3, kLedgerControlRecord, control.encode());
    files.close_all();
    ws.start_suite('S', "150387");
}

namespace {

// Record numbers start at 1: with records of 100 bytes, record 3 starts at byte 200. The length
// comes from `bytes`, which must therefore be a whole record. A file too short is filled up with
// zero bytes.
void put_record(std::string& file, long record, const Record& bytes) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * bytes.size();
    if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
    file.replace(at, bytes.size(), bytes);
}

// Throws std::out_of_range when the record would start past the end of the file.
Record record_of(const std::string& file, long record, std::size_t length) {
    return file.substr(static_cast<std::size_t>(record - 1) * length, length);
}

}  // namespace

// Works on whole files held in strings and writes them back once at the end. With any transactions
// there must be at least one customer, since the account is found by a remainder on `customers`.
void generate_trading_company(Workstation& ws, const std::string& name, int customers, int transactions) {
    generate_customers_company(ws, name, customers);
    for (const char* layout : {"STATMNT.LU", "INVOICE.LU"}) {
        ws.folder.write(layout, read_file(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + layout));
    }
    std::string names = ws.folder.read("CUSTNA");
    std::string balances = ws.folder.read("CUSTCTRL");
    std::string stran = ws.folder.read("STRAN");

    // Slot 0 is left unused so that the account number is the index.
    std::vector<AccountBalance> account(static_cast<std::size_t>(customers) + 1, AccountBalance::free(870301));
    for (int a = 1; a <= customers; ++a) {
        AccountName n = AccountName::decode(record_of(names, a, kAccountRecordLength));
        n.telephone = fixed_text("01234 " + std::to_string(500000 + a), AccountName::kTelephoneWidth);
        put_record(names, a, n.encode());
        AccountBalance& b = account[static_cast<std::size_t>(a)];
        b.category = std::string(1, static_cast<char>('A' + a % 4));
        b.credit_limit = 100.0 * (a % 20);
    }
    // The position in this table is also the age given to aged_amount below, so the order of the
    // dates matters.
    constexpr float kDates[] = {870310, 870212, 870115, 861203};   // current, one, two, three months and over
    long long ledger_pence = 0;
    for (int n = 0; n < transactions; ++n) {
        // The first transaction goes to record 2 and the last to transactions + 1, the figure the
        // header is given as its last record used.
        const long record = n + 2;
        // With 10 customers, n = 25 falls to account 6 at age 2: every account gets one item
        // before the age moves on.
        const int a = 1 + n % customers;
        const int age = (n / customers) % 4;
        AccountBalance& b = account[static_cast<std::size_t>(a)];
        LedgerTransaction t;
        t.date = kDates[age];
        t.type = n % 7 == 6 ? kCreditNoteType : kInvoiceType;
        t.reference = fixed_text("R" + std::to_string(n), LedgerTransaction::kReferenceWidth);
        // Runs from 1000 pence at n = 0 to 37852 at n = 996, then starts again.
        const long long pence = 1000 + (n % 997) * 37;
        t.amount = static_cast<double>(t.type == kInvoiceType ? pence : -pence) / 100.0;
        // For n = 4 the invoice is 1148 pence with 500 paid, so 648 is owing. The part payment is
        // below the smallest invoice, and a credit note has nothing paid.
        const long long paid = t.type != kInvoiceType ? 0 : n % 3 == 0 ? pence : n % 3 == 1 ? 500 : 0;
        t.paid_or_balance = static_cast<double>(paid) / 100.0;
        t.previous = b.last_transaction;
        if (b.last_transaction != 0) {
            // The account's last record is already in `stran`; it is given its forward link there,
            // so the chain can be followed both ways.
            LedgerTransaction before = LedgerTransaction::decode(record_of(stran, b.last_transaction, kTransactionRecordLength));
            before.next = static_cast<int>(record);
            put_record(stran, b.last_transaction, before.encode());
        } else {
            b.first_transaction = static_cast<int>(record);
        }
        b.last_transaction = static_cast<int>(record);
        put_record(stran, record, t.encode());
        const long long owing = (t.type == kInvoiceType ? pence : -pence) - paid;
        // The sums are turned into whole pence, added and turned back, so binary fractions do not
        // pile up over a long chain.
        b.aged_amount(age) = static_cast<double>(std::llround(b.aged_amount(age) * 100) + owing) / 100.0;
        b.account_balance = static_cast<double>(std::llround(b.account_balance * 100) + owing) / 100.0;
        b.turnover_this_month += t.amount;
        ledger_pence += owing;
    }
    for (int a = 1; a <= customers; ++a) put_record(balances, a, account[static_cast<std::size_t>(a)].encode());
    LedgerControl header = LedgerControl::decode(record_of(stran, kLedgerControlRecord, kTransactionRecordLength));
    header.last_record_used = transactions + 1;
    put_record(stran, kLedgerControlRecord, header.encode());

    // The debtors control account holds what the customers owe.
    std::string summary = ws.folder.read("SDBSUMM");
    const NominalControl nominal = NominalControl::decode(
        record_of(ws.folder.read("SDBTRANS"), kNominalControlRecord, kNominalTransactionRecordLength));
    // The control account is the lowest account of category FA in the posting table, looked up
    // rather than written in as a number.
    const int control = PostingTable::load(ws.folder.file("SDBSUMM.TAB"), nominal.account_count_copy)
                            .find_category("FA")
                            .lowest;
    NominalAccount debtors = NominalAccount::decode(record_of(summary, control, kNominalAccountRecordLength));
    // ledger_pence was summed from the same `owing` figures as the accounts, so this balance
    // agrees with them. Both balances are set because no nominal postings are made here.
    debtors.balance_brought_forward = debtors.current_balance = static_cast<double>(ledger_pence) / 100.0;
    put_record(summary, control, debtors.encode());

    ws.folder.write("CUSTNA", names);
    ws.folder.write("CUSTCTRL", balances);
    ws.folder.write("STRAN", stran);
    ws.folder.write("SDBSUMM", summary);
}

}  // namespace daybook::testing
