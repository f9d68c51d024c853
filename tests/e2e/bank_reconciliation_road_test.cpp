// The bank reconciliation on the real programs in a real terminal: the
// story's integrated company (tests/support/bank_story.h) with its bank
// statement imported by daybook-import; bank_reconciliation shows the
// figures and what is unmatched, refuses a match whose amounts differ,
// prints the statement, and goes back to the nominal menu it was chosen
// from.
#include <gtest/gtest.h>

#include "tests/support/bank_story.h"
#include "tests/support/road_company.h"
#include "tests/support/shell_command.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using namespace testing;

// Answers prompts by typing into a tmux session and waits for wording on the captured screen
// before going on. A call to enter with no text presses Enter alone, which takes what the prompt
// offers. The import runs as a separate process before the session opens, so it reaches the
// reconciliation only through the files in the workstation's folder. Printer output goes to a file
// in that folder, read once the session has ended.
void enter(TmuxSession& session, const std::string& text = "") {
    if (!text.empty()) session.type(text);
    session.key("Enter");
}

TEST(BankReconciliationRoad, ImportedReconciledByHandAndPrintedInARealTerminal) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Workstation ws;
    Company company(ws);
    make_bank_story(company, ws);
    ws.folder.write("statement.csv", std::string(kStoryCsv));
    const CommandResult imported =
        run_command(built("daybook-import") + " bank " + shell_quote(ws.folder.file("statement.csv")) + " " +
                    shell_quote(ws.folder.path()));
    // Fatal, because the figures and line numbers looked for below depend on the statement having
    // been imported.
    ASSERT_EQ(imported.status, 0) << imported.out;
    EXPECT_TRUE(contains(imported.out, "3 matches made automatically")) << imported.out;

    TmuxSession session(ws.folder.path(), built("daybook-run") + " --date 100326 --ledger S nommain",
                        "DAYBOOK_PRINTER=" + ws.folder.file("printer.txt"));
    ASSERT_TRUE(session.wait_for("NOMINAL LEDGER MENU")) << session.capture();
    // The choice is read off the menu on screen, so the test does not depend on where the option
    // stands.
    enter(session, menu_number(session.capture(), "BANK RECONCILIATION"));
    ASSERT_TRUE(session.wait_for("WHICH BANK ACCOUNT ?")) << session.capture();
    enter(session, "1");
    ASSERT_TRUE(session.wait_for("RECONCILE AS AT (DDMMYY) 100326")) << session.capture();
    enter(session);
    ASSERT_TRUE(session.wait_for("BANK RECONCILIATION - BANK A/C 1 AT 10.03.26")) << session.capture();
    const std::string screen = session.capture();
    EXPECT_TRUE(contains(screen, "DIFFERENCE              12.50 Cr       STATEMENT LINES IN NO BOOK      12.50 Cr"))
        << screen;
    EXPECT_TRUE(contains(screen, "  1 10.03.26 BANK CHARGES         12.50-  1 05.03.26 100232 BAKER &      180.80"))
        << screen;
    EXPECT_TRUE(contains(screen, "M MATCH  U UNMATCH  N NEXT  P PREVIOUS  S PRINT  E END     OPTION ?")) << screen;

    enter(session, "M");
    ASSERT_TRUE(session.wait_for("STATEMENT LINES (1,3 OR 1-3) ?")) << session.capture();
    enter(session, "1");
    ASSERT_TRUE(session.wait_for("BOOK ENTRIES (1,3 OR 1-3) ?")) << session.capture();
    enter(session, "2");
    ASSERT_TRUE(session.wait_for("THE AMOUNTS DIFFER BY 27.50 - NOT MATCHED")) << session.capture();

    enter(session, "S");
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    enter(session);
    ASSERT_TRUE(session.wait_for("RECONCILIATION STATEMENT PRINTED")) << session.capture();
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("WHICH BANK ACCOUNT ?")) << session.capture();
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("NOMINAL LEDGER MENU")) << session.capture();
    enter(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    const std::string printed = ws.folder.read("printer.txt");
    EXPECT_TRUE(contains(printed, "BALANCE PER BANK STATEMENT                                 252.50 Cr")) << printed;
    // The columns are debits, credits and balance: 680.80 Dr less 780.00 Cr leaves 99.20 Cr.
    EXPECT_TRUE(contains(printed, "BANK A/C 1                  680.80 Dr      780.00 Cr        99.20 Cr")) << printed;
}

}  // namespace
}  // namespace daybook
