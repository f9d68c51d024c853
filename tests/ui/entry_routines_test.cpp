// The date field, the amount display and the printing screens.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/workstation.h"
#include "ui/console.h"

namespace daybook {
namespace {

using testing::Workstation;
using Kind = Console::DateEntry::Kind;

// Each test gets its own workstation, folder and console. The console is optional only so that it
// can be built after start_suite has filled the common area; being declared after ws, it is also
// destroyed first.
class EntryRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        ws.start_suite('S', "150387");
        console.emplace(ws.station);
    }
    Workstation ws;
    std::optional<Console> console;
};

TEST_F(EntryRoutines, EmptyDateIsTheRunDateThenTheLastDateAccepted) {
    // Five entries, one for each enter_date call below: Enter alone, a typed date, Enter alone, R,
    // and Enter alone.
    ws.type("{Enter}010387{Enter}{Enter}R{Enter}{Enter}");
    auto first = console->enter_date(6, 10);
    EXPECT_EQ(first.text, "15.03.87");
    // The number is the date as YYMMDD, so 15.03.87 becomes 870315.
    EXPECT_FLOAT_EQ(first.number, 870315);
    EXPECT_EQ(console->enter_date(6, 10).text, "01.03.87");
    EXPECT_EQ(console->enter_date(6, 10).text, "01.03.87");
    EXPECT_EQ(console->enter_date(6, 10).text, "15.03.87");   // R: the run date
    EXPECT_EQ(console->enter_date(6, 10).text, "01.03.87");   // R left the last date alone
    EXPECT_EQ(ws.screen.text(6, 10, 8), "01.03.87");
}

TEST_F(EntryRoutines, DateAskedAgainOverTheLastDateShowsNoneOfItsTail) {
    ws.type("{Enter}");
    EXPECT_EQ(console->enter_date(6, 10).text, "15.03.87");
    // With no keys left, the second call stops just after drawing its field. Six underscores for
    // DDMMYY cover only part of the eight characters of "15.03.87", so the last two columns must
    // be blanked as well.
    EXPECT_THROW(console->enter_date(6, 10), InputEnded);
    EXPECT_EQ(ws.screen.text(6, 10, 8), "______  ");
}

TEST_F(EntryRoutines, DateCommandsAndRefusals) {
    // April has no 31st and 1285 is too short, so each rings the bell and the same call asks
    // again. The first enter_date therefore uses up three entries, ending with 29 February of a
    // leap year.
    ws.type("310485{Enter}1285{Enter}290284{Enter}E{Enter}C{Enter}");
    auto leap = console->enter_date(6, 10);
    EXPECT_EQ(leap.kind, Kind::kDate);
    EXPECT_EQ(leap.text, "29.02.84");
    EXPECT_FLOAT_EQ(leap.number, 840229);
    EXPECT_EQ(ws.screen.bells(), 2);
    EXPECT_EQ(console->enter_date(6, 10).kind, Kind::kEnd);
    EXPECT_EQ(console->enter_date(6, 10).kind, Kind::kCancel);
}

TEST_F(EntryRoutines, SizeErrorRingsTheBell) {
    EXPECT_EQ(console->money(1.006), "      1.01");
    EXPECT_EQ(ws.screen.bells(), 0);
    // With two decimals this amount needs 12 characters, but the display is 10 wide. The caller
    // gets the words in place of a figure, and no exception.
    EXPECT_EQ(console->money(100000000.0), "SIZE ERROR");
    EXPECT_EQ(ws.screen.bells(), 1);
    // A negative amount loses its minus sign and gains " Cr" after the usual 10 columns, so the
    // result is 13 wide.
    EXPECT_EQ(console->money_signed(-5), "      5.00 Cr");
}

TEST_F(EntryRoutines, DebugSwitchShowsFreeMemoryOnRowThree) {
    ws.common.status_line[22] = 'Y';
    Console debugging(ws.station);
    debugging.money(12.5);
    // The label fills columns 1 to 8 and the closing bracket starts at 14. The figure between them
    // is not compared.
    EXPECT_EQ(ws.screen.text(3, 1, 8), "[Free = ");
    EXPECT_EQ(ws.screen.text(3, 14, 2), " ]");
}

TEST_F(EntryRoutines, PrinterWarningBoxAndOneKey) {
    // One key is typed and none may be left: the box must wait for exactly one.
    ws.type("x");
    printer_warning(*console);
    EXPECT_EQ(ws.screen.text(10, 30, 22), "╔════════════════════╗");
    EXPECT_EQ(ws.screen.text(11, 30, 22), "║  W A R N I N G !!  ║");
    EXPECT_EQ(ws.screen.text(16, 30, 22), "║ BECOME CORRUPTED.. ║");
    EXPECT_EQ(ws.screen.text(17, 30, 22), "╚════════════════════╝");
    EXPECT_TRUE(ws.screen.reverse(13, 35));
    EXPECT_EQ(ws.screen.text(19, 28, 26), "Press any key to continue.");
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
}

TEST_F(EntryRoutines, ValidationsPrinterWarningSitsUnderItsHeadingOneColumnLeft) {
    // With no key typed, the call throws at its wait and leaves the box on the screen to be
    // examined. The second call below gets its key and runs to the end.
    EXPECT_THROW(printer_warning_with_heading(*console, "ACCOUNTS VALIDATION"), InputEnded);
    EXPECT_EQ(ws.screen.text(2, 1, 15), "TEST TRADING CO");
    EXPECT_EQ(ws.screen.text(5, 30, 19), "ACCOUNTS VALIDATION");
    EXPECT_EQ(ws.screen.text(10, 29, 22), "╔════════════════════╗");
    EXPECT_EQ(ws.screen.text(14, 29, 22), "║ BE ON-LINE. IF NOT ║");
    EXPECT_EQ(ws.screen.text(17, 29, 22), "╚════════════════════╝");
    EXPECT_EQ(ws.screen.text(19, 28, 26), "Press any key to continue.");

    ws.type("x");
    printer_warning_with_heading(*console, "ACCOUNTS VALIDATION");
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
    EXPECT_EQ(ws.screen.text(5, 30, 19), "ACCOUNTS VALIDATION");   // the heading again
    EXPECT_EQ(ws.screen.row(10), "");                              // and no box
    EXPECT_EQ(ws.screen.row(19), "");
}

TEST_F(EntryRoutines, PleaseWaitShowsAndClears) {
    please_wait_on(*console);
    EXPECT_EQ(ws.screen.text(4, 65, 11), "PLEASE WAIT");
    EXPECT_TRUE(ws.screen.reverse(4, 65));
    please_wait_off(*console);
    EXPECT_EQ(ws.screen.text(4, 65, 11), std::string(11, ' '));
}

TEST_F(EntryRoutines, ProgramDiskCheckOnlyOnFloppyMachines) {
    ws.common.status_line[9] = 'I';    // machine type
    ws.common.status_line[10] = 'H';   // hard disk: no check
    // On a hard disk the name comes back unchanged, even though no such program exists.
    EXPECT_EQ(program_disk_check(*console, "NOSUCH", "MASTER"), "NOSUCH");
    ws.common.status_line[10] = 'F';
    EXPECT_EQ(program_disk_check(*console, "PROBE", "MASTER"), "PROBE");
    ws.type("x");
    // The "x" answers the first request; the program is still not found, so the request is made
    // again and the keys run out there. That makes one bell for each asking.
    EXPECT_THROW(program_disk_check(*console, "NOSUCH", "MASTER"), InputEnded);
    EXPECT_EQ(ws.screen.text(23, 16, 49), "INSERT THE MASTER PROGRAM DISK THEN PRESS ANY KEY");
    EXPECT_EQ(ws.screen.bells(), 2);   // asked again after the first key
    ws.type("xC");
    // An empty name is how the caller learns that the user cancelled, so it must not be chained
    // to.
    EXPECT_EQ(program_disk_check(*console, "NOSUCH", "MASTER"), "");   // "C" cancels
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
}

}  // namespace
}  // namespace daybook
