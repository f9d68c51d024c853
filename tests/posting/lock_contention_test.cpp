// Two terminals on one company: an entry whose records another terminal
// holds waits for them, says so on the bottom row, and goes on when they
// are let go.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "store/file_access.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

TEST(LockContention, AnEntryWaitsForTheRecordAnotherTerminalHoldsAndSaysSo) {
    Workstation ws;
    Company company(ws);
    company.customer(1, "ABLE ENGINEERING LTD");
    company.supplier(1, "NORTHERN SUPPLIES");
    company.start('S');

    // The other terminal: holds the account's balance record for 400 ms.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(ready[0]);
        FileAccess files(ws.drives);
        files.open(1, "CUSTCTRL", kAccountRecordLength);
        files.lock_record(1, 1);
        (void)!::write(ready[1], "L", 1);
        ::usleep(400 * 1000);
        ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ::close(ready[0]);

    const auto start = std::chrono::steady_clock::now();
    ws.type("{Enter}{Enter}1{Enter}{Enter}W1{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}E{Enter}");
    EXPECT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    const auto waited = std::chrono::steady_clock::now() - start;
    int status = 0;
    ::waitpid(other, &status, 0);

    EXPECT_GE(waited, std::chrono::milliseconds(300)) << "the entry waited for the other terminal";
    const std::string& out = ws.terminal.output();
    const std::string notice = "\x1b[24;1H\x1b[K";
    const std::size_t shown = out.find(notice + "RECORD IN USE - PLEASE WAIT");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_NE(out.find(notice, shown + notice.size()), std::string::npos) << "the notice is cleared once the lock is had";
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 2) << "posted after the wait";
    EXPECT_EQ(account_balance(ws, 'S', 1).last_transaction, 2);
    EXPECT_EQ(printed_lines_with(ws, "W1").size(), 1u);
}

}  // namespace
}  // namespace daybook::testing
