// Open items and readers for cash book's tests.
#include "tests/posting/cash_book_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/dates.h"
#include "framework/money.h"
#include "store/file_access.h"
#include "store/record_bytes.h"
#include "store/transaction_chain.h"

namespace daybook::testing {

namespace {
Record remittance_bytes(const Workstation& ws, long record) {
    FileAccess files(ws.drives);
    files.open(1, "REMINFO", kTransactionRecordLength);
    return files.read(1, record);
}
}  // namespace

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
            balance.aged_amount(std::min(age_in_months(item.date, "15.03.87"), 3)) += item.amount;
            balance.account_balance = round_money(balance.account_balance + item.amount);
        };
        const long record = append_transaction(files, 3, 2, item.account, t, true, options);
        if (item.status != ' ') {   // appended ordinary, then marked as cash book would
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

void expect_account_agrees(const Workstation& ws, char ledger, int account) {
    const AccountBalance b = balance(ws, ledger == 'S' ? "CUSTCTRL" : "SUPPCTRL", account);
    const double aged = round_money(round_money(b.current_month) + round_money(b.one_month) +
                                    round_money(b.two_months) + round_money(b.three_months_plus));
    double items = 0;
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
