// The menus the suite chains to: what LDGMAIN lists from the registry, the
// integrated menu's ledger choice and the nominal menu's check.
#include <gtest/gtest.h>

#include "programs/registry.h"
#include "setup/common_area_fill.h"
#include "setup/company_files.h"
#include "store/status_file.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/workstation.h"
#include "ui/station.h"

namespace daybook {
namespace {

using testing::installed_status_line;
using testing::Workstation;

// Stands in for a program's work. A program returns the name of the one to run next, and the empty
// name ends the chain.
std::string does_nothing(Station&) { return ""; }

// One of the suite's programs as it is on the sample disk: its row of the
// suite's table (its names and its places on the menus), under the title
// and with the entry given.
ProgramEntry on_the_disk(std::string_view deliverable, std::string_view title, ProgramFunction run = does_nothing) {
    // A copy is changed, so the suite's own table stays as it is. The deliverable must be in that
    // table, because the result of find is used unchecked.
    ProgramEntry entry = *suite_programs().find(deliverable);
    entry.title = title;
    entry.run = run;
    return entry;
}

// A program disk with a few of the suite's programs on it.
const Registry& sample_programs() {
    // Built once, on the first call, and shared by the tests. The three menus keep their real
    // functions, while the rest do nothing. File maintenance stands before invoice production here
    // but comes after it on the sales menu, so option numbers don't follow this order.
    static const Registry registry({
        on_the_disk("ldgmain", "LEDGER MENU", suite_programs().find("LDGMAIN")->run),
        on_the_disk("nommain", "NOMINAL LEDGER MENU", suite_programs().find("NOMMAIN")->run),
        on_the_disk("invmain", "INTEGRATED ACCOUNTING MENU", suite_programs().find("INVMAIN")->run),
        on_the_disk("ledger_entry", "INVOICE/CREDIT NOTE LEDGER ENTRY"),
        on_the_disk("maintenance_menu", "FILE MAINTENANCE"),
        on_the_disk("account_create", "CREATE ACCOUNT"),
        on_the_disk("invoice_production", "INVOICE PRODUCTION"),
        on_the_disk("validation", "ACCOUNTS VALIDATION"),
        on_the_disk("nominal_display", "NOMINAL ACCOUNT DISPLAY"),
    });
    return registry;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        create_company_files(ws.drives, installed_status_line(), NewCompany{'C', "ACME", "", "", "", "", "", "", 2, 2});
    }
    // Puts the system kind in position 3 of the STATUS line (index 2), then starts the suite; the
    // file has to be written first for start-up to see the change. 'S' is the installed default,
    // and 'I' gives the integrated system.
    void start(char ledger, char system_kind = 'S') {
        std::string line = read_status_line(ws.folder.file("STATUS"));
        line[2] = system_kind;
        write_status_line(ws.folder.file("STATUS"), line);
        ws.start_suite(ledger);
    }
    // Runs one program and returns the name it chains to, without following it. Keys must be typed
    // beforehand.
    std::string run(const std::string& program) { return sample_programs().find(program)->run(station); }
    Workstation ws;
    // Declared after ws because it is built from ws's members, and members are initialised in
    // order of declaration. It differs from the workstation's own station in using the sample
    // programs.
    Station station{ws.common, ws.terminal, ws.printer, ws.drives, ws.clock, sample_programs()};
};

TEST_F(Menus, LedgerMenuListsTheLedgerProgramsOnTheDiskByNumber) {
    start('S');
    ws.type("E{Enter}");
    EXPECT_EQ(run("LDGMAIN"), "");
    EXPECT_EQ(ws.screen.text(2, 1, 4), "ACME");
    EXPECT_EQ(ws.screen.text(2, 65, 13), "DATE 15.03.87");
    EXPECT_EQ(ws.screen.text(5, 31, 17), "SALES LEDGER MENU");
    EXPECT_EQ(ws.screen.row(7), "                      1  INVOICE/CREDIT NOTE LEDGER ENTRY");
    EXPECT_EQ(ws.screen.row(8), "                      2  INVOICE PRODUCTION");
    EXPECT_EQ(ws.screen.row(9), "                      3  FILE MAINTENANCE");
    EXPECT_EQ(ws.screen.row(10), "                      4  ACCOUNTS VALIDATION");
    EXPECT_EQ(ws.screen.row(11), "                      5  NOMINAL ACCOUNT DISPLAY");
    EXPECT_EQ(ws.screen.row(12), "                      6  CHANGE RUN DATE OR LEDGER");
    EXPECT_EQ(ws.screen.row(13), "");   // account programs belong to file maintenance
    EXPECT_TRUE(ws.screen.bold(7, 23));
    EXPECT_EQ(ws.screen.text(22, 18, 40), "Enter Option Number ( or 'E' to END ) - ");
}

TEST_F(Menus, ChoosingANumberChainsToThatProgram) {
    start('S');
    // The menu has six options, so 0, 9 and X are each refused with a bell and the prompt is
    // answered again. The 3 is then accepted, which leaves three bells.
    ws.type("0{Enter}9{Enter}X{Enter}3{Enter}");
    EXPECT_EQ(run("LDGMAIN"), "LDG10");
    EXPECT_EQ(ws.screen.bells(), 3);
    ws.type("1{Enter}");
    EXPECT_EQ(run("LDGMAIN"), "ledger_entry");
    ws.type("6{Enter}");
    EXPECT_EQ(run("LDGMAIN"), "CFGRUN");
}

TEST_F(Menus, PurchaseLedgerMenuLeavesOutInvoiceProduction) {
    start('P');
    ws.type("E{Enter}");
    run("LDGMAIN");
    EXPECT_EQ(ws.screen.text(5, 30, 20), "PURCHASE LEDGER MENU");
    // File maintenance moves up from 3 to 2, as the numbers close over a program that is left out.
    EXPECT_EQ(ws.screen.row(8), "                      2  FILE MAINTENANCE");
}

TEST_F(Menus, IntegratedLedgerMenuSendsNominalProgramsToTheNominalMenu) {
    start('S', 'I');
    ws.type("E{Enter}");
    run("LDGMAIN");
    const std::string screen = ws.screen_dump();
    EXPECT_EQ(screen.find("NOMINAL ACCOUNT DISPLAY"), std::string::npos) << screen;
    EXPECT_NE(screen.find("INTEGRATED MENU"), std::string::npos);
}

TEST_F(Menus, MenuStartedWithoutStartUpEndsAtOnceSilently) {
    // A blank common area is what a menu finds when start-up has not run. No keys are typed, so
    // the menus must return without asking for any, and nothing may reach the terminal.
    ws.common = CommonArea{};
    EXPECT_EQ(run("LDGMAIN"), "");
    EXPECT_EQ(run("INVMAIN"), "");
    EXPECT_EQ(ws.terminal.output(), "");
}

TEST_F(Menus, IntegratedMenuSelectsTheLedgerAsStartUpDoes) {
    start('S', 'I');
    ws.type("2{Enter}");
    EXPECT_EQ(run("INVMAIN"), "LDGMAIN");
    // Filled by the same function with ledger P and the run date 15.03.87, to give the values the
    // menu's own choice has to match.
    CommonArea expected;
    fill_common_area(expected, ws.drives, 'P', "150387");
    EXPECT_EQ(ws.common.ledger, "P");
    EXPECT_EQ(ws.common.account_file_name, expected.account_file_name);
    EXPECT_EQ(ws.common.transaction_file_name, "PTRAN");
    EXPECT_EQ(ws.common.nominal_trans_file_name, "PDBTRANS");
    // The same number of accounts as PDBSUMM.TAB has codes.
    EXPECT_EQ(ws.common.nominal_account_count, 134);
    EXPECT_EQ(ws.common.ledger_path, "C:");
    EXPECT_EQ(ws.common.company_name, "ACME");
    // The nominal choice brings in the sales side's nominal file, although the purchase ledger was
    // selected just before.
    ws.type("3{Enter}");
    EXPECT_EQ(run("INVMAIN"), "NOMMAIN");
    EXPECT_EQ(ws.common.nominal_file_name, "SDBSUMM");
}

TEST_F(Menus, NominalMenuRunsTheNominalCheckAndRestoresTheLedgerAfterIt) {
    start('P', 'I');
    ws.type("2{Enter}");
    EXPECT_EQ(run("NOMMAIN"), "validation");
    // The check is the ordinary validation program, told by ledger N to work on the nominal
    // accounts. N stays in the common area while that program runs.
    EXPECT_EQ(ws.common.ledger, "N");
    EXPECT_EQ(ws.screen.row(8), "                      2  NOMINAL LEDGER CHECK");
    ws.type("1{Enter}");
    EXPECT_EQ(run("NOMMAIN"), "nominal_display");
    // The next run of the nominal menu puts back the ledger in use before the check, along with
    // its file names.
    EXPECT_EQ(ws.common.ledger, "P");
    EXPECT_EQ(ws.common.account_file_name, "SUPPNA");
}

TEST_F(Menus, TheRealRegistryReachesTheLedgerMenuFromStartUp) {
    // All the keys are queued at once: the date and ledger S are for start-up, and the final E
    // ends the ledger menu it chains to.
    ws.type("{Enter}150387{Enter}S{Enter}E{Enter}");
    ws.common = CommonArea{};
    EXPECT_FALSE(ws.run_until("CFGRUN", ""));
    EXPECT_EQ(ws.screen.text(5, 31, 17), "SALES LEDGER MENU");
}

}  // namespace
}  // namespace daybook
