// The file maintenance menu: its entries per ledger and switches, and the
// program each choice chains to.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/company.h"

namespace daybook {
namespace {

using testing::Workstation;

// Runs the file maintenance menu LDG10 with scripted keys and checks both the entries it draws and
// the program name it hands back. choose() types the keys, runs the menu until it chains on and
// insists that no key is left over. company.start() has to come before each run, because the menu
// ends at once without the start marker. The last test swaps the keyboard for one that fails, to
// see how a run-time error is reported and passed on.
class MaintenanceMenu : public ::testing::Test {
protected:
    // Returns the name of the program to run next, which is empty when the suite ends. A key left
    // over would mean that the menu accepted an earlier answer than the test intended.
    std::string choose(std::string_view keys) {
        ws.type(keys);
        std::string next = ws.run("LDG10");
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        return next;
    }
    Workstation ws;
    testing::Company company{ws, 20, 20};
};

TEST_F(MaintenanceMenu, ListsTheCustomerProgramsNumberedInBoldWithEndBelow) {
    company.start('S');
    EXPECT_EQ(choose("1{Enter}"), "LDG11");
    EXPECT_EQ(ws.screen.text(5, 27, 25), "CUSTOMER FILE MAINTENANCE");
    EXPECT_EQ(ws.screen.text(7, 23, 25), " 1  Create   New Customer");
    EXPECT_EQ(ws.screen.text(8, 23, 29), " 2  Amend    Customer Details");
    EXPECT_EQ(ws.screen.text(10, 23, 29), " 4  Print    Customer Details");
    EXPECT_EQ(ws.screen.text(11, 23, 21), " 5  Delete   Customer");
    // The text checked from column 23 begins with a space, so the number stands in column 24 and
    // the label starts in column 27. Only the number is bold.
    EXPECT_TRUE(ws.screen.bold(7, 24));
    EXPECT_FALSE(ws.screen.bold(7, 27));
    EXPECT_EQ(ws.screen.text(12, 23, 7), " E  END");
    EXPECT_TRUE(ws.screen.bold(12, 24));
    EXPECT_EQ(ws.screen.text(15, 23, 34), "    Which Option Do You Require ? ");
    EXPECT_EQ(ws.screen.row(13), "");
}

TEST_F(MaintenanceMenu, TheSupplierMenuOffersTheSameProgramsUnderSupplierLabels) {
    company.start('P');
    EXPECT_EQ(choose("5{Enter}"), "LDG15");
    EXPECT_EQ(ws.screen.text(5, 27, 25), "SUPPLIER FILE MAINTENANCE");
    EXPECT_EQ(ws.screen.text(7, 27, 21), "Create   New Supplier");
    EXPECT_EQ(ws.screen.text(11, 27, 17), "Delete   Supplier");
}

TEST_F(MaintenanceMenu, EachNumberChainsToItsProgram) {
    const std::pair<std::string, std::string> cases[] = {
        {"1", "LDG11"}, {"2", "LDG12"}, {"3", "LDG13"}, {"4", "LDG14"}, {"5", "LDG15"}};
    for (const auto& [key, program] : cases) {
        company.start('S');
        EXPECT_EQ(choose(key + "{Enter}"), program) << key;
    }
}

TEST_F(MaintenanceMenu, TheOptionalEntriesFollowTheirSwitchesAndAreNumberedOn) {
    struct Case {
        std::string settings;
        std::string row_12;       // after the five fixed entries
        std::string choice;
        std::string program;
    };
    // Position 9 switches the activity report and position 30 the directory. Numbers follow what
    // is shown, so the directory LDG18 is choice 6 alone but 7 behind the report.
    const Case cases[] = {
        {"9=N 30=Y", " 6  Internal Customer Directory", "6", "LDG18"},
        {"9=Y 30=N", " 6  Customer Activity Report", "6", "LDG17"},
        {"9=Y 30=Y", " 6  Customer Activity Report", "7", "LDG18"},
    };
    for (const Case& c : cases) {
        // Each case states both switches, so nothing depends on what the case before it had set.
        company.settings(c.settings).start('S');
        EXPECT_EQ(choose(c.choice + "{Enter}"), c.program) << c.settings;
        EXPECT_EQ(ws.screen.text(12, 23, static_cast<int>(c.row_12.size())), c.row_12) << c.settings;
    }
    // The screen still holds the last case, with both entries on. END has moved from row 12 to row
    // 14 and the question from 15 to 17, three rows below it as before.
    EXPECT_EQ(ws.screen.text(13, 23, 31), " 7  Internal Customer Directory");
    EXPECT_EQ(ws.screen.text(14, 23, 7), " E  END");
    EXPECT_EQ(ws.screen.text(17, 23, 34), "    Which Option Do You Require ? ");
}

TEST_F(MaintenanceMenu, RefusedChoicesRingTheBellAndEnterAloneAsksAgain) {
    // With both switches off the menu stops at 5, so 6 is the first number too high. The bells are
    // for 6, 0, 12 and X; the bare Enter adds none, and 3 is then accepted.
    company.settings("9=N 30=N").start('S');
    EXPECT_EQ(choose("6{Enter}0{Enter}12{Enter}X{Enter}{Enter}3{Enter}"), "LDG13");
    EXPECT_EQ(ws.screen.bells(), 4);
}

TEST_F(MaintenanceMenu, EndReturnsToTheLedgerMenuAndQQEndsTheSuite) {
    const std::pair<std::string, std::string> cases[] = {{"E", "LDGMAIN"}, {"e", "LDGMAIN"}, {"QQ", ""}};
    for (const auto& [key, program] : cases) {
        company.start('S');
        EXPECT_EQ(choose(key + "{Enter}"), program) << key;
    }
}

TEST_F(MaintenanceMenu, EndsAtOnceWithoutTheStartMarker) {
    company.start('S');
    // Cleared after start(), which would otherwise leave the menu able to run. No keys are typed,
    // so the menu has to end without asking for one.
    ws.common.start_marker = "";
    EXPECT_EQ(ws.run("LDG10"), "");
    EXPECT_EQ(ws.terminal.output(), "");
}

// The keyboard failing under the menu: the scripted keys first, then a
// device error raised from a line the test knows.
class FailingKeyboard : public Terminal {
public:
    // Holds only a reference, so the scripted terminal must outlive this object. Output is passed
    // on to it, which keeps ws.screen up to date for the assertions.
    explicit FailingKeyboard(testing::ScriptedTerminal& keys) : keys_(keys) {}
    void write(std::string_view bytes) override { keys_.write(bytes); }
    int read_key() override {
        if (keys_.keys_left() > 0) return keys_.read_key();
        // The + 1 names the line of the throw, which the report is expected to show. The two
        // statements must stay on neighbouring lines.
        failing_line = __LINE__ + 1;
        throw RunTimeError(kDeviceIoError, "keyboard");
    }
    int failing_line = 0;

private:
    testing::ScriptedTerminal& keys_;
};

TEST_F(MaintenanceMenu, ARunTimeErrorIsReportedWithItsCodeAndLineAndStopsTheMenu) {
    company.start('S');
    FailingKeyboard keyboard(ws.terminal);
    // Built from the workstation's own parts with only the terminal replaced, so the run uses the
    // same files and common area that company.start() prepared.
    Station station{ws.common, keyboard, ws.printer, ws.drives, ws.clock, ws.station.programs};
    ws.type("9{Enter}");   // refused, then the keyboard fails
    // The error has to be shown on the screen and still reach the caller. FAIL() catches a chain
    // that returns normally.
    try {
        run_chain(station, "LDG10");
        FAIL() << "the menu went on after the error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), kDeviceIoError);
    }
    EXPECT_EQ(ws.screen.row(22), "PROGRAM ERROR - CODE = 57");
    // Compares with the line recorded at the throw, so edits higher up in this file do not upset
    // the test.
    EXPECT_EQ(ws.screen.row(23),
              "LINE NO " + std::to_string(keyboard.failing_line) + " (accounts/maintenance_menu_test.cpp)");
    EXPECT_EQ(ws.screen.text(15, 27, 29), "Which Option Do You Require ?");   // the menu stays above it
}

}  // namespace
}  // namespace daybook
