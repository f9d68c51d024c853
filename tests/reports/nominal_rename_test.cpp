// The nominal name amend: the group line, the name field that keeps the
// name on Enter, a rename that changes only the name's 30 bytes, stepping
// with Enter, refusals and the road back.
#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/run_time_error.h"
#include "reports/nominal_rename.h"
#include "tests/reports/nominal_fixture.h"
#include "tests/support/lock_trace.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// Runs the amend on a scripted workstation: a test types its keys in advance, then reads the
// screen, the bell count or the account file. Company is built from ws, so ws must stay declared
// first.
class NominalRename : public ::testing::Test {
protected:
    // Leaves the program standing at a prompt: the keys run out, the next read throws InputEnded,
    // and the screen stays as it was for the checks. Keys that end the program would fail here;
    // tests that end it call ws.run themselves.
    void run_to(std::string_view keys) {
        ws.type(keys);
        EXPECT_THROW(ws.run("nominal_rename"), InputEnded);
    }
    Workstation ws;
    Company company{ws};
};

TEST_F(NominalRename, ARenameChangesOnlyTheNamesThirtyBytes) {
    post(ws, 'S', 3, 125.5);
    post(ws, 'S', 3, -20);
    // Every byte after the name something a rewrite would show changed.
    Record before = raw_record(ws, "SDBSUMM", 3);
    NominalAccount carried = NominalAccount::decode(before);
    carried.balance_brought_forward = 42.42;
    carried.encode(before);
    // The spare fields are filled after encode, so whatever encode writes there cannot wipe these
    // marks.
    put_text(before, NominalAccount::kSpareSingle, std::string("\x01\x02\x03\x04", 4));
    put_text(before, NominalAccount::kSpareText, "KEEPTHESE!");
    write_raw_record(ws, "SDBSUMM", 3, before);
    company.start('S');
    std::string expected = ws.folder.read("SDBSUMM");
    // Accounts count from 1, so account 3 starts two record lengths in. Thirty bytes replace
    // thirty, which keeps the later records in place.
    expected.replace(2 * kNominalAccountRecordLength, 30, fixed_text("SHOP SALES", 30));
    // The amend is called directly with this FileAccess, so that the trace sees the lock requests
    // it makes.
    FileAccess files(ws.drives);
    LockTrace trace(files);
    ws.type("3{Enter}SHOP SALES{Enter}E{Enter}");
    EXPECT_EQ(nominal_rename(ws.station, files), "LDGMAIN");
    // A wrong count must stop the test here, since the next lines index both requests.
    ASSERT_EQ(trace.requests().size(), 2u);
    EXPECT_EQ(trace.requests()[0].operation, "LR");
    EXPECT_EQ(trace.requests()[1].operation, "UR");
    for (const LockRequest& r : trace.requests()) {
        EXPECT_EQ(r.file_number, 1) << "the nominal account file";
        EXPECT_EQ(r.first, 3);
    }
    const Record after = raw_record(ws, "SDBSUMM", 3);
    EXPECT_EQ(after.substr(0, 30), fixed_text("SHOP SALES", 30));
    EXPECT_EQ(after.substr(30), before.substr(30)) << "balances, chain pointers and spare bytes as stored";
    EXPECT_EQ(ws.folder.read("SDBSUMM"), expected) << "no other account touched";
}

TEST_F(NominalRename, EnterAtTheNameKeepsItAndWritesNothing) {
    company.start('S');
    const std::string before = ws.folder.read("SDBSUMM");
    // Account 1 is chosen and its name kept, Enter at the prompt steps to account 2, its name is
    // kept too, and E leaves.
    ws.type("1{Enter}{Enter}{Enter}{Enter}E{Enter}");
    EXPECT_EQ(ws.run("nominal_rename"), "LDGMAIN");
    EXPECT_EQ(ws.folder.read("SDBSUMM"), before);
}

TEST_F(NominalRename, TheScreenShowsTheGroupCentredOnRow12AndTheNameOnRow15) {
    company.start('S');
    run_to("1{Enter}");
    EXPECT_EQ(ws.screen.text(5, 27, 26), "SUMMARY ACCOUNT NAME AMEND");
    // The prompt takes 21 characters from column 28, so the number's field begins at column 49.
    EXPECT_EQ(ws.screen.text(10, 28, 25), "ENTER ACCOUNT NUMBER 1   ");
    // "ACCOUNT GROUP : INCOME - SALES" is 30 characters: (80 - 30) x 0.5 = 25.
    EXPECT_EQ(ws.screen.row(12), at({{25, "ACCOUNT GROUP : INCOME - SALES"}}));
    EXPECT_EQ(ws.screen.text(15, 30, 30), nominal_account(ws, "SDBSUMM", 1).name);
    EXPECT_EQ(ws.screen.cursor_row(), 15);
    EXPECT_EQ(ws.screen.cursor_column(), 30);
}

TEST_F(NominalRename, OneLetterCodesShowTheGroupOnlyAndMissingCodesNotFound) {
    ws.folder.write("SDBSUMM.TAB", test_posting_table());
    company.start('S');
    run_to("19{Enter}");
    EXPECT_EQ(ws.screen.row(12), at({{29, "ACCOUNT GROUP : INCOME"}}));
    run_to("20{Enter}");
    // This line is 37 characters: (80 - 37) x 0.5 = 21.5, which goes up to column 22.
    EXPECT_EQ(ws.screen.row(12), at({{22, "ACCOUNT GROUP : NOT FOUND - NOT FOUND"}}));
}

TEST_F(NominalRename, EnterAtThePromptTakesTheNextAccountAndWrapsAfterTheLast) {
    company.start('S');
    // 29 is the last account here: the second Enter keeps its name, and the third asks for the
    // next, which is 1.
    run_to("29{Enter}{Enter}{Enter}");
    EXPECT_EQ(ws.screen.text(10, 48, 5), " 1   ");
    EXPECT_EQ(ws.screen.text(15, 30, 30), nominal_account(ws, "SDBSUMM", 1).name);
    run_to("{Enter}");
    EXPECT_EQ(ws.screen.text(10, 48, 5), " 1   ") << "the first time, account 1";
}

TEST_F(NominalRename, AShorterNameIsStoredPaddedAndALongerOneCannotBeTyped) {
    company.start('S');
    ws.type("2{Enter}" + std::string(31, 'X') + "{Enter}E{Enter}");
    EXPECT_EQ(ws.run("nominal_rename"), "LDGMAIN");
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 2).name, std::string(30, 'X'));
    EXPECT_EQ(ws.screen.bells(), 1) << "the 31st character is refused";
}

TEST_F(NominalRename, RefusedNumbersRingTheBellAndWriteNothing) {
    company.start('S');
    const std::string before = ws.folder.read("SDBSUMM");
    // 0 and 30 lie just outside 1 to 29, 5A is not a number, and a small e is not the E that
    // leaves.
    for (std::string_view keys : {"0{Enter}", "30{Enter}", "5A{Enter}", "e{Enter}"}) {
        SCOPED_TRACE(keys);
        // Bells add up over the runs on one workstation, so each case counts from its own start.
        const int bells = ws.screen.bells();
        run_to(keys);
        EXPECT_EQ(ws.screen.bells(), bells + 1);
        EXPECT_EQ(ws.screen.cursor_row(), 10);
        EXPECT_EQ(ws.screen.cursor_column(), 49);
        EXPECT_EQ(ws.screen.row(12), "");
    }
    EXPECT_EQ(ws.folder.read("SDBSUMM"), before);
}

TEST_F(NominalRename, AnIntegratedSystemsTitleAndRoadBackAreTheNominalOnes) {
    company.settings("3=I").start('P');
    run_to("");
    EXPECT_EQ(ws.screen.text(5, 27, 26), "NOMINAL ACCOUNT NAME AMEND");
    // Account 134 is accepted here, while the company started with 'S' stops at 29.
    ws.type("134{Enter}LAST ONE{Enter}E{Enter}");
    EXPECT_EQ(ws.run("nominal_rename"), "NOMMAIN");
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 134).name, fixed_text("LAST ONE", 30));
}

}  // namespace
}  // namespace daybook::testing
