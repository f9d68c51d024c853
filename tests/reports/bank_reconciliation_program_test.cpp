// The bank reconciliation program on the story's company (tests/support/
// bank_story.h) with its statement imported: the screen at its rows and
// columns, a match by hand refused when the amounts differ and made when
// they agree, a match taken apart, each recorded before the screen shows
// it; the printed statement; the way back to the menu it came from.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/run_time_error.h"
#include "reports/bank_books.h"
#include "store/bank_statement_file.h"
#include "tests/support/bank_story.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

class BankReconciliationProgram : public ::testing::Test {
protected:
    // The statement is imported into the files the story has made, so the story comes first. The
    // date given to start, ddmmyy, is the one the headings show as 10.03.26.
    void SetUp() override {
        make_bank_story(company, ws);
        import_story_statement(ws);
        company.start('S', "100326");
    }
    // The file is read afresh at each call, so a test that uses this checks what the program
    // stored and not what it had in memory.
    BankStatement statement() const { return BankStatement::read(ws.drives, "C:BANK1"); }

    // The workstation is declared before the company because members are built in that order and
    // the company is constructed from it.
    Workstation ws;
    Company company{ws};
};

TEST_F(BankReconciliationProgram, ShowsTheFiguresAndWhatIsUnmatchedOnEachSideSideBySide) {
    // The keys run out while the program is asking for its option, so run throws InputEnded and
    // the screen stays as the user would see it at that prompt. The other tests stop the program
    // at a chosen screen in the same way.
    ws.type("1{Enter}{Enter}");
    EXPECT_THROW(ws.run("bank_reconciliation"), InputEnded);
    EXPECT_EQ(ws.screen.row(5), "                 BANK RECONCILIATION - BANK A/C 1 AT 10.03.26");
    EXPECT_EQ(ws.screen.row(6), at({{1, "STATEMENT BALANCE"}, {20, "    252.50 Cr"}, {40, "LESS UNPRESENTED PAYMENTS"},
                                    {67, "     40.00"}}));
    EXPECT_EQ(ws.screen.row(7), at({{1, "BOOK BALANCE"}, {20, "     99.20 Cr"}, {40, "ADD OUTSTANDING RECEIPTS"},
                                    {67, "    180.80"}}));
    EXPECT_EQ(ws.screen.row(8), at({{1, "DIFFERENCE"}, {20, "     12.50 Cr"}, {40, "STATEMENT LINES IN NO BOOK"},
                                    {67, "     12.50 Cr"}}));
    EXPECT_EQ(ws.screen.row(10), at({{1, "STATEMENT LINES NOT MATCHED"}, {41, "BOOK ENTRIES NOT MATCHED"}}));
    EXPECT_EQ(ws.screen.row(11), at({{1, "No. DATE     DETAILS            AMOUNT"},
                                     {41, "No. DATE     REF    NAME         AMOUNT"}}));
    // The two sides are numbered separately from 1 and share their rows. One statement line stands
    // against two book entries, so the next row has nothing on its left half.
    EXPECT_EQ(ws.screen.row(12), at({{1, "  1"}, {5, "10.03.26"}, {14, "BANK CHARGES"}, {30, "     12.50-"},
                                     {41, "  1"}, {45, "05.03.26"}, {54, "100232 BAKER &"}, {70, "    180.80"}}));
    EXPECT_EQ(ws.screen.row(13), at({{41, "  2"}, {45, "07.03.26"}, {54, "000503 NORTHERN"}, {70, "     40.00-"}}));
    EXPECT_EQ(ws.screen.row(14), "");
    EXPECT_EQ(ws.screen.row(23), "M MATCH  U UNMATCH  N NEXT  P PREVIOUS  S PRINT  E END     OPTION ? _");
}

TEST_F(BankReconciliationProgram, AMatchByHandIsRefusedWhenTheAmountsDifferAndRecordedWhenTheyAgree) {
    // The raw bytes are kept so that the refusal can be shown to leave the file untouched, which
    // comparing the matches alone would not prove.
    const std::string before = ws.folder.read("BANK1");
    // The charge against the unpresented 40.00: refused, nothing written.
    ws.type("1{Enter}{Enter}M{Enter}1{Enter}2{Enter}");
    EXPECT_THROW(ws.run("bank_reconciliation"), InputEnded);
    // The charge is -12.50 and the payment -40.00, so the difference shown is 27.50, without a
    // sign.
    EXPECT_EQ(ws.screen.row(22), "THE AMOUNTS DIFFER BY 27.50 - NOT MATCHED");
    EXPECT_TRUE(ws.screen.reverse(22, 1));
    EXPECT_EQ(ws.folder.read("BANK1"), before);

    // The automatic match of the 40.00 to 000502 (the third made) taken
    // apart: both 40.00s are unmatched again.
    ws.terminal.clear_output();
    ws.type("1{Enter}{Enter}U{Enter}");
    EXPECT_THROW(ws.run("bank_reconciliation"), InputEnded);
    EXPECT_EQ(ws.screen.row(5), "                          MATCHES MADE - BANK A/C 1");
    // The cheque of 08.03.26 fits two payments of 40.00, and the automatic matching took 000502 of
    // the 6th before 000503 of the 7th.
    EXPECT_EQ(ws.screen.row(10), at({{1, "  3"}, {5, "08.03.26"}, {14, "CHEQUE"}, {30, "     40.00-"}, {42, "="},
                                     {44, "06.03.26"}, {53, "000502"}, {60, "OFFICE SUPPLIE"}, {78, "A"}}));
    ws.terminal.clear_output();
    ws.type("1{Enter}{Enter}U{Enter}3{Enter}");
    EXPECT_THROW(ws.run("bank_reconciliation"), InputEnded);
    EXPECT_EQ(ws.screen.row(22), "UNMATCHED");
    // The freed items go back in date order and the numbers move with them. The cheque of the 8th
    // comes before the charge of the 10th and is now 1, while 000502 of the 6th takes 2 and pushes
    // 000503 down to 3. Numbers typed after an unmatch must follow this new order.
    EXPECT_EQ(trim_right(ws.screen.text(12, 1, 40)), "  1 08.03.26 CHEQUE               40.00-");
    EXPECT_EQ(trim_right(ws.screen.text(14, 41, 40)), "  3 07.03.26 000503 NORTHERN      40.00-");

    // On the next visit the automatic matching takes the other 40.00,
    // never again the pair taken apart.
    ws.type("1{Enter}{Enter}U{Enter}");
    EXPECT_THROW(ws.run("bank_reconciliation"), InputEnded);
    // This match is the fourth one stored but is listed as number 3: a match taken apart stays in
    // the file and gives up its place on the screen.
    EXPECT_EQ(ws.screen.row(10), at({{1, "  3"}, {5, "08.03.26"}, {14, "CHEQUE"}, {30, "     40.00-"}, {42, "="},
                                     {44, "07.03.26"}, {53, "000503"}, {60, "NORTHERN TIMBE"}, {78, "A"}}));

    // The user takes that apart too and matches the cheque to 000502 by hand.
    ws.type("1{Enter}{Enter}U{Enter}3{Enter}M{Enter}1{Enter}2{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(ws.run("bank_reconciliation"), "NOMMAIN");
    EXPECT_TRUE(output_contains(ws, "MATCHED"));

    const BankStatement s = statement();
    // The count is asserted, not just expected, because the lines below index as far as the fifth
    // match. Matches 3 and 4 are the two taken apart, kept in the file but no longer live.
    ASSERT_EQ(s.matches().size(), 5u) << "four automatic, one by hand";
    EXPECT_FALSE(s.matches()[2].live());
    EXPECT_FALSE(s.matches()[3].live());
    const BankMatch& by_hand = s.matches()[4];
    EXPECT_EQ(by_hand.head.how, BankMatchHead::kByHand);
    // A match refers to its lines by record number, so the position of the cheque in the
    // statement, 2 counting from 0, is turned into its record before comparing.
    EXPECT_EQ(by_hand.lines, std::vector<long>{s.lines()[2].record});
    ASSERT_EQ(by_hand.movements.size(), 1u);
    EXPECT_EQ(trim_right(entries_log(ws, 'P').entry_at(by_hand.movements[0].id.entry)->head.reference), "000502");

    // Nothing is left for the automatic matching: the charge is in no book.
    const BusinessSummaries summaries = read_business_summaries(ws.drives, "C:");
    BankBooks books(ws.drives, "C:", summaries, *business_bank_account(summaries, 1));
    // The books are read again from the files, with the same three-day window as the matching
    // tests. The cheque is held by the match made by hand, so no second match may be made for it.
    EXPECT_EQ(books.match_automatically(3), 0);
}

TEST_F(BankReconciliationProgram, PrintsTheStatementWithItsItemsAndTheBankAndCashPosition) {
    ws.type("1{Enter}{Enter}S{Enter}{Enter}E{Enter}E{Enter}");
    EXPECT_EQ(ws.run("bank_reconciliation"), "NOMMAIN");
    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    // A line counts as found wherever it stands in the listing, but it must agree in full, columns
    // included. The order of the lines is therefore not tested here.
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has(at({{25, "BANK RECONCILIATION - BANK A/C 1"}}))) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has(at({{33, "AS AT 10.03.26"}})));
    EXPECT_TRUE(has(at({{3, "DATE"}, {13, "REFERENCE"}, {30, "DETAILS"}, {62, "AMOUNT"}})));
    EXPECT_TRUE(has(at({{3, "BALANCE PER BANK STATEMENT"}, {58, "    252.50 Cr"}})));
    EXPECT_TRUE(has(at({{3, "LESS UNPRESENTED PAYMENTS"}, {58, "     40.00"}})));
    EXPECT_TRUE(has(at({{3, "ADD OUTSTANDING RECEIPTS"}, {58, "    180.80"}})));
    // With credits as negative figures, -252.50 less 40.00 plus 180.80 gives -111.70. Taking away
    // the book balance of -99.20 leaves -12.50, which is the bank charge that is in no book.
    EXPECT_TRUE(has(at({{3, "ADJUSTED BANK BALANCE"}, {58, "    111.70 Cr"}})));
    EXPECT_TRUE(has(at({{3, "BALANCE PER BOOKS"}, {58, "     99.20 Cr"}})));
    EXPECT_TRUE(has(at({{3, "DIFFERENCE"}, {58, "     12.50 Cr"}})));
    EXPECT_TRUE(has(at({{3, "07.03.26"}, {13, "000503"}, {30, "NORTHERN TIMBER"}, {58, "     40.00"}})));
    EXPECT_TRUE(has(at({{3, "05.03.26"}, {13, "100232"}, {30, "BAKER & SONS"}, {58, "    180.80"}})));
    // The charge keeps its Cr because it is a signed statement line, while the unpresented payment
    // above is printed as a plain amount under a heading that says it is deducted.
    EXPECT_TRUE(has(at({{3, "10.03.26"}, {30, "BANK CHARGES"}, {58, "     12.50 Cr"}})));
    EXPECT_TRUE(has(at({{3, "BANK AND CASH POSITION AT 10.03.26"}})));
    // Bank account 1 across both summaries: 680.80 in, 780.00 out.
    EXPECT_TRUE(has(at({{3, "BANK A/C 1"}, {27, "    680.80 Dr"}, {42, "    780.00 Cr"}, {58, "     99.20 Cr"}})));
    EXPECT_TRUE(has(at({{3, "PETTY CASH"}, {27, "      0.00"}, {42, "      0.00"}, {58, "      0.00"}})));
}

TEST_F(BankReconciliationProgram, AnAccountWithoutAStatementIsSaidSoAndTheWayBackIsToTheMenuItCameFrom) {
    // The first answer is beyond the two accounts listed and is refused. The second is a listed
    // account with no statement, so the notice appears and the program asks again.
    ws.type("3{Enter}2{Enter}");
    EXPECT_THROW(ws.run("bank_reconciliation"), InputEnded);
    EXPECT_EQ(ws.screen.row(7), at({{20, " 1  BANK A/C 1"}}));
    EXPECT_EQ(ws.screen.row(8), at({{20, " 2  BANK A/C 2"}}));
    EXPECT_EQ(ws.screen.text(18, 20, 43), "NO BANK STATEMENT IMPORTED FOR THIS ACCOUNT");
    EXPECT_GE(ws.screen.bells(), 2) << "3 refused, then the notice";

    // From the integrated menu, back to it.
    ws.type("E{Enter}");
    // The note of the calling program is set before the run, since it decides the name returned on
    // E. Without it the earlier tests go back to NOMMAIN.
    ws.station.notes.chained_from = "INVMAIN";
    EXPECT_EQ(ws.run("bank_reconciliation"), "INVMAIN");
}

}  // namespace
}  // namespace daybook::testing
