// The start-up program typed through: the notice, the run date, the ledger
// choice, the common area it leaves and the chain to the menus.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/run_time_error.h"
#include "setup/common_area_fill.h"
#include "setup/company_files.h"
#include "store/status_file.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/workstation.h"
#include "ui/console.h"

namespace daybook {
namespace {

using testing::installed_status_line;
using testing::source_file;
using testing::Workstation;

// Types whole sessions at the start-up program CFGRUN and checks what it leaves behind. Before
// each test the fixture makes a company on drive C in a temporary folder, with the shipped STATUS
// line and printer file. A test may then alter STATUS, queues its keys, runs the program and looks
// at the returned chain name, the common area, the screen and the bells. Keys must be queued
// before the run: a run that finds none left throws InputEnded, which several tests use to stop at
// a chosen prompt and read the screen there.
class StartupConfig : public ::testing::Test {
protected:
    void SetUp() override { make_company(installed_status_line()); }

    // The company's files come first, because the tests alter the STATUS line made here and CFGRUN
    // needs the NAME file to reach a menu. PRINTERS.DRV is written separately from the install
    // folder.
    void make_company(const std::string& status_line) {
        NewCompany company;
        company.drive = 'C';
        company.name = "ACME SUPPLIES LTD";
        company.sales_accounts = 20;
        company.purchase_accounts = 10;
        create_company_files(ws.drives, status_line, company);
        ws.folder.write("PRINTERS.DRV", source_file("install/PRINTERS.DRV"));
    }
    std::string status() { return read_status_line(ws.folder.file("STATUS")); }
    // Positions count from 1, so position 37 is index 36 of the string. The line is read, changed
    // in one place and written back, which leaves its length and the other settings as they were.
    void set_status(int position, char value) {
        std::string line = status();
        line[static_cast<std::size_t>(position - 1)] = value;
        write_status_line(ws.folder.file("STATUS"), line);
    }

    Workstation ws;   // 15 March 1987 by its clock
};

TEST_F(StartupConfig, FillsTheCommonAreaForTheSalesLedgerAndChainsToTheLedgerMenu) {
    // The first Enter leaves the notice, 150387 is the run date as day, month and year, and S
    // picks the sales ledger.
    ws.type("{Enter}150387{Enter}S{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "LDGMAIN");
    const CommonArea& c = ws.common;
    EXPECT_EQ(c.start_marker, "O.K.");
    // One NUL character, built by count: the literal "\0" would compare as an empty string and
    // hide the difference.
    EXPECT_EQ(c.null_field, std::string(1, '\0'));
    EXPECT_EQ(c.clear_screen_string, "\x1b[2J");
    EXPECT_EQ(c.cursor_home_string, "\x1b[0;0H");
    EXPECT_EQ(c.cursor_home_copy, "\x1b[0;0H");
    EXPECT_EQ(c.key_code_text, "13");
    EXPECT_EQ(c.escape_string, "\x1b");
    EXPECT_EQ(c.rubout_key, "\b");
    EXPECT_EQ(c.bell_string, "\a");
    EXPECT_EQ(c.mark_character, "*");
    EXPECT_EQ(c.clear_line_string, "\x1b[K");
    EXPECT_EQ(c.reverse_on_string, "\x1b[7m");
    EXPECT_EQ(c.bold_on_string, "\x1b[1m");
    EXPECT_EQ(c.underline_off_string, "\x1b[0m");
    // No printer is chosen yet: the first one, plain text, has no strings.
    EXPECT_EQ(c.page_start_string, "");
    EXPECT_EQ(c.emphasis_on_string, "");
    EXPECT_EQ(c.ledger_method, "O");
    EXPECT_EQ(c.system_kind, "S");
    EXPECT_EQ(c.company_name, "ACME SUPPLIES LTD");
    // All five paths are the drive letter and a colon, here from the company made on drive C.
    for (const std::string* path : {&c.sales_path, &c.spare_path, &c.nominal_path, &c.stock_path, &c.ledger_path})
        EXPECT_EQ(*path, "C:");
    EXPECT_EQ(c.nominal_file_name, "SDBSUMM");
    EXPECT_EQ(c.nominal_trans_file_name, "SDBTRANS");
    EXPECT_EQ(c.posting_table_file_name, "SDBSUMM.TAB");
    EXPECT_EQ(c.ledger, "S");
    EXPECT_EQ(c.account_file_name, "CUSTNA");
    EXPECT_EQ(c.control_file_name, "CUSTCTRL");
    EXPECT_EQ(c.transaction_file_name, "STRAN");
    EXPECT_EQ(c.run_date, "15.03.87");
    // The date as a number runs year, month, day: 15.03.87 gives 87 * 10000 + 3 * 100 + 15 =
    // 870315. Later dates of one century thus compare greater, and six digits fit a float exactly.
    EXPECT_EQ(c.run_date_number, 870315.0f);
    EXPECT_EQ(c.nominal_account_count, 29);
    EXPECT_EQ(c.status_path, "");
    EXPECT_EQ(c.status_line, status());
    // The settings sit at fixed positions of this line, such as 3, 32 and 37 in these tests, so
    // its length must not change.
    EXPECT_EQ(c.status_line.size(), 50u);
}

TEST_F(StartupConfig, PurchaseLedgerTakesItsNamesAndNominalCount) {
    // A small p is taken as P; the common area holds the capital.
    ws.type("{Enter}010488{Enter}p{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "LDGMAIN");
    EXPECT_EQ(ws.common.ledger, "P");
    EXPECT_EQ(ws.common.account_file_name, "SUPPNA");
    EXPECT_EQ(ws.common.control_file_name, "SUPPCTRL");
    EXPECT_EQ(ws.common.transaction_file_name, "PTRAN");
    EXPECT_EQ(ws.common.nominal_file_name, "PDBSUMM");
    EXPECT_EQ(ws.common.nominal_trans_file_name, "PDBTRANS");
    EXPECT_EQ(ws.common.posting_table_file_name, "PDBSUMM.TAB");
    EXPECT_EQ(ws.common.nominal_account_count, 134);
    EXPECT_EQ(ws.common.run_date, "01.04.88");
    EXPECT_EQ(ws.common.run_date_number, 880401.0f);
}

TEST_F(StartupConfig, PrinterStringsAreDecodedFromTheChosenDefinition) {
    // Position 37 holds the letter of the chosen printer definition.
    set_status(37, 'D');
    ws.type("{Enter}150387{Enter}S{Enter}");
    ws.run("CFGRUN");
    EXPECT_EQ(ws.common.page_start_string, "\x1b@");
    // The literal is split because a hex escape takes every hex digit after it: written as one,
    // the E would join the 1b. The strings ending in F, 0 and 2 are split for the same reason.
    EXPECT_EQ(ws.common.emphasis_on_string, "\x1b" "E");
    EXPECT_EQ(ws.common.emphasis_off_string, "\x1b" "F");
    EXPECT_EQ(ws.common.printer_string_4, "\x1b" "0");
    EXPECT_EQ(ws.common.printer_string_5, "\x1b" "2");
}

TEST_F(StartupConfig, CommonDriveOfNMeansTheDataDrive) {
    std::string line = status();
    line[0] = 'D';
    // Index 31 is position 32, the common drive. N there stands for no drive of its own, so the
    // ledger and nominal paths take D from position 1.
    line[31] = 'N';
    write_status_line(ws.folder.file("STATUS"), line);
    ws.type("{Enter}150387{Enter}S{Enter}");
    ws.run("CFGRUN");
    EXPECT_EQ(ws.common.ledger_path, "D:");
    EXPECT_EQ(ws.common.nominal_path, "D:");
}

TEST_F(StartupConfig, ShowsTheNoticeThenTheRunDateScreen) {
    // With no key queued the run stops at its first wait for one, which leaves the notice on the
    // screen to be read.
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    const std::string notice = ws.screen_dump();
    EXPECT_NE(notice.find("without warranty"), std::string::npos) << notice;
    EXPECT_NE(notice.find("liability"), std::string::npos);
    EXPECT_EQ(ws.screen.text(20, 26, 27), " PRESS ANY KEY TO CONTINUE ");
    EXPECT_EQ(ws.screen.text(3, 8, 1), "╔");

    // Any key goes on to the run-date screen.
    ws.common = CommonArea{};
    // A single key without Enter is enough to leave the notice; the run then stops at the empty
    // date field.
    ws.type("x");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    // The length counts screen cells, not bytes: each box character is one of the 26 cells though
    // it takes three bytes in UTF-8.
    EXPECT_EQ(ws.screen.text(2, 28, 26), "║ACCOUNTING SYSTEM  v3.25║");
    EXPECT_EQ(ws.screen.text(8, 32, 15), "Run Date ______");
}

TEST_F(StartupConfig, RefusesBadDatesAndTakesTheDateShownForEnter) {
    // Three refusals, one bell each: 31 April does not exist, 1503 is too short and X is no date.
    // The last Enter, on an empty field, takes the date of the workstation's clock.
    ws.type("{Enter}310487{Enter}1503{Enter}X{Enter}{Enter}");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 3);
    // Column 41 is where the field opens: the prompt starts at column 32 and "Run Date " takes
    // nine cells. The accepted date is shown there with its dots, eight cells in place of six.
    EXPECT_EQ(ws.screen.text(8, 41, 8), "15.03.87");
    EXPECT_EQ(ws.common.run_date, "15.03.87");
    EXPECT_FLOAT_EQ(ws.common.run_date_number, 870315);
    EXPECT_EQ(ws.screen.text(10, 21, 41), "WHICH SYSTEM DO YOU WANT TO USE (S/P) ? _");
}

TEST_F(StartupConfig, TodayIsShownInBoldBesideTheRunDatePrompt) {
    // A clock of 5 December 1988 must show as 051288, with the day first and its leading zero
    // kept.
    Workstation other({1988, 12, 5});
    other.folder.write("STATUS", installed_status_line() + "\r\n");
    other.type("{Enter}");
    EXPECT_THROW(other.run("CFGRUN"), InputEnded);
    // The field is open over it; the date was printed first.
    EXPECT_NE(other.terminal.output().find("Run Date \x1b[1m051288\x1b[0m"), std::string::npos);
}

TEST_F(StartupConfig, WrongSystemKeyRingsAndEndLeavesWithTheValidationReminder) {
    // X is refused with a bell and the question stays open; the small e then ends the program,
    // which returns an empty chain name.
    ws.type("{Enter}150387{Enter}X{Enter}e{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.text(12, 20, 42), " Be sure to run the DATA VALIDATION check ");
    EXPECT_EQ(ws.screen.text(13, 20, 42), " before backing-up.                       ");
    EXPECT_TRUE(ws.screen.reverse(12, 20));
}

TEST_F(StartupConfig, EAtTheRunDateEndsTheProgram) {
    ws.type("{Enter}E{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "");
    // No key left over shows that E was taken at the date field and nothing more was asked.
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
}

TEST_F(StartupConfig, IntegratedSystemChainsToTheIntegratedMenu) {
    set_status(3, 'I');
    ws.type("{Enter}150387{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "INVMAIN");
    EXPECT_EQ(ws.common.ledger_path, "C:");
    EXPECT_EQ(ws.common.company_name, "ACME SUPPLIES LTD");
    EXPECT_EQ(ws.common.system_kind, "I");
    EXPECT_EQ(ws.screen.text(2, 22, 37), "║INTEGRATED ACCOUNTING SYSTEM  v3.25║");
}

TEST_F(StartupConfig, MissingPrinterFileIsReportedAndTheSuiteCarriesOn) {
    ws.folder.write("PRINTERS.DRV", "0\r\n");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(ws.screen.text(23, 30, 22), "PRINTERS.DRV Not Found");
    EXPECT_EQ(ws.screen.bells(), 1);
    std::remove(ws.folder.file("PRINTERS.DRV").c_str());
    Workstation other;
    other.folder.write("STATUS", status() + "\r\n");
    // This workstation gets no PRINTERS.DRV. NAME has to be copied, since a run without it ends in
    // a run-time error.
    for (const char* name : {"NAME", "SDBTRANS"}) other.folder.write(name, ws.folder.read(name));
    other.type("{Enter}150387{Enter}S{Enter}");
    EXPECT_EQ(other.run("CFGRUN"), "LDGMAIN");
    EXPECT_EQ(other.common.page_start_string, "");
}

TEST_F(StartupConfig, MissingNameFileIsTheRunTimeErrorNamingIt) {
    std::remove(ws.folder.file("NAME").c_str());
    ws.type("{Enter}150387{Enter}S{Enter}");
    try {
        ws.run("CFGRUN");
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), kFileNotFound);
        // The subject is the bare file name, without a drive. Unlike the printer file, NAME is not
        // optional.
        EXPECT_EQ(error.subject(), "NAME");
    }
}

TEST_F(StartupConfig, RunAgainFromAMenuKeepsTheInstallationAndTheRunDate) {
    set_status(37, 'D');
    ws.type("{Enter}150387{Enter}S{Enter}");
    ws.run("CFGRUN");
    // Neither STATUS nor PRINTERS.DRV is read again.
    std::remove(ws.folder.file("STATUS").c_str());
    std::remove(ws.folder.file("PRINTERS.DRV").c_str());
    // The second run still shows the notice and asks for the date, where Enter alone keeps the one
    // in force, and then for the ledger, which may change.
    ws.type("{Enter}{Enter}P{Enter}");
    EXPECT_EQ(ws.run("CFGRUN"), "LDGMAIN");
    EXPECT_EQ(ws.common.run_date, "15.03.87");
    EXPECT_EQ(ws.common.ledger, "P");
    EXPECT_EQ(ws.common.emphasis_on_string, "\x1b" "E");
    // A look for the removed PRINTERS.DRV would have rung the bell once.
    EXPECT_EQ(ws.screen.bells(), 0);
}

TEST_F(StartupConfig, ReachesTheLedgerMenuThroughTheChain) {
    ws.type("{Enter}150387{Enter}S{Enter}");
    EXPECT_TRUE(ws.run_until("CFGRUN", "LDGMAIN"));
}

}  // namespace
}  // namespace daybook
