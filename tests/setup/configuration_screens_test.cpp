// Start-up's options at the run date: the configuration display, the
// configuration menu, printer selection and the colour palette, and what
// they write to STATUS.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "setup/company_files.h"
#include "store/status_file.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

using testing::installed_status_line;
using testing::source_file;
using testing::Workstation;

// Each test starts from newly created company files and the installed printer list, types keys
// ahead and runs CFGRUN. Running out of keys stops the program with InputEnded at the screen to be
// looked at. A test that runs it twice clears ws.common in between, because the common area keeps
// the status line of the run before; STATUS on disk carries over.
class ConfigurationScreens : public ::testing::Test {
protected:
    void SetUp() override {
        create_company_files(ws.drives, installed_status_line(), NewCompany{'C', "ACME", "", "", "", "", "", "", 2, 2});
        ws.folder.write("PRINTERS.DRV", source_file("install/PRINTERS.DRV"));
    }
    std::string status() { return read_status_line(ws.folder.file("STATUS")); }
    // Positions count from 1, as in CommonArea's config(), while the string counts from 0:
    // position 37 is status()[36]. The line must already reach the position, since nothing here
    // lengthens it.
    void set_status(int position, char value) {
        std::string line = status();
        line[static_cast<std::size_t>(position - 1)] = value;
        write_status_line(ws.folder.file("STATUS"), line);
    }
    Workstation ws;
};

TEST_F(ConfigurationScreens, DisplayShowsDrivesMachineSystemAndExtrasSwitchedOn) {
    set_status(5, 'Y');
    set_status(11, 'F');
    ws.type("{Enter}S{Enter}");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    const std::string screen = ws.screen_dump();
    EXPECT_NE(screen.find("DATA   Drive - C:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("COMMON Drive - C:"), std::string::npos);
    EXPECT_NE(screen.find("Floppy Disk - I.B.M. Version Of"), std::string::npos);
    EXPECT_NE(screen.find("Stand-Alone Open-Item Accounts"), std::string::npos);
    EXPECT_EQ(ws.screen.text(13, 18, 12), "Stock System");
    EXPECT_EQ(ws.screen.text(13, 44, 18), "Invoice Production");
    EXPECT_EQ(screen.find("Network Version"), std::string::npos);
    EXPECT_NE(screen.find("{ Sub-directory is  }-{ Status Drive is  }"), std::string::npos);
    EXPECT_NE(screen.find("Press any key to continue"), std::string::npos);
    ws.common = CommonArea{};
    // The first x passes the opening notice and the second leaves the display; E then ends
    // start-up at the run date.
    ws.type("xS{Enter}xE{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");   // back at the run date after the key
}

TEST_F(ConfigurationScreens, MenuChangesTheDriveAndSwitchesAndWritesThemToStatus) {
    ws.type("{Enter}C{Enter}");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(ws.screen.text(5, 31, 18), "CONFIGURATION MENU");
    EXPECT_EQ(ws.screen.text(8, 30, 17), " 1 Data Drive - C");
    EXPECT_EQ(ws.screen.text(10, 30, 17), " 2 Statements -  ");
    EXPECT_EQ(ws.screen.text(12, 30, 17), " 3 Invoices   -  ");
    EXPECT_EQ(ws.screen.text(14, 33, 35), "Enter Line Number ( or 'E' to END )");

    ws.common = CommonArea{};
    // After the notice and C, a bare Enter at the line prompt is passed over without a bell. Drive
    // D and switch Y are taken; X is refused and the menu asks for a line again, so 3 is typed
    // once more and Enter leaves it unchanged. The first E leaves the menu, the second start-up.
    ws.type("{Enter}C{Enter}{Enter}1{Enter}D{Enter}2{Enter}Y{Enter}3{Enter}X{Enter}3{Enter}{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    EXPECT_EQ(ws.screen.bells(), 1);   // "X" on line 3
    std::string expected = installed_status_line();
    expected[0] = expected[31] = 'D';
    expected[5] = 'Y';
    EXPECT_EQ(status(), expected);
    EXPECT_EQ(ws.common.status_line, expected);
}

TEST_F(ConfigurationScreens, MenuLineOneTakesCapitalLettersOnly) {
    ws.type("{Enter}C{Enter}1{Enter}d{Enter}2{Enter}y{Enter}4{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    EXPECT_EQ(ws.screen.bells(), 3);
    std::string expected = installed_status_line();
    // The drive letter is written to both positions on leaving, even though no new one was
    // accepted.
    expected[0] = expected[31] = 'C';
    EXPECT_EQ(status(), expected);
}

TEST_F(ConfigurationScreens, MenuShowsTheDataDriveForACommonDriveOfNAndKeepsItOnLeaving) {
    set_status(1, 'D');
    set_status(32, 'N');
    std::string expected = status();
    expected[31] = 'D';   // the files stay on drive D
    ws.type("{Enter}C{Enter}");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(ws.screen.text(8, 30, 17), " 1 Data Drive - D");

    ws.common = CommonArea{};
    ws.type("{Enter}C{Enter}E{Enter}");
    // The single E only leaves the menu, and the keys run out at the run date. STATUS and the
    // common area must be up to date by then, not just when start-up ends.
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(status(), expected);
    EXPECT_EQ(ws.common.status_line, expected);
}

TEST_F(ConfigurationScreens, PrinterChosenByNumberGoesIntoStatusAndTheCommonArea) {
    ws.type("{Enter}P{Enter}");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(ws.screen.text(5, 24, 31), "PRINTER CONFIGURATION SELECTION");
    EXPECT_EQ(ws.screen.text(8, 5, 21), " 1 PLAIN TEXT PRINTER");
    EXPECT_TRUE(ws.screen.reverse(8, 8));    // the current printer
    EXPECT_FALSE(ws.screen.reverse(9, 8));
    EXPECT_EQ(ws.screen.text(10, 5, 20), " 3 COLOUR DOT MATRIX");
    EXPECT_EQ(ws.screen.text(11, 5, 21), " 4 PAGE PRINTER / PDF");
    EXPECT_EQ(ws.screen.text(21, 5, 28), "   Enter One Of The Above - ");

    ws.common = CommonArea{};
    // The list has four printers, so 0 and 5 are refused at either end before 2 is taken.
    ws.type("{Enter}P{Enter}0{Enter}5{Enter}2{Enter}E{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    EXPECT_EQ(ws.screen.bells(), 2);
    EXPECT_EQ(status()[36], 'D');
    EXPECT_EQ(ws.common.config(37), 'D');
    // The literal is split because a hex escape takes in every hex digit after it, and E is one.
    EXPECT_EQ(ws.common.emphasis_on_string, "\x1b" "E");
}

TEST_F(ConfigurationScreens, ALongPrinterListKeepsThePromptAndItsFieldOnRow21) {
    // 30 printers fill three columns; the prompt cannot start under the third.
    std::string file = "30\r\n";
    // Each line holds a name, five zeros and a one-character type code. Letters serve printers 1
    // to 26, then digits from '0': printer 30 gets '0' + 30 - 27 = '3'.
    for (int n = 1; n <= 30; ++n)
        file += "\"PRINTER " + std::to_string(n) + "\",\"0\",\"0\",\"0\",\"0\",\"0\",\"" +
                std::string(1, static_cast<char>(n <= 26 ? 'A' + n - 1 : '0' + n - 27)) + "\"\r\n";
    ws.folder.write("PRINTERS.DRV", file);
    // No Enter follows 30, so the digits are still in the field when the screen is read.
    ws.type("{Enter}P{Enter}30");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    // A column holds 13 printers, on rows 8 to 20, so 27 opens the third column at 55.
    EXPECT_EQ(ws.screen.text(8, 55, 13), "27 PRINTER 27");
    // Prompt and two-digit field need 30 characters. From column 55 they would run to 84, past the
    // 80-column row; from 50 they end at 79.
    EXPECT_EQ(ws.screen.text(21, 50, 30), "   Enter One Of The Above - 30");
    EXPECT_EQ(ws.screen.row(22), "");

    ws.common = CommonArea{};
    ws.type("{Enter}P{Enter}30{Enter}E{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    EXPECT_EQ(status()[36], '3');   // printer 30's type code
}

TEST_F(ConfigurationScreens, ChoosingTheCurrentPrinterDoesNotRewriteStatus) {
    const std::string short_line = "COSNNNYNNIHNNNNNNNNNNMNNNNNNNN";   // 30 characters
    ws.folder.write("STATUS", short_line + "\r\n");
    ws.type("{Enter}P{Enter}1{Enter}E{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    EXPECT_EQ(ws.folder.read("STATUS"), short_line + "\r\n");
    // Only the copy in memory is filled out with N to 50 characters; the file keeps its 30.
    EXPECT_EQ(ws.common.status_line, short_line + std::string(20, 'N'));
}

TEST_F(ConfigurationScreens, ColourPrinterGoesOnToThePaletteWhichWritesSixDigits) {
    ws.type("{Enter}P{Enter}3{Enter}");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(ws.screen.text(5, 29, 21), "SELECT COLOUR PALETTE");
    EXPECT_EQ(ws.screen.text(10, 60, 10), "0 = BLACK ");
    EXPECT_EQ(ws.screen.text(16, 60, 10), "6 = GREEN ");
    EXPECT_EQ(ws.screen.text(10, 25, 13), "1  -  BLACK  ");   // blank in STATUS is black
    EXPECT_EQ(ws.screen.text(17, 25, 28), " Line No. ( 'E' to END )  - ");

    ws.common = CommonArea{};
    // Line 7 and colour 7 are refused; Enter keeps line 2's colour.
    ws.type("{Enter}P{Enter}3{Enter}7{Enter}1{Enter}7{Enter}2{Enter}2{Enter}{Enter}6{Enter}6{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    EXPECT_EQ(ws.screen.bells(), 2);
    EXPECT_EQ(status().substr(14, 6), "200006");
    EXPECT_EQ(status()[36], '6');
}

TEST_F(ConfigurationScreens, PaletteShowsNAsBlackAndWritesItBackAsZero) {
    std::string line = status();
    line.replace(14, 6, "3N1NNN");
    // Makes printer 3 the current one already, so choosing it changes no printer, yet the palette
    // must still open.
    line[36] = '6';
    write_status_line(ws.folder.file("STATUS"), line);
    ws.type("{Enter}P{Enter}3{Enter}");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(ws.screen.text(10, 25, 13), "1  -  VIOLET ");
    EXPECT_EQ(ws.screen.text(11, 25, 13), "2  -  BLACK  ");
    ws.common = CommonArea{};
    // No colour is touched: leaving the palette is enough to turn each N into 0, while the 3 and
    // the 1 stay.
    ws.type("{Enter}P{Enter}3{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    EXPECT_EQ(status().substr(14, 6), "301000");
}

}  // namespace
}  // namespace daybook
