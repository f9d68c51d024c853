// The suite starting in a real terminal: a new installation typed through
// data set-up, start-up to the ledger menu for each ledger, and the
// demonstration started by ./daybook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;

// Runs the built programs and the daybook script against temporary folders and checks screens,
// exit statuses and files. Tests that need a real screen go through tmux, waiting for each prompt
// before typing, and are skipped where tmux is absent; the others pipe their keys in through a
// shell and read the redirected output. Where a test starts from an installation, install comes
// first, data set-up then makes the company's files, and only after that can a ledger be started
// on the folder.
const std::string kBin = DAYBOOK_BIN_DIR;
const std::string kSource = DAYBOOK_SOURCE_DIR;

// Lays down what data set-up needs to find, but no company files. cp fails if any of the four
// cannot be copied. The ASSERT leaves this helper alone, so a caller goes on after a failure.
void install(const TempFolder& folder) {
    const std::string command = "cp " + kSource + "/install/STATUS " + kSource + "/install/PRINTERS.DRV " + kSource +
                                "/install/SDBSUMM.TAB " + kSource + "/install/PDBSUMM.TAB " + folder.path();
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// Empty text presses Enter alone.
void type_line(TmuxSession& session, const std::string& text) {
    if (!text.empty()) session.type(text);
    session.key("Enter");
}

// Needs a folder where data set-up has already made NEW COMPANY LTD, as the name is looked for on
// the menu. Each call is a complete start and finish in a new session, so one folder can be taken
// through both ledgers in turn. The date typed as 150387 must come back as 15.03.87.
void start_ledger(const TempFolder& folder, const std::string& ledger, const std::string& menu_title) {
    TmuxSession session(folder.path(), kBin + "/startup_config");
    ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE")) << session.capture();
    // Any key will do here, so no Enter follows; an extra one would be left over for the run date
    // prompt.
    session.type("x");
    ASSERT_TRUE(session.wait_for("Run Date")) << session.capture();
    type_line(session, "150387");
    ASSERT_TRUE(session.wait_for("WHICH SYSTEM DO YOU WANT TO USE (S/P) ?")) << session.capture();
    type_line(session, ledger);
    ASSERT_TRUE(session.wait_for(menu_title)) << session.capture();
    EXPECT_NE(session.capture().find("NEW COMPANY LTD"), std::string::npos) << session.capture();
    EXPECT_NE(session.capture().find("DATE 15.03.87"), std::string::npos);
    EXPECT_NE(session.capture().find("CHANGE RUN DATE OR LEDGER"), std::string::npos);
    type_line(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
}

TEST(SuiteStart, NewInstallationThroughDataSetUpToBothLedgerMenus) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install(folder);
    {
        TmuxSession session(folder.path(), kBin + "/data_setup");
        ASSERT_TRUE(session.wait_for("Enter The Data Drive Name - ")) << session.capture();
        ASSERT_TRUE(session.wait_for("╔")) << session.capture();
        type_line(session, "C");
        ASSERT_TRUE(session.wait_for("Enter Line Number ( or 'E' to END )")) << session.capture();
        session.key("Enter");
        type_line(session, "NEW COMPANY LTD");
        for (int line = 2; line <= 7; ++line) {
            session.key("Enter");
            session.key("Enter");
        }
        session.key("Enter");
        type_line(session, "25");
        session.key("Enter");
        type_line(session, "15");
        type_line(session, "E");
        EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    }
    EXPECT_EQ(folder.read("CUSTNA").size(), 25u * 128u);
    EXPECT_EQ(folder.read("SUPPNA").size(), 15u * 128u);
    start_ledger(folder, "S", "SALES LEDGER MENU");
    start_ledger(folder, "P", "PURCHASE LEDGER MENU");
}

TEST(SuiteStart, DaybookAloneStartsTheDemoWithTheNoticeThenTheRunDateScreen) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    const std::string demo = folder.path() + "/demo";
    TmuxSession session(folder.path(), kSource + "/daybook",
                        "DAYBOOK_BIN_DIR=" + kBin + " DAYBOOK_DEMO_DIR=" + demo);
    // A longer wait than elsewhere, since the script has the demonstration company to make before
    // the first screen.
    ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE", std::chrono::seconds(20))) << session.capture();
    EXPECT_NE(session.capture().find("without warranty"), std::string::npos) << session.capture();
    session.type("x");
    ASSERT_TRUE(session.wait_for("Run Date")) << session.capture();
    EXPECT_NE(session.capture().find("ACCOUNTING SYSTEM  v3.25"), std::string::npos) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    // The demonstration company was made by data set-up.
    EXPECT_EQ(std::system(("test -f " + demo + "/NAME").c_str()), 0);
    // The posting tables must reach the demonstration folder too, not just the files data set-up
    // makes.
    EXPECT_EQ(std::system(("test -f " + demo + "/PDBSUMM.TAB").c_str()), 0);
}

// What ./daybook new says when data set-up has made the company starts a
// line of its own, below the last row data set-up wrote.
TEST(SuiteStart, DaybookNewTellsHowToStartTheCompanyOnALineOfItsOwn) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    const std::string books = folder.path() + "/books";
    TmuxSession session(folder.path(), kSource + "/daybook new " + books, "DAYBOOK_BIN_DIR=" + kBin);
    ASSERT_TRUE(session.wait_for("Enter The Data Drive Name - ", std::chrono::seconds(20))) << session.capture();
    ASSERT_TRUE(session.wait_for("╔")) << session.capture();
    type_line(session, "C");
    ASSERT_TRUE(session.wait_for("Enter Line Number ( or 'E' to END )")) << session.capture();
    session.key("Enter");
    type_line(session, "NEW COMPANY LTD");
    // Ends after the name alone, leaving the other lines at the values offered.
    type_line(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    const std::string screen = session.capture();
    // The newlines on both sides are part of the check: the message must start in the first column
    // with nothing after it. The next check has just the leading one, because more text follows
    // the folder's name.
    EXPECT_NE(screen.find("\nSTART THE SUITE ON IT: startup_config IN THIS FOLDER, OR ./daybook run FOLDER\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("\ndaybook: the company is made in " + books), std::string::npos) << screen;
}

TEST(SuiteStart, DaybookNewRefusesAFolderThatHoldsACompany) {
    TempFolder folder;
    // The presence of NAME is what marks a company here; its contents are no real record, which
    // lets the later check show that it was left untouched.
    folder.write("NAME", "KEEP ME");
    const std::string command = "DAYBOOK_BIN_DIR=" + kBin + " " + kSource + "/daybook new " + folder.path() +
                                " < /dev/null > /dev/null 2> " + folder.path() + "/err.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_NE(folder.read("err.txt").find("already holds a company"), std::string::npos) << folder.read("err.txt");
    EXPECT_EQ(folder.read("NAME"), "KEEP ME");
    EXPECT_FALSE(folder.exists("STATUS"));   // nothing was installed over it
}

// A folder whose data set-up was stopped before it made the company's
// files is refused with what to do, not started into a run-time error.
// A company whose drive has a folder of its own starts when the drive is
// named as a folder from where the command is typed, as for a restored copy.
TEST(SuiteStart, DaybookRunRefusesAnInstallationWithNoCompanyYet) {
    TempFolder folder;
    install(folder);
    const std::filesystem::path path(folder.path());
    // The folder is split so that the script can be run from the parent with a bare folder name,
    // as a user would type it.
    const std::string parent = path.parent_path().string(), company = path.filename().string();
    // Past the notice, Enter for today's date, then the sales ledger.
    const auto daybook_run = [&](const std::string& environment) {
        // printf turns each \r into the Enter key. The output files are opened afresh on each run,
        // so err.txt and out.txt hold the latest run alone.
        const std::string command = "cd " + parent + " && printf 'x\\r\\rS\\r' | " + environment +
                                    " DAYBOOK_BIN_DIR=" + kBin + " " + kSource + "/daybook run " + company + " > " +
                                    company + "/out.txt 2> " + company + "/err.txt";
        return WEXITSTATUS(std::system(command.c_str()));
    };
    EXPECT_EQ(daybook_run(""), 1);
    // Compared whole, so any further line on the error output, such as a run-time error, would
    // fail the test.
    EXPECT_EQ(folder.read("err.txt"), "daybook: " + company +
                                          " holds no company yet (data set-up has not made its files); make it with " +
                                          kSource + "/daybook new " + company + "\n");

    // Set-up runs inside the company folder, so drive-C is relative to that. The later run starts
    // from the parent and has to name the same folder as the company's name followed by /drive-C.
    const std::string setup = "cd " + folder.path() + " && mkdir drive-C && printf 'C\\r\\rRUN LTD\\rE\\r' | "
                              "DAYBOOK_DRIVE_C=drive-C " + kBin + "/data_setup > /dev/null";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    ASSERT_TRUE(folder.exists("drive-C/NAME"));
    EXPECT_EQ(daybook_run(""), 1);   // drive C is not the installation folder here
    // Start-up reads the company's name from drive C's folder (and ends when
    // its keys run out).
    daybook_run("DAYBOOK_DRIVE_C=" + company + "/drive-C");
    EXPECT_EQ(folder.read("err.txt").find("holds no company"), std::string::npos) << folder.read("err.txt");
    EXPECT_EQ(folder.read("err.txt").find("File not found"), std::string::npos) << folder.read("err.txt");
    EXPECT_NE(folder.read("out.txt").find("SALES LEDGER MENU"), std::string::npos) << folder.read("out.txt");
    EXPECT_NE(folder.read("out.txt").find("RUN LTD"), std::string::npos) << folder.read("out.txt");
}

TEST(SuiteStart, DaybookRunStartsAProgramWithTheCommonAreaFilled) {
    TempFolder folder;
    install(folder);
    const std::string setup = "cd " + folder.path() + " && printf 'C\\r\\rRUN LTD\\rE\\r' | " + kBin +
                              "/data_setup > /dev/null";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    // The date and ledger come from the command line, so the menu appears without the start-up
    // screens and a single E is enough to leave. A pipeline's status is that of its last command,
    // so the check below sees daybook-run's result and not printf's.
    const std::string run = "cd " + folder.path() + " && printf 'E\\r' | " + kBin +
                            "/daybook-run --date 150387 --ledger P LDGMAIN > screen.txt 2> err.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 0) << folder.read("err.txt");
    EXPECT_NE(folder.read("screen.txt").find("PURCHASE LEDGER MENU"), std::string::npos);
    EXPECT_NE(folder.read("screen.txt").find("RUN LTD"), std::string::npos);

    struct Refused { const char* arguments; const char* message; };
    // The type is spelled out on the first entry because the compiler takes the list's type from
    // it; the plain braces after it could not supply one. The first case is 31 February, well
    // formed but no real date, and the last leaves out both the ledger and the program.
    for (const Refused& r : {Refused{"--date 310287 --ledger S LDGMAIN", "not a run date"},
                             {"--date 150387 --ledger X LDGMAIN", "the ledger must be S (sales) or P (purchase)"},
                             {"--date 150387 --ledger S NOSUCH", "no program called \"NOSUCH\""},
                             {"--date 150387", "usage: daybook-run"}}) {
        const std::string bad = "cd " + folder.path() + " && " + kBin + "/daybook-run " + r.arguments +
                                " < /dev/null > /dev/null 2> err.txt";
        // Bad arguments end with 64, distinct from the 1 that the script gives for a folder it
        // refuses.
        EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 64) << r.arguments;
        EXPECT_NE(folder.read("err.txt").find(r.message), std::string::npos) << folder.read("err.txt");
    }
}

}  // namespace
}  // namespace daybook
