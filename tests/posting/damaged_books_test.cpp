// Books already damaged are never posted to. Ledger entry refuses to add to
// an account whose chain is broken; every posting program, the cash book
// here, refuses a nominal summary whose control account has 16 bytes of its
// record flipped. Each is error 100 naming the damage as daybook-check
// names it, before anything is written.
#include <gtest/gtest.h>

#include <functional>

#include "platform/run_time_error.h"
#include "store/company_check.h"
#include "store/record_bytes.h"
#include "tests/support/company.h"
#include "tests/support/folder_states.h"

namespace daybook::testing {
namespace {

// Customer 1 with invoices in records 2 and 3, posted by ledger entry, so
// the nominal summary holds them too.
void make_books(Workstation& ws) {
    Company company(ws);
    company.customer(1, "ABLE ENGINEERING LTD");
    company.customer(2, "BAKER & SONS");
    company.start('S');
    ws.type("{Enter}"
            "{Enter}1{Enter}{Enter}D1{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}"
            "{Enter}1{Enter}{Enter}D2{Enter}57.50{Enter}7.50{Enter}{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    ASSERT_TRUE(check_company(ws.drives).clean());
}

void change_bytes(Workstation& ws, const std::string& file, std::size_t offset, const std::function<void(std::string&)>& change) {
    std::string bytes = ws.folder.read(file);
    std::string part = bytes.substr(offset);
    change(part);
    bytes.replace(offset, part.size(), part);
    ws.folder.write(file, bytes);
}

// The program run with its keys stops at error 100; its subject.
std::string refused(Workstation& ws, std::string_view program, const std::string& keys) {
    ws.type(keys);
    try {
        ws.run(program);
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kCorruptChain) << e.what();
        return e.subject();
    }
    ADD_FAILURE() << program << " went on over the damage";
    return "";
}

struct ChainDamage {
    const char* what;
    std::function<void(Workstation&)> damage;
    const char* subject;
};

TEST(DamagedBooks, LedgerEntryAddsNothingToAnAccountWhoseChainIsBroken) {
    const std::vector<ChainDamage> cases = {
        {"a first pointer of 9999",
         [](Workstation& ws) {
             change_bytes(ws, "CUSTCTRL", AccountBalance::kFirstTransaction.offset,
                          [](std::string& b) { put_le16(b, 0, 9999); });
         },
         "CUSTCTRL record 1: first link 9999 past the end (last used 3)"},
        {"a chain loop",
         [](Workstation& ws) {
             change_bytes(ws, "STRAN", 2 * kTransactionRecordLength + LedgerTransaction::kNext.offset,
                          [](std::string& b) { put_le16(b, 0, 2); });
         },
         "STRAN record 3: next link 2 loops back into the chain of account 1"},
        {"a next link past the records in use",
         [](Workstation& ws) {
             change_bytes(ws, "STRAN", 1 * kTransactionRecordLength + LedgerTransaction::kNext.offset,
                          [](std::string& b) { put_le16(b, 0, 3000); });
         },
         "STRAN record 2: next link 3000 past the end (last used 3)"},
    };
    for (const ChainDamage& c : cases) {
        Workstation ws;
        make_books(ws);
        c.damage(ws);
        const Snapshot before = snapshot(ws);
        EXPECT_EQ(refused(ws, "ledger_entry",
                          "{Enter}{Enter}1{Enter}{Enter}D3{Enter}23.00{Enter}3.00{Enter}{Enter}{Enter}{Enter}"),
                  c.subject)
            << c.what;
        EXPECT_EQ(snapshot(ws), before) << c.what << ": " << differing(snapshot(ws), before);
    }
}

// The debtors control account's record, 24 of SDBSUMM, with 16 bytes
// flipped from each offset that changes a balance or a link (flips that
// only reach the name or the mantissa of a zero change no figure, and are
// posted over as before).
TEST(DamagedBooks, TheCashBookRefusesADamagedNominalControlRecordAtItsStart) {
    Workstation ws;
    make_books(ws);
    const std::string books = ws.folder.read("SDBSUMM");
    constexpr std::size_t kControl = 23 * kNominalAccountRecordLength;
    const NominalAccount whole = NominalAccount::decode(books.substr(kControl, kNominalAccountRecordLength));
    int damaged = 0;
    for (std::size_t from = 0; from < kNominalAccountRecordLength - 16; ++from) {
        SCOPED_TRACE("16 bytes flipped from offset " + std::to_string(from));
        ws.folder.write("SDBSUMM", books);
        change_bytes(ws, "SDBSUMM", kControl + from, [](std::string& b) {
            for (std::size_t i = 0; i < 16; ++i) b[i] = static_cast<char>(b[i] ^ 0xFF);
        });
        const NominalAccount flipped = nominal_account(ws, "SDBSUMM", 24);
        if (flipped.balance_brought_forward == whole.balance_brought_forward &&
            flipped.current_balance == whole.current_balance && flipped.first_transaction == whole.first_transaction &&
            flipped.last_transaction == whole.last_transaction) {
            continue;
        }
        ++damaged;
        const Snapshot before = snapshot(ws);
        const std::string subject = refused(ws, "cash_book", "{Enter}");
        EXPECT_EQ(subject.substr(0, 19), "SDBSUMM record 24: ") << subject;
        EXPECT_EQ(snapshot(ws), before) << differing(snapshot(ws), before);
        EXPECT_FALSE(check_company(ws.drives).clean()) << "daybook-check names it too";
    }
    EXPECT_GE(damaged, 20) << "the windows that change a figure or a link";
}

}  // namespace
}  // namespace daybook::testing
