// A company whose data drive is a folder of its own, on the real programs
// in a real terminal: ./daybook new with DAYBOOK_DRIVE_D=drive-D and drive
// D typed at data set-up (the script finds the company made there and says
// so), a customer imported, then ./daybook run, the sales ledger and ledger
// entry: the invoice is posted to the nominal ledger with the posting
// tables data set-up put on drive D, and daybook-check finds the books
// clean with the control account compared. A backup of it restored into a
// new folder brings the tables back in that folder's drive-D.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/road_company.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using namespace testing;

const std::string kSource = DAYBOOK_SOURCE_DIR;

void enter(TmuxSession& session, const std::string& text = "") {
    if (!text.empty()) session.type(text);
    session.key("Enter");
}

// The script with the programs of this build.
std::string daybook_script(const std::string& arguments) {
    return "DAYBOOK_BIN_DIR=" + shell_quote(std::string(DAYBOOK_BIN_DIR)) + " " + shell_quote(kSource + "/daybook") + " " +
           arguments;
}

const std::string kDriveD = "DAYBOOK_DRIVE_D=drive-D";

void make_company(const TempFolder& here) {
    std::filesystem::create_directory(here.file("drive-D"));
    TmuxSession session(here.path(), daybook_script("new books"), kDriveD);
    ASSERT_TRUE(session.wait_for("Enter The Data Drive Name - ")) << session.capture();
    enter(session, "D");
    ASSERT_TRUE(session.wait_for("Enter Line Number ( or 'E' to END )")) << session.capture();
    enter(session);
    enter(session, "OWN DRIVE LTD");
    enter(session, "8");
    enter(session, "3");
    enter(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    EXPECT_TRUE(contains(session.capture(), "COMPANY FILES CREATED FOR OWN DRIVE LTD ON DRIVE D")) << session.capture();
    EXPECT_TRUE(contains(session.capture(), "daybook: the company is made in books;")) << session.capture();
}

void post_an_invoice(const TempFolder& here) {
    TmuxSession session(here.path(), daybook_script("run books"),
                        kDriveD + " DAYBOOK_PRINTER=" + shell_quote(here.file("printer.txt")));
    ASSERT_TRUE(start_to_ledger_menu(session, 'S')) << session.capture();
    key_an_invoice_in_a_run(session);
    if (::testing::Test::HasFatalFailure()) return;
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    enter(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
}

TEST(OwnDataDriveRoad, ACompanyMadeOnADriveOfItsOwnPostsAndComesBackFromABackupWithItsTables) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder here;
    make_company(here);
    if (HasFatalFailure()) return;
    for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) {
        EXPECT_EQ(read_file(here.file("drive-D/") + table), read_file(kSource + "/install/" + table)) << table;
    }
    EXPECT_FALSE(std::filesystem::exists(here.file("books/STRAN"))) << "the data files are on drive D";
    here.write("customers.csv", "name,address_1,post_code\r\nABLE ENGINEERING LTD,UNIT 4 MILL LANE,HX1 2AB\r\n");
    const std::string in_here = "cd " + shell_quote(here.path()) + " && " + kDriveD + " ";
    const CommandResult import = run_command(in_here + built("daybook-import") + " customers customers.csv books 2>&1");
    ASSERT_EQ(import.status, 0) << import.out;

    post_an_invoice(here);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(contains(dump_record(here, "drive-D/STRAN", 2), "\"reference\":\"INV001\""));
    EXPECT_TRUE(contains(read_file(here.file("printer.txt")), "***** NOMINAL UPDATED *****"));
    const std::string clean =
        "daybook-check: clean: sales ledger 1 accounts in use, 1 transactions, 3 nominal postings; "
        "purchase ledger 0 accounts in use, 0 transactions, 0 nominal postings; "
        "VAT file not compared with the VAT accounts\n";
    const CommandResult check = run_command(in_here + built("daybook-check") + " books 2>&1");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, clean);

    // The backup holds drive D's folder, the tables with it.
    std::filesystem::create_directory(here.file("backups"));
    const CommandResult backup = run_command(in_here + built("daybook-backup") + " --to backups books 2>/dev/null");
    ASSERT_EQ(backup.status, 0) << backup.out;
    const std::string archive = backup.out.substr(0, backup.out.size() - 1);
    const CommandResult restored = run_command(in_here + built("daybook-restore") + " " + shell_quote(archive) + " copy");
    ASSERT_EQ(restored.status, 0) << restored.out;
    EXPECT_TRUE(contains(restored.out, clean)) << restored.out;
    for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) {
        EXPECT_EQ(read_file(here.file("copy/drive-D/") + table), read_file(kSource + "/install/" + table)) << table;
    }
}

}  // namespace
}  // namespace daybook
