// Backups on the real programs in a real terminal: an invoice keyed in
// ledger entry, then "BACK UP THE BOOKS" on start-up's configuration menu
// into the folder set with daybook-config; the archive restored with
// daybook-restore into a new folder, and the suite started there, where
// validation finds the invoice's 115.00 on the ledger and the totals
// balancing. And daybook-backup taken while a terminal is in the middle of
// a ledger entry run: the restore completes that run at once, and the
// terminal carries on.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/road_company.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using namespace testing;

// With no text this presses Enter alone, which accepts an offered answer or passes a notice.
void enter(TmuxSession& session, const std::string& text = "") {
    if (!text.empty()) session.type(text);
    session.key("Enter");
}

// Leaves the books closed: the first E ends the entry run, the second leaves from the ledger menu,
// and the wait for the exit makes sure the program is gone before the caller goes on to the
// backup.
void key_an_invoice(const TempFolder& folder) {
    TmuxSession session(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(start_to_ledger_menu(session, 'S')) << session.capture();
    key_an_invoice_in_a_run(session);
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    enter(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
}

// "C" at the run date, "B" at the configuration menu: the archive's name
// as the screen shows it.
std::string back_up_the_books(const TempFolder& folder) {
    TmuxSession session(folder.path(), built("startup_config"));
    // The checks here are EXPECT and not ASSERT, because a fatal assertion can stand only in a
    // function returning void, and this one returns the name.
    EXPECT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE")) << session.capture();
    session.key("Enter");
    EXPECT_TRUE(session.wait_for("Run Date")) << session.capture();
    enter(session, "C");
    EXPECT_TRUE(session.wait_for("( or 'B' to BACK UP THE BOOKS )")) << session.capture();
    enter(session, "B");
    EXPECT_TRUE(session.wait_for("THE BOOKS ARE BACKED UP, READ BACK AND CHECKED, IN")) << session.capture();
    // The screen is kept before the next key is pressed, since that key brings the menu back in
    // place of the message.
    const std::string screen = session.capture();
    const std::size_t at = screen.find("ROAD-TEST-LTD-");
    // The name runs from the company's part to the end of its screen line. If it is not found the
    // result is empty, and the caller's check of the ending fails.
    const std::string archive = at == std::string::npos ? "" : screen.substr(at, screen.find('\n', at) - at);
    EXPECT_TRUE(contains(screen, "Press any key to continue")) << screen;
    session.key("Enter");
    EXPECT_TRUE(session.wait_for("Enter Line Number ( or 'E' to END )")) << session.capture();
    enter(session, "E");
    EXPECT_TRUE(session.wait_for("Run Date")) << session.capture();
    enter(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    // Cuts the blanks behind the name. For an empty name find_last_not_of gives npos, and npos + 1
    // is 0, so the result stays empty.
    return archive.substr(0, archive.find_last_not_of(' ') + 1);
}

TEST(BackupRoad, BackedUpFromTheConfigurationMenuRestoredAndValidatedOnTheRestoredCopy) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    TempFolder backups;
    TempFolder restores;
    install_road_company(folder);
    key_an_invoice(folder);
    // The backup folder has to be set before the menu is used, as the archive is looked for there
    // afterwards.
    ASSERT_EQ(run_command(built("daybook-config") + " " + shell_quote(folder.path()) + " backup-folder=" +
                          shell_quote(backups.path()))
                  .status,
              0);

    const std::string archive = back_up_the_books(folder);
    // Stops on an empty name before the next check, which would otherwise ask about a path without
    // a file name.
    ASSERT_TRUE(archive.ends_with(".tar.gz")) << archive;
    ASSERT_TRUE(std::filesystem::exists(backups.file(archive))) << archive;

    // Only a path inside the temporary folder: the restore is given a folder that does not exist
    // yet.
    const std::string copy = restores.file("copy");
    const CommandResult restored = run_command(built("daybook-restore") + " " + shell_quote(backups.file(archive)) + " " +
                                               shell_quote(copy));
    ASSERT_EQ(restored.status, 0) << restored.out;
    // The restore reports a check of its own on the copy; one account and one transaction are the
    // customer and the invoice keyed above.
    EXPECT_TRUE(contains(restored.out, "daybook-check: clean: sales ledger 1 accounts in use, 1 transactions")) << restored.out;

    TmuxSession session(copy, built("startup_config"), "DAYBOOK_PRINTER=" + restores.file("printer.txt"));
    ASSERT_TRUE(start_to_ledger_menu(session, 'S')) << session.capture();
    EXPECT_TRUE(contains(session.capture(), "ROAD TEST LTD")) << session.capture();
    // The option's number is taken from the menu on the screen, so the test does not depend on its
    // place in the list.
    enter(session, menu_number(session.capture(), "ACCOUNTS VALIDATION"));
    ASSERT_TRUE(session.wait_for("O.K. to Continue ( Y/N )")) << session.capture();
    session.type("Y");
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    enter(session);
    ASSERT_TRUE(session.wait_for("ACCOUNTS VALIDATION: TOTALS BALANCE")) << session.capture();
    enter(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    // The restored ledger's total is the invoice's.
    const std::string printed = read_file(restores.file("printer.txt"));
    EXPECT_TRUE(contains(printed, "T O T A L S     115.00")) << printed;
    EXPECT_TRUE(contains(printed, "***   TOTALS BALANCE   ***")) << printed;
}

// The invoice is keyed but the run is not ended, so the backup meets it half way. The copy must
// then hold the finished run, while the live books are left for the terminal to finish.
TEST(BackupRoad, ABackupTakenWhileATerminalIsInAPostingRunRestoresWithThatRunCompleted) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    TempFolder backups;
    TempFolder restores;
    install_road_company(folder);
    TmuxSession terminal(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(start_to_ledger_menu(terminal, 'S')) << terminal.capture();
    key_an_invoice_in_a_run(terminal);

    // The error output is dropped so that what is captured is the archive's path and its newline,
    // which is cut off below. It is a full path, unlike the bare name read from the screen in the
    // other test.
    const CommandResult backup = run_command(built("daybook-backup") + " --to " + shell_quote(backups.path()) + " " +
                                             shell_quote(folder.path()) + " 2>/dev/null");
    ASSERT_EQ(backup.status, 0);
    const std::string archive = backup.out.substr(0, backup.out.size() - 1);
    const std::string copy = restores.file("copy");
    // The restore needs a printer file here, because completing the open run prints its summary.
    const CommandResult restored = run_command("DAYBOOK_PRINTER=" + shell_quote(restores.file("printer.txt")) + " " +
                                               built("daybook-restore") + " " + shell_quote(archive) + " " + shell_quote(copy));
    EXPECT_EQ(restored.status, 0) << restored.out;
    EXPECT_TRUE(contains(restored.out, "daybook-restore: sales ledger: 1 posting run of 15.03.87 completed, the summary "
                                       "printed (the backup was taken while it was open)"))
        << restored.out;
    EXPECT_TRUE(contains(restored.out, "daybook-check: clean: sales ledger 1 accounts in use, 1 transactions")) << restored.out;
    EXPECT_TRUE(contains(read_file(restores.file("printer.txt")), "RECOVERED RUN OF 15.03.87 - POSTED ON RESTART"));

    // The terminal carries on and ends its run as ever.
    enter(terminal, "E");
    ASSERT_TRUE(terminal.wait_for("SALES LEDGER MENU")) << terminal.capture();
    enter(terminal, "E");
    EXPECT_EQ(terminal.wait_for_exit(), 0) << terminal.capture();
    // The live books are checked after the terminal has ended its run and left, when no posting is
    // open any more.
    const CommandResult live = run_command(built("daybook-check") + " " + shell_quote(folder.path()));
    EXPECT_EQ(live.status, 0) << live.out;
}

}  // namespace
}  // namespace daybook
