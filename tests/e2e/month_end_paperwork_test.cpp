// The month-end paperwork on the real programs in a real terminal: start-up,
// the sales ledger, the aged debtors report and then the statements from the
// ledger menu, back at the menu after each; the printed pages read from the
// printer file.
#include <gtest/gtest.h>

#include <cctype>

#include "store/account_records.h"
#include "store/file_access.h"
#include "store/transaction_chain.h"
#include "store/transaction_records.h"
#include "tests/support/road_company.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;

// The road company with its customer owing 115.00 from an invoice of
// 01.03.87, over a credit limit of 100.00.
void install_company(const TempFolder& folder) {
    testing::install_road_company(folder);
    const Drives drives(folder.path());
    FileAccess files(drives);
    files.open(2, "C:CUSTCTRL", kAccountRecordLength);
    files.open(3, "C:STRAN", kTransactionRecordLength);
    // Record 1 is read, changed and written back whole, so the customer's other balance fields
    // stay as installed. The limit of 100 lies below the 115 invoice, and that is what puts the
    // '*' on the aged debtors line.
    AccountBalance balance = AccountBalance::decode(files.read(2, 1));
    balance.credit_limit = 100;
    files.write(2, 1, balance.encode());
    files.close_all();
    // The date is year, month, day: 870301 is printed as 01.03.87 on the statement.
    testing::add_road_invoice(folder, 1, "INV001", 115, 870301);
}

TEST(MonthEndPaperwork, AgedDebtorsAndStatementsFromTheLedgerMenu) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder);

    // DAYBOOK_PRINTER sends the printed pages to a file in the company's own folder, which is read
    // once the programs have ended and the pages are complete.
    TmuxSession session(folder.path(), testing::built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(testing::start_to_ledger_menu(session, 'S')) << session.capture();
    ASSERT_TRUE(session.wait_for("AGED DEBTORS/CREDITORS REPORT")) << session.capture();
    // Both option numbers are read off the menu now on screen, so the test does not depend on how
    // the menu is numbered. An empty number is stopped by the assertions below before it can be
    // typed.
    const std::string aged = testing::menu_number(session.capture(), "AGED DEBTORS/CREDITORS REPORT");
    const std::string statements = testing::menu_number(session.capture(), "STATEMENTS AND LEDGER COPIES");
    ASSERT_FALSE(aged.empty()) << session.capture();
    ASSERT_FALSE(statements.empty()) << session.capture();

    session.type(aged);
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("AGED DEBTORS - REPORT FORMAT SELECTION")) << session.capture();
    ASSERT_TRUE(session.wait_for("Do you want TELEPHONE numbers printed")) << session.capture();
    session.type("N");
    session.key("Enter");
    session.key("Enter");   // every category
    session.key("Enter");   // no minimum
    ASSERT_TRUE(session.wait_for("O.K. To Continue (Y/N) ?")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Press any key to continue...")) << session.capture();
    session.key("Enter");

    // The menu has to be back before the next number is typed, or the keys would go to the report
    // program.
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type(statements);
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("LOAD THE STATEMENT STATIONERY THEN PRESS ANY KEY TO CONTINUE")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("DO YOU WANT TO PRINT A SAMPLE STATEMENT ?")) << session.capture();
    // This question takes the single key, with no Enter after it; an Enter sent here would answer
    // the narratives question that follows.
    session.type("N");
    ASSERT_TRUE(session.wait_for("ARE NARRATIVES REQUIRED ON THE STATEMENTS (Y/N)")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Start account  :")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("ABLE ENGINEERING LTD")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("3  Ledger Copies")) << session.capture();
    session.type("2");
    session.key("Enter");
    session.key("Enter");   // one copy
    ASSERT_TRUE(session.wait_for("Is it OK to continue (Y/N) ?")) << session.capture();
    // Nothing is waited for between this Enter and the E below. The E stays in the terminal's
    // input while the statements print, until the start account is asked for again.
    session.key("Enter");
    session.type("E");   // at the start account again, once the run is printed
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    const std::string printed = folder.read("printer.txt");
    EXPECT_NE(printed.find("AGED DEBTORS REPORT"), std::string::npos) << printed;
    // The '*' after account 1 marks 115.00 owed against a limit of 100.00. The name loses its last
    // letter to the column width, and the same 115.00 stands in two columns with the rest zero
    // because the one invoice is the whole debt.
    EXPECT_NE(printed.find("   1*ABLE ENGINEERING LT     115.00     115.00       0.00       0.00       0.00 "),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("N.B.  '*' indicates that the credit limit has been exceeded."), std::string::npos);
    EXPECT_NE(printed.find("01.03.87  Invoice  INV001           115.00                  115.00"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("PLEASE ENTER YOUR ALLOCATION & RETURN ONE COPY WITH YOUR REMITTANCE."), std::string::npos);
}

}  // namespace
}  // namespace daybook
