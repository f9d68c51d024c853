// The account programs on the real binaries in a real terminal: from the
// file maintenance menu, create a customer, display it, and end the suite.
#include <gtest/gtest.h>

#include "core/text.h"
#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;

// Runs the real program in a tmux session to show that the menu, account creation and account
// display work together in a real terminal. The company's files are made first, then the session
// types its way from the menu through creating account 1 and displaying it to the end of the
// suite. The program runs in a process of its own, so a wait for the next question comes before
// the keys that answer it. A failed wait stops the test, since later keys would go to the wrong
// question, and prints the screen as it stood.
TEST(AccountsInARealTerminal, CreateThenDisplayACustomerFromTheMenu) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    NewCompany company;
    company.name = "TERMINAL TRADING";
    company.sales_accounts = 30;
    company.purchase_accounts = 30;
    create_company_files(Drives(folder.path()), std::string(testing::kTestStatusLine), company);

    // The date is given as day, month and year, 15.03.87, and the program starts directly at the
    // file maintenance menu LDG10 for the sales ledger.
    TmuxSession session(folder.path(), std::string(DAYBOOK_BIN_DIR) + "/daybook-run --date 150387 --ledger S LDG10");
    ASSERT_TRUE(session.wait_for("Which Option Do You Require ?")) << session.capture();
    ASSERT_TRUE(session.wait_for("Create   New Customer")) << session.capture();
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Account No?")) << session.capture();
    session.type("N");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SET UP CUSTOMER DETAILS FOR ACCOUNT NO. 1")) << session.capture();
    session.key("Enter");
    session.type("TERMINAL CUSTOMER");
    session.key("Enter");
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("The highest account No. in current use is 1")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Which Option Do You Require ?")) << session.capture();
    session.type("3");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("WHICH ACCOUNT DO YOU WANT TO SEE ?")) << session.capture();
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("DISPLAY CUSTOMER DETAILS FOR ACCOUNT NO.    1")) << session.capture();
    EXPECT_TRUE(session.wait_for("NAME      TERMINAL CUSTOMER")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Which Option Do You Require ?")) << session.capture();
    session.type("QQ");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0);

    // Read after the program has exited, so the name found is what it left on the disk. Stored
    // names are padded to 30 characters, hence fixed_text.
    const Drives drives(folder.path());
    FileAccess files(drives);
    files.open(1, "CUSTNA", kAccountRecordLength);
    EXPECT_EQ(AccountName::decode(files.read(1, 1)).account_name, fixed_text("TERMINAL CUSTOMER", 30));
}

}  // namespace
}  // namespace daybook
