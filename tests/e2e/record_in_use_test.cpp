// Two terminals on one company, on the real programs: while another
// terminal holds a customer's balance record, ledger entry's invoice to
// that customer waits with "RECORD IN USE - PLEASE WAIT" on the bottom row,
// and is posted once the record is let go.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/status_file.h"
#include "store/transaction_records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/road_company.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;
using namespace testing;

TEST(RecordInUse, AnInvoiceWaitsForTheOtherTerminalAndIsPostedWhenItLetsGo) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    RoadCompany company;
    company.name = "TWO TERMINALS LTD";
    install_road_company(folder, company);

    // The other terminal holds account 1's balance record until told to stop.
    int held[2], release[2];
    // Two one-way pipes keep the processes in step: the child says on held that it has the lock,
    // and the parent says on release that it may go.
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    // The fork comes before the terminal session is made, so the child has no copy of it. The
    // child leaves by _exit, which runs no destructors: the temporary folder and the test's other
    // objects stay the parent's to clean up.
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(held[0]);
        ::close(release[1]);
        Drives drives(folder.path());
        FileAccess files(drives);
        files.open(1, "C:CUSTCTRL", kAccountRecordLength);
        // No call unlocks the record. It is let go when the child process ends, after the read on
        // release returns.
        files.lock_record(1, 1);
        (void)!::write(held[1], "L", 1);
        char go = 0;
        (void)!::read(release[0], &go, 1);
        ::_exit(0);
    }
    ::close(held[1]);
    ::close(release[0]);
    char got = 0;
    // Waiting for the byte makes sure that the record is held before the programs start. The
    // parent has closed its own held[1], so if the child died early this read would return 0 and
    // fail the test instead of blocking.
    ASSERT_EQ(::read(held[0], &got, 1), 1);

    TmuxSession session(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(testing::start_to_ledger_menu(session, 'S')) << session.capture();
    ASSERT_TRUE(session.wait_for(" 1  INVOICE/CREDIT NOTE LEDGER ENTRY")) << session.capture();
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES INVOICE/CREDIT NOTE - LEDGER ENTRY")) << session.capture();
    session.key("Enter");
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("ABLE ENGINEERING LTD")) << session.capture();
    session.key("Enter");
    session.type("INV001");
    session.key("Enter");
    session.type("115.00");
    session.key("Enter");
    session.type("15.00");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALE VALUE      100.00")) << session.capture();
    session.key("Enter");
    session.key("Enter");
    session.key("Enter");
    // The account was found and the figures were taken while the record was held; the wait comes
    // at the posting, after the entry is confirmed.
    ASSERT_TRUE(session.wait_for("RECORD IN USE - PLEASE WAIT")) << session.capture();
    {
        // The loop keeps the last row it reads, up to the 24th, which is the bottom of the screen.
        // The message is 27 characters long, so comparing that many ignores what may follow it on
        // the row.
        std::istringstream rows(session.capture());
        std::string row, last;
        for (int n = 1; n <= 24 && std::getline(rows, row); ++n) last = row;
        EXPECT_EQ(last.substr(0, 27), "RECORD IN USE - PLEASE WAIT") << "on the bottom row";
    }

    (void)!::write(release[1], "G", 1);
    // Once the child is reaped the lock is gone. The screen then gets up to 100 looks, 50 ms
    // apart, about five seconds, to drop the message.
    int status = 0;
    ::waitpid(other, &status, 0);
    // Posted: the daybook line is printed and the next entry's date is asked.
    for (int tries = 0; tries < 100 && session.capture().find("RECORD IN USE") != std::string::npos; ++tries) {
        ::usleep(50 * 1000);
    }
    EXPECT_EQ(session.capture().find("RECORD IN USE"), std::string::npos) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    Drives drives(folder.path());
    FileAccess files(drives);
    files.open(1, "C:STRAN", kTransactionRecordLength);
    // Record 1 of STRAN is the ledger's control record, so the first invoice goes into record 2.
    EXPECT_EQ(LedgerControl::decode(files.read(1, kLedgerControlRecord)).last_record_used, 2);
    EXPECT_EQ(LedgerTransaction::decode(files.read(1, 2)).reference, "INV001");
}

}  // namespace
}  // namespace daybook
