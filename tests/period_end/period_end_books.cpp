// The period-end test books. The open-item sales ledger, records in the
// order they were posted:
//    2 acct 1 INV1  100.00 01.03.87
//    3 acct 5 X1     70.00 05.03.87
//    4 acct 1 INV2   50.00 10.02.87  paid 20.00
//    5 acct 2 INV7   60.00 20.02.87  paid 60.00        (settled)
//    6 acct 1 INV3   25.00 15.01.87  paid 25.00        (settled)
//    7 acct 5 X2     30.00 20.10.86  paid 29.996       (settled: paid rounds to 30.00)
//    8 acct 1 INV4   10.00 01.12.86
//    9 acct 1 INV5   30.00 20.01.87  paid 10.00, held "9"
//   10 acct 1 INV6   40.00 15.11.86  paid 15.00, "8"
//   11 acct 5 CN1   -12.00 02.03.87  credit note
// Account 1: current 100, one 30, two 20, three-plus 35, unallocated -5.00
// (balance 180.00); account 2: nothing owed; account 3 free, with a stray
// turnover this month; account 4 live without items; account 5: current
// 58.00. Ledger total 238.00, as control account 24.
#include "tests/period_end/period_end_books.h"

#include <dirent.h>

#include "core/text.h"

namespace daybook::testing {

// Builds the ledger files that period-end tests start from, and compares a company folder before
// and after a run. The two book builders post invoices through the test company, then overwrite
// payments, aged amounts and the control balance straight in the records, so these changes go
// through no posting program. The record numbers passed to pay depend on the order of the
// postings, so a posting inserted earlier shifts the ones after it. The image functions work on
// whole files, keyed by name.
void pay(Workstation& ws, char ledger, long record, double paid, char status) {
    const std::string file = ledger_files(ledger).transactions;
    LedgerTransaction t = read_record<LedgerTransaction>(ws, file, record);
    t.paid_or_balance = paid;
    t.status = status;
    write_raw_record(ws, file, record, t.encode());
}

// The record is read first and only these six fields are replaced, so turnover and the rest stay
// as they were. Nothing checks the amounts against the transactions; the caller works them out.
void set_aged(Workstation& ws, char ledger, int account, double current, double one, double two, double three,
              double unallocated) {
    AccountBalance b = account_balance(ws, ledger, account);
    b.current_month = current;
    b.one_month = one;
    b.two_months = two;
    b.three_months_plus = three;
    b.unallocated_cash = unallocated;
    b.account_balance = current + one + two + three + unallocated;
    write_raw_record(ws, ledger_files(ledger).balances, account, b.encode());
}

// Both balances get the same figure, as if nothing had moved since it was brought forward. No
// nominal transaction is written to explain it.
void set_nominal_balance(Workstation& ws, std::string_view file, int account, double balance) {
    NominalAccount n = nominal_account(ws, file, account);
    n.balance_brought_forward = balance;
    n.current_balance = balance;
    write_raw_record(ws, file, account, n.encode());
}

void open_item_sales_books(Company& company, Workstation& ws) {
    company.start('S');
    Account able = company.customer(1, "ABLE ENGINEERING LTD");
    Account baker = company.customer(2, "BAKER & SONS");
    company.customer(4, "DENBY TOOLS");
    Account eden = company.customer(5, "EDEN GARDENS");
    able.invoice("INV1", 100.00, 870301);
    eden.invoice("X1", 70.00, 870305);
    able.invoice("INV2", 50.00, 870210);
    baker.invoice("INV7", 60.00, 870220);
    able.invoice("INV3", 25.00, 870115);
    eden.invoice("X2", 30.00, 861020);
    able.invoice("INV4", 10.00, 861201);
    able.invoice("INV5", 30.00, 870120);
    able.invoice("INV6", 40.00, 861115);
    eden.credit_note("CN1", 12.00, 870302);
    // The first posting lands in record 2, so record 4 is the third, INV2. Calls without a status
    // write a blank one.
    pay(ws, 'S', 4, 20.00);
    pay(ws, 'S', 5, 60.00);
    pay(ws, 'S', 6, 25.00);
    pay(ws, 'S', 7, 29.996);
    pay(ws, 'S', 9, 10.00, kHeldStatus);
    pay(ws, 'S', 10, 15.00, kBroughtForwardHeldStatus);
    // The unpaid parts by bucket: INV1 100.00; INV2 50.00 - 20.00 = 30.00; INV5 30.00 - 10.00 =
    // 20.00; INV4 10.00 + INV6 25.00 = 35.00.
    set_aged(ws, 'S', 1, 100.00, 30.00, 20.00, 35.00, -5.00);
    set_aged(ws, 'S', 2, 0, 0, 0, 0);
    // X1 70.00 less the credit note's 12.00; the settled X2 adds nothing.
    set_aged(ws, 'S', 5, 58.00, 0, 0, 0);
    AccountBalance denby = account_balance(ws, 'S', 4);
    denby.turnover_ytd = 500.00;
    denby.turnover_last_year = 400.00;
    denby.turnover_this_month = 50.00;
    write_raw_record(ws, "CUSTCTRL", 4, denby.encode());
    AccountBalance stray = account_balance(ws, 'S', 3);
    stray.turnover_this_month = 7.00;
    write_raw_record(ws, "CUSTCTRL", 3, stray.encode());
    set_nominal_balance(ws, "SDBSUMM", 24, 238.00);
}

void purchase_books_with_ptran2(Company& company, Workstation& ws) {
    company.settings("46=Y").start('P');
    Account north = company.supplier(1, "NORTHERN SUPPLIES");
    Account west = company.supplier(2, "WESTERN TIMBER");
    north.invoice("P1", 100.00, 870301);
    west.invoice("P2", 50.00, 870302);
    north.invoice("P3", 80.00, 870210);
    // Purchase items are held as negative amounts, so payments are negative too: -50.00 settles
    // P2, and P3 keeps -80.00 + 30.00 = -50.00 unpaid.
    pay(ws, 'P', 3, -50.00);
    pay(ws, 'P', 4, -30.00);
    set_aged(ws, 'P', 1, -100.00, -50.00, 0, 0);
    set_aged(ws, 'P', 2, 0, 0, 0, 0);
    set_nominal_balance(ws, "PDBSUMM", 129, -150.00);
    const char* numbers[] = {"HEAD", "N00001", "N00002", "N00003"};
    for (long r = 1; r <= 4; ++r) {
        Record record(kTransactionRecordLength, ' ');
        record.replace(0, 1, r == 1 ? "H" : "L");
        record.replace(1, 6, numbers[r - 1]);
        record.replace(20, 5, "SPARE");   // the spare bytes, which the month-end blanks
        write_raw_record(ws, "PTRAN2", r, record);
    }
}

FolderImage ledger_image(const Workstation& ws) {
    FolderImage files;
    DIR* dir = ::opendir(ws.folder.path().c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Work files and journals can come and go without the ledgers changing, so they must not
        // count as a difference.
        if (entry->d_type == DT_DIR || name.rfind("JNL.", 0) == 0 || name.ends_with(".WRK")) continue;
        files[name] = ws.folder.read(name);
    }
    ::closedir(dir);
    return files;
}

// Only files named in the image are written; one created since the image was taken stays in the
// folder.
void restore_image(Workstation& ws, const FolderImage& image) {
    for (const auto& [name, bytes] : image) ws.folder.write(name, bytes);
}

// Equal images give "", which is what callers compare with. The second loop adds only names
// missing from a, so no name appears twice: {A, B} against {B changed, C} gives "A B C ".
std::string differing_files(const FolderImage& a, const FolderImage& b) {
    std::string out;
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        if (it == b.end() || it->second != bytes) out += name + " ";
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) out += name + " ";
    }
    return out;
}

// Without the year-end word the second prompt gets a bare Enter: "Y{Enter}{Enter}Y{Enter}{Enter}".
std::string month_end_keys(bool year_end) {
    return std::string("Y{Enter}") + (year_end ? "YEAREND" : "") + "{Enter}Y{Enter}{Enter}";
}

}  // namespace daybook::testing
