// Two terminals on one company: an item on cash book's allocation screen is
// changed by another terminal (paid there, or moved by a month-end) before
// the allocation is written back. The write-back finds the item is not the
// one listed, writes nothing and says so, instead of paying whatever record
// now stands at that number.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "store/file_access.h"
#include "tests/posting/cash_book_fixture.h"

namespace daybook::testing {
namespace {

// The other terminal: takes the item's record lock, lets the test go on,
// and while the cash book lists the item and waits for the lock, rewrites
// the record as `changed`; the lock goes when it ends.
pid_t change_item_on_another_terminal(Workstation& ws, long record, const LedgerTransaction& changed) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(ready[0]);
        FileAccess files(ws.drives);
        files.open(1, "STRAN", kTransactionRecordLength);
        files.lock_record(1, record);
        (void)!::write(ready[1], "L", 1);
        ::usleep(400 * 1000);
        files.write(1, record, changed.encode());
        files.unlock_record(1, record);
        files.close(1);
        ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    (void)!::read(ready[0], &got, 1);
    ::close(ready[0]);
    return other;
}

TEST(CashBookItemsChanged, AnItemPaidOnAnotherTerminalMeanwhileIsNotPaidTwice) {
    Workstation ws;
    make_company(ws, {{1, "ABLE ENGINEERING LTD"}, {2, "BAKER & SONS"}}, {{1, "NORTHERN SUPPLIES"}});
    const std::vector<long> r = add_items(ws, 'S', {{1, "15.03.87", kInvoiceType, "INV1", 60.00}});
    start_ledger(ws, 'S');

    // The other terminal settles INV1 in full while it is on this screen;
    // in a month-end's place the record would hold another account's item.
    LedgerTransaction paid = transaction(ws, "STRAN", r[0]);
    paid.paid_or_balance = 60.00;
    paid.status = 'P';
    const pid_t other = change_item_on_another_terminal(ws, r[0], paid);
    ASSERT_GT(other, 0);
    const AccountBalance before = balance(ws, "CUSTCTRL", 1);

    ws.type(std::string(kStartOnFirstBank) +
            "{Enter}CHQ1{Enter}1{Enter}60.00{Enter}{Enter}{Enter}*{Enter}E{Enter}" + "X" + "E{Enter}");
    EXPECT_EQ(ws.run("cash_book"), "LDGMAIN");
    int status = 0;
    ::waitpid(other, &status, 0);

    EXPECT_NE(ws.terminal.output().find("ITEMS CHANGED ON ANOTHER TERMINAL - ENTRY NOT POSTED"), std::string::npos);
    EXPECT_EQ(transaction(ws, "STRAN", r[0]).paid_or_balance, 60.00) << "paid once, by the other terminal";
    const AccountBalance after = balance(ws, "CUSTCTRL", 1);
    EXPECT_EQ(after.account_balance, before.account_balance) << "the receipt was not posted";
    EXPECT_EQ(after.current_month, before.current_month);
    EXPECT_TRUE(printed_lines_with(ws, "CHQ1").empty()) << "an entry not posted is not listed";
}

}  // namespace
}  // namespace daybook::testing
