// The activity report and internal directory the menu offers, and a road
// through the menu to create an account and back to the ledger menu.
#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/run_time_error.h"
#include "tests/support/company.h"

namespace daybook {
namespace {

using testing::Workstation;

// Runs the activity report LDG17 and the directory LDG18 on a small company, then a whole road
// through the menu. The report is checked by the lines sent to the printer, the directory by the
// screen, and the road by the record and header it leaves.
class StandIns : public ::testing::Test {
protected:
    Workstation ws;
    testing::Company company{ws, 50, 50};
};

TEST_F(StandIns, TheActivityReportSaysWhatItListsAndPrintsIt) {
    AccountBalance b = AccountBalance::free(870301);
    // One amount of each sign: 12.5 prints with a blank after it and -40 with a trailing minus.
    b.turnover_this_month = 12.5;
    b.turnover_ytd = -40;
    company.customer(2, "ACTIVE LTD").balance(b);
    company.settings("9=Y").start('S');
    ws.type("X{Enter}Y{Enter}");
    EXPECT_EQ(ws.run("LDG17"), "LDG10");
    EXPECT_EQ(ws.screen.text(5, 28, 24), "CUSTOMER ACTIVITY REPORT");
    EXPECT_EQ(ws.screen.text(8, 10, 42), "THIS REPORT LISTS EVERY CUSTOMER IN USE WI");
    EXPECT_EQ(ws.screen.bells(), 2) << "X refused, then the bell of the end";
    std::string row;
    for (const std::string& line : ws.printer.lines())
        if (line.find("ACTIVE LTD") != std::string::npos) row = line;
    // Stops the test if the account was not printed, because substr from column 38 of an empty
    // string would throw.
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.substr(0, 4), "   2");
    EXPECT_EQ(row.substr(38, 8), "01.03.87");
    EXPECT_EQ(row.substr(49, 11), "     12.50 ");
    EXPECT_EQ(row.substr(63, 11), "     40.00-");
}

TEST_F(StandIns, TheActivityReportPrintsNothingOnN) {
    company.settings("9=Y").start('S');
    ws.type("N{Enter}");
    EXPECT_EQ(ws.run("LDG17"), "LDG10");
    EXPECT_EQ(ws.printer.bytes(), "");
}

TEST_F(StandIns, TheDirectoryShowsNumberNameContactAndTelephoneAScreenAtATime) {
    // A screen holds 12 accounts, in rows 10 to 21, so the thirteenth forces a second one.
    for (int n = 1; n <= 13; ++n) {
        company.customer(n, "FIRM " + std::to_string(n));
        AccountExtension e = AccountExtension::free();
        e.contact = fixed_text("CONTACT " + std::to_string(n), 25);
        company.account('S', n).extension(e);
    }
    company.settings("30=Y").start('S');
    EXPECT_THROW(ws.run("LDG18"), InputEnded);
    EXPECT_EQ(ws.screen.text(5, 26, 27), "INTERNAL CUSTOMER DIRECTORY");
    EXPECT_EQ(ws.screen.row(7), "ACCOUNT NO., NAME, CONTACT AND TELEPHONE OF EVERY CUSTOMER IN USE");
    EXPECT_EQ(ws.screen.text(10, 1, 11), "   1  FIRM ");
    EXPECT_EQ(ws.screen.text(10, 38, 9), "CONTACT 1");
    EXPECT_EQ(ws.screen.text(10, 64, 11), "0123 456789");
    EXPECT_EQ(ws.screen.text(21, 1, 4), "  12");
    EXPECT_EQ(ws.screen.text(23, 20, 44), "PRESS ENTER FOR THE NEXT SCREEN OR E TO END ");

    // The directory starts again at its first screen: one Enter brings the second, and the other
    // ends the program, as no account is left.
    ws.type("{Enter}{Enter}");
    EXPECT_EQ(ws.run("LDG18"), "LDG10");
    EXPECT_EQ(ws.screen.text(10, 1, 4), "  13");
    // Row 11 held account 2 on the first screen, so an empty row shows that the old list was
    // cleared.
    EXPECT_EQ(ws.screen.row(11), "");
}

TEST_F(StandIns, ARoadThroughTheMenuCreatesAnAccountAndReturnsToTheLedgerMenu) {
    company.start('S');
    // In order: 1 chooses creation, N takes the next number, 1 opens the name line, and the three
    // E's end the account, the creation program and the menu.
    ws.type("1{Enter}N{Enter}1{Enter}ROAD LTD{Enter}E{Enter}E{Enter}E{Enter}");
    EXPECT_TRUE(ws.run_until("LDG10", "LDGMAIN"));
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
    EXPECT_EQ(testing::account_name(ws, 'S', 1).account_name, fixed_text("ROAD LTD", 30));
    EXPECT_EQ(testing::ledger_header(ws, 'S').highest_account, 1);
}

}  // namespace
}  // namespace daybook
