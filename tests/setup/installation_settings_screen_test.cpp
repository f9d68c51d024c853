// The installation settings screen, reached by "S" at start-up's
// configuration menu: its two pages, a change written at once (and followed
// by the run-date screen), the refusals with what is accepted or why, and
// the configuration menu keeping what the screen changed.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include <filesystem>

#include "store/status_file.h"
#include "store/suite_settings.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/company.h"

namespace daybook::testing {
namespace {

// Goes through start-up to the installation settings screen and checks what it shows, refuses and
// stores. run_settings types the way there from the notice and then the test's own keys, and
// expects either a finished run or one that stops for want of keys. A test then compares screen
// rows with STATUS, the VAT record or the suite settings, so that what is displayed and what is
// stored are both pinned. Tests that go through start-up twice clear ws.common in between, so the
// second pass does not begin with values left by the first.
class SettingsScreen : public ::testing::Test {
protected:
    void SetUp() override { ws.folder.write("PRINTERS.DRV", source_file("install/PRINTERS.DRV")); }
    // Start-up from the notice to the settings screen, then `keys`.
    void run_settings(const std::string& keys, bool runs_out = false) {
        // Enter leaves the notice, "C" opens the configuration menu and "S" the settings. Set
        // runs_out when the keys end while a screen is still waiting; otherwise the run must
        // finish with an empty result.
        ws.type("{Enter}C{Enter}S{Enter}" + keys);
        if (runs_out) EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
        else EXPECT_EQ(ws.run("CFGRUN"), "");
    }
    std::string status_line() { return read_status_line(ws.folder.file("STATUS")); }

    Workstation ws;
    // Built from ws, so it has to be declared after it: members are constructed in the order of
    // their declaration.
    Company company{ws};
};

TEST_F(SettingsScreen, TheConfigurationMenuOffersItBelowItsPrompt) {
    ws.type("{Enter}C{Enter}");
    EXPECT_THROW(ws.run("CFGRUN"), InputEnded);
    EXPECT_EQ(ws.screen.text(14, 33, 35), "Enter Line Number ( or 'E' to END )");
    EXPECT_EQ(ws.screen.text(16, 33, 40), "( or 'S' for the Installation Settings )");
}

TEST_F(SettingsScreen, ListsEverySettingWithItsValueInWordsAndItsMeaningOverItsPages) {
    run_settings("", true);
    EXPECT_EQ(ws.screen.text(5, 29, 21), "INSTALLATION SETTINGS");
    // Headings stand in row 6 and the first page holds 13 settings, so setting n is in row n + 6:
    // number 8 in row 14, number 13 in row 19.
    EXPECT_EQ(ws.screen.row(6), "   SETTING            VALUE           MEANING                        PAGE 1 OF 3");
    EXPECT_EQ(ws.screen.row(7), " 1 system             stand-alone     a ledger chosen at start-up, or one menu");
    EXPECT_EQ(ws.screen.row(8), " 2 ledger-method      open-item       accounts kept as open items or balances");
    EXPECT_EQ(ws.screen.row(9), " 3 stock              off             invoices take their quantities from stock");
    EXPECT_EQ(ws.screen.row(14), " 8 vat-rate-1         15.00           VAT rate of code 1, in per cent");
    EXPECT_EQ(ws.screen.row(19), "13 vat-rate-6         15.00           VAT rate of code 6, in per cent");
    EXPECT_EQ(ws.screen.row(21), "  Enter Line Number ( 'N' Next Page, 'E' to END ) - __");

    ws.common = CommonArea{};
    run_settings("N{Enter}", true);
    EXPECT_EQ(ws.screen.text(6, 70, 11), "PAGE 2 OF 3");
    // The second page starts again at row 7 with number 14, so a setting's row is its number less
    // 7: number 22 is in row 15 and number 26 in row 19, the last one used.
    EXPECT_EQ(ws.screen.row(7), "14 data-drive         C               drive letter of the company's data files");
    EXPECT_EQ(ws.screen.row(15), "22 remove-work-files  on              month-end deletes its work files");
    EXPECT_EQ(ws.screen.row(16), "23 backup-folder      none            where BACK UP THE BOOKS puts its archives");
    EXPECT_EQ(ws.screen.row(17), "24 prompt-payment-vat discounted      VAT before or after a settlement discount");
    EXPECT_EQ(ws.screen.row(18), "25 acquisition-codes  none            VAT codes of NI acquisitions from the EU");
    EXPECT_EQ(ws.screen.row(19), "26 dispatch-codes     none            VAT codes of NI dispatches to the EU");
    EXPECT_EQ(ws.screen.row(20), "");

    ws.common = CommonArea{};
    run_settings("N{Enter}N{Enter}", true);
    EXPECT_EQ(ws.screen.text(6, 70, 11), "PAGE 3 OF 3");
    EXPECT_EQ(ws.screen.row(7), "27 bank-matching-days 3               days a bank line may follow its book entry");
    // The third page has a single setting, and the rows left by the fuller page before it must be
    // blank.
    EXPECT_EQ(ws.screen.row(8), "");
}

TEST_F(SettingsScreen, AChangeIsWrittenAtOnceAndTheRunDateScreenFollowsIt) {
    // "i" is the one word "integrated" begins; the stock switch and a rate.
    run_settings("1{Enter}i{Enter}3{Enter}on{Enter}8{Enter}20{Enter}", true);
    EXPECT_EQ(ws.screen.row(7), " 1 system             integrated      a ledger chosen at start-up, or one menu");
    EXPECT_EQ(ws.screen.row(9), " 3 stock              on              invoices take their quantities from stock");
    EXPECT_EQ(ws.screen.row(14), " 8 vat-rate-1         20.00           VAT rate of code 1, in per cent");
    // Three changes were made, and only the message of the last one is expected here.
    EXPECT_EQ(ws.screen.row(23), "vat-rate-1 is now 20.00");
    // Index 2 is character 3 of the line, the system, and index 4 is character 5, the stock
    // switch. The rate goes to the VAT file as a fraction, 20 per cent being 0.2.
    EXPECT_EQ(status_line()[2], 'I');
    EXPECT_EQ(status_line()[4], 'Y');
    EXPECT_EQ(vat_record(ws).rates[0], 0.2f);
    // The shared area is brought up to date in the same run, so it agrees with STATUS without a
    // fresh start.
    EXPECT_EQ(ws.common.system_kind, "I");

    ws.common = CommonArea{};
    // The first "E" leaves the settings and the second the configuration menu; the keys then run
    // out at the run-date screen, whose title must name the changed system.
    run_settings("E{Enter}E{Enter}", true);
    EXPECT_NE(ws.screen.row(2).find("INTEGRATED ACCOUNTING SYSTEM  v3.25"), std::string::npos) << ws.screen_dump();
}

TEST_F(SettingsScreen, ARefusedValueRingsTheBellAndSaysWhatTheSettingAccepts) {
    const std::string before = ws.folder.read("STATUS");
    run_settings("1{Enter}x{Enter}", true);
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.row(22), "system: stand-alone or integrated (Enter keeps stand-alone)");
    EXPECT_EQ(ws.screen.row(23), "x: system accepts stand-alone or integrated");
    // Row 7 is the row of setting 1, so the cursor is back in the value and not at the line-number
    // prompt.
    EXPECT_EQ(ws.screen.cursor_row(), 7);   // the value asked again

    ws.common = CommonArea{};
    run_settings("3{Enter}o{Enter}", true);   // "o" begins both "on" and "off"
    EXPECT_EQ(ws.screen.row(23), "o: stock accepts on or off");
    EXPECT_EQ(ws.folder.read("STATUS"), before);
}

TEST_F(SettingsScreen, TheLedgerMethodIsRefusedWithItsReasonOnceALedgerHoldsATransaction) {
    // One invoice on one customer gives the counts quoted in the refusal, sales 1 and purchase 0.
    company.customer(1, "ABLE ENGINEERING LTD").invoice("INV001", 115);
    const std::string before = ws.folder.read("STATUS");
    run_settings("2{Enter}b{Enter}", true);
    EXPECT_EQ(ws.screen.bells(), 1);
    // The reason is longer than a row and runs on from row 22 into row 23 without a break, so the
    // two are joined before the comparison.
    EXPECT_EQ(ws.screen.row(22) + ws.screen.row(23),
              "ledger-method cannot be changed while a ledger holds transactions (sales 1, purchase 0): the meaning "
              "of every stored item's second amount would change");
    EXPECT_EQ(ws.screen.row(8), " 2 ledger-method      open-item       accounts kept as open items or balances");
    EXPECT_EQ(ws.folder.read("STATUS"), before);
}

TEST_F(SettingsScreen, AnUnusualRateIsTakenOnlyOnceTheUserIsSure) {
    run_settings("9{Enter}30{Enter}N{Enter}", true);
    // Setting 9 is the rate of code 2, which is index 1. Answering "N" must leave both the stored
    // rate and the row on the screen at 15 per cent.
    EXPECT_EQ(vat_record(ws).rates[1], 0.15f);
    EXPECT_EQ(ws.screen.row(15), " 9 vat-rate-2         15.00           VAT rate of code 2, in per cent");

    ws.common = CommonArea{};
    run_settings("9{Enter}30{Enter}Y{Enter}", true);
    EXPECT_EQ(vat_record(ws).rates[1], 0.3f);
    EXPECT_EQ(ws.screen.row(23), "vat-rate-2 is now 30.00");
}

TEST_F(SettingsScreen, TheBackupFolderIsTypedOverTheRestOfItsRowAndShownByItsEndWhenLong) {
    TempFolder backups;
    const std::string folder = backups.path() + "/books of the company";
    // The folder has to exist before it is typed, since the screen refuses a path that leads
    // nowhere, as the second half shows.
    std::filesystem::create_directory(folder);
    // Number 23 is typed while page 1 is showing; the screen turns to page 2 by itself.
    run_settings("23{Enter}" + folder + "{Enter}", true);
    EXPECT_EQ(ws.screen.text(6, 70, 11), "PAGE 2 OF 3");
    EXPECT_EQ(ws.screen.row(23), "backup-folder is now " + folder);
    // The value column has room for 15 characters: "... " takes 4 and the last 11 of the path
    // follow. The stored path is still the full one.
    EXPECT_EQ(ws.screen.row(16), "23 backup-folder      ... the company where BACK UP THE BOOKS puts its archives");
    EXPECT_EQ(read_suite_settings(ws.drives).backup_folder, folder);

    ws.common = CommonArea{};
    run_settings("23{Enter}/no/such/folder{Enter}", true);
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.row(22), "backup-folder /no/such/folder: there is no such folder");
    EXPECT_EQ(ws.screen.row(16), "23 backup-folder      ... the company where BACK UP THE BOOKS puts its archives");
    EXPECT_EQ(read_suite_settings(ws.drives).backup_folder, folder);
}

TEST_F(SettingsScreen, TheConfigurationMenuKeepsWhatTheSettingsScreenChanged) {
    // Statements without the company's address (character 6), then back to
    // the menu, which writes its own three values when it is left.
    run_settings("15{Enter}omitted{Enter}E{Enter}E{Enter}E{Enter}");
    // The menu writes its own values after the settings screen has changed the line. Had it
    // written back a copy read earlier, character 6 would have lost its "Y".
    EXPECT_EQ(status_line()[5], 'Y');
    EXPECT_EQ(ws.common.config(6), 'Y');
}

}  // namespace
}  // namespace daybook::testing
