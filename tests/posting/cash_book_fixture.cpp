// Open items and readers for cash book's tests.
#include "tests/posting/cash_book_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <sstream>

#include "core/dates.h"
#include "core/money.h"
#include "setup/common_area_fill.h"
#include "store/file_access.h"
#include "store/record_bytes.h"
#include "store/transaction_chain.h"

namespace daybook::testing {

namespace {
// Builds the ledger a cash book test starts from and reads back what the run left. make_company
// creates the accounts, add_items then appends open items and adds them to the account totals, and
// start_ledger sets the common area for a run and is called again before a further one. The
// readers open the files afresh and decode one record, and expect_account_agrees uses them to
// check an account's totals against its chain.
Record remittance_bytes(const Workstation& ws, long record) {
    FileAccess files(ws.drives);
    files.open(1, "REMINFO", kTransactionRecordLength);
    return files.read(1, record);
}
}  // namespace

void make_company(Workstation& ws, const std::vector<FixtureAccount>& customers,
                  const std::vector<FixtureAccount>& suppliers) {
    Company company(ws);
    for (const FixtureAccount& c : customers) company.customer(c.number, c.name);
    for (const FixtureAccount& s : suppliers) company.supplier(s.number, s.name);
}

// Settings are split at white space. The number before '=' is a position counted from 1 and the
// last character is the new value, so "22=W" puts W at index 21. A position must lie within
// status_line, and text that is not a number makes stoi throw.
void start_ledger(Workstation& ws, char ledger, std::string_view settings, std::string_view run_date) {
    ws.start_suite(ledger, run_date);
    std::istringstream changes{std::string(settings)};
    std::string change;
    while (changes >> change) {
        const int position = std::stoi(change.substr(0, change.find('=')));
        ws.common.status_line[static_cast<std::size_t>(position - 1)] = change.back();
    }
    // Taken after the loop, so a change to character 2 in the settings reaches the ledger method
    // too.
    ws.common.ledger_method = std::string(1, ws.common.config(2));
    select_ledger_files(ws.common, ws.drives, ledger);
}

AccountBalance balance(const Workstation& ws, const std::string& file, int account) {
    return read_record<AccountBalance>(ws, file, account);
}
LedgerTransaction transaction(const Workstation& ws, const std::string& file, long record) {
    return read_record<LedgerTransaction>(ws, file, record);
}
LedgerControl ledger_control(const Workstation& ws, const std::string& file) {
    return read_record<LedgerControl>(ws, file, kLedgerControlRecord);
}

std::vector<long> add_items(Workstation& ws, char ledger, const std::vector<OpenItem>& items) {
    FileAccess files(ws.drives);
    files.open(2, ledger == 'S' ? "CUSTCTRL" : "SUPPCTRL", kAccountRecordLength);
    files.open(3, ledger == 'S' ? "STRAN" : "PTRAN", kTransactionRecordLength);
    std::vector<long> records;
    for (const OpenItem& item : items) {
        LedgerTransaction t;
        t.date = date_number_from_text(item.date);
        t.type = item.type;
        t.reference = item.reference;
        t.reference.resize(LedgerTransaction::kReferenceWidth, ' ');
        t.amount = item.amount;
        t.status = item.status;
        AppendOptions options;
        options.update_control = [&](AccountBalance& balance) {
            // Ages are capped at 3, so an item five months old joins the three months and over
            // amount. The age is measured to 15.03.87 even when start_ledger is given another run
            // date.
            balance.aged_amount(std::min(age_in_months(item.date, "15.03.87"), 3)) += item.amount;
            balance.account_balance = round_money(balance.account_balance + item.amount);
        };
        const long record = append_transaction(files, 3, 2, item.account, t, true, options);
        if (item.status != ' ') {   // appended ordinary, then marked as cash book would
            // Read back from the file instead of reusing t, so that whatever the append stored in
            // the record, such as its chain link, survives the rewrite.
            LedgerTransaction marked = LedgerTransaction::decode(files.read(3, record));
            marked.status = item.status;
            files.write(3, record, marked.encode());
        }
        records.push_back(record);
    }
    return records;
}

RemittanceHeader remittance_header(const Workstation& ws) {
    return RemittanceHeader::decode(remittance_bytes(ws, kRemittanceHeaderRecord));
}
RemittanceRecord remittance_record(const Workstation& ws, long record) {
    return RemittanceRecord::decode(remittance_bytes(ws, record));
}

// Both the title line and the closing line are included. The result is empty if no title is
// printed.
std::vector<std::string> summary_block(const Workstation& ws) {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : ws.printer.lines()) {
        if (line.find("P O S T I N G   S U M M A R Y") != std::string::npos) inside = true;
        if (inside) out.push_back(trim_right(line));
        if (line.find("NOMINAL UPDATED") != std::string::npos) break;
    }
    return out;
}

// Items count at amount less paid, in their stored sign. A supplier owed 20.00 and paid 30.00 has
// items of 0, a balance of 10.00 and unallocated cash of 10.00, so all three figures come to 0.
void expect_account_agrees(const Workstation& ws, char ledger, int account) {
    const AccountBalance b = balance(ws, ledger == 'S' ? "CUSTCTRL" : "SUPPCTRL", account);
    const double aged = round_money(round_money(b.current_month) + round_money(b.one_month) +
                                    round_money(b.two_months) + round_money(b.three_months_plus));
    double items = 0;
    // Record number 0 ends the chain, so an account without items adds up to 0.
    for (long r = b.first_transaction; r != 0;) {
        const LedgerTransaction t = transaction(ws, ledger == 'S' ? "STRAN" : "PTRAN", r);
        items = round_money(items + t.amount - t.paid_or_balance);
        r = t.next;
    }
    const double less_unallocated = round_money(b.account_balance - b.unallocated_cash);
    EXPECT_LT(std::fabs(aged - items), 0.005) << "account " << account << " aged " << aged << " items " << items;
    EXPECT_LT(std::fabs(less_unallocated - items), 0.005)
        << "account " << account << " balance less unallocated " << less_unallocated << " items " << items;
}

}  // namespace daybook::testing
