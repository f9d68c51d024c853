// The VAT return of a quarter typed into the real programs: HMRC's body
// from daybook-export to the byte (boxes 1-5 to the penny, 6-9 in whole
// pounds, box 5 positive whichever way it goes, finalised only when final,
// bad dates refused); the vat_return screen and printout at their rows and
// columns, and the records behind the boxes; and the return held to the VAT
// memorandum for a period that starts at its zeroise.
#include <gtest/gtest.h>

#include "core/money.h"
#include "store/company_record.h"
#include "store/vat_record.h"
#include "tests/period_end/vat_return_story.h"
#include "tests/support/printed_lines.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"

namespace daybook::testing {
namespace {

// Output and messages are kept apart because the body is compared to the byte. The status starts
// at -1, so a result not filled in cannot pass for success.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class VatReturnTest : public ::testing::Test {
protected:
    // The clock is set before the story is typed, so the programs that post it run under the fixed
    // time. Each test starts with both the quarter and the day after it on file, and without the
    // EU codes named.
    void SetUp() override {
        ws.clock = FixedClock({1987, 4, 1}, 9, 30);
        story.post_quarter();
        story.post_day_after();
    }
    // The arguments reach the shell as written, so a case can carry its own quoting; only the
    // paths are quoted here. Messages go to a file in a folder apart from the company's, which
    // keeps them out of the comparison of the company's files before and after. The file is
    // written afresh by each run.
    ToolRun exported(const std::string& arguments) {
        const CommandResult result = run_command(std::string(DAYBOOK_BIN_DIR) + "/daybook-export vat-return " + arguments +
                                                 " " + shell_quote(ws.folder.path()) + " 2>" +
                                                 shell_quote(errors.file("stderr.txt")));
        return {result.status, result.out, errors.read("stderr.txt")};
    }
    // Runs the screen program at 01.04.87 with the keys given and returns the program it hands on
    // to. The keys go: Enter, first day, last day, whether to print the boxes, whether to print
    // the records, then E to end or another first day.
    std::string run_vat_return(const std::string& keys) {
        story.company().start('S', "010487");
        // A new printer drops what the posting runs printed, so the tests can count lines from the
        // top of this program's output.
        ws.printer = CapturedPrinter();
        ws.type(keys);
        const std::string next = ws.run("vat_return");
        EXPECT_EQ(ws.terminal.keys_left(), 0u) << ws.screen_dump();
        return next;
    }

    // The story holds a reference to the workstation, so `ws` has to be declared first: members
    // are built in this order and destroyed in reverse.
    Workstation ws;
    VatReturnStory story{ws};
    TempFolder errors;
};

TEST_F(VatReturnTest, TheQuartersBodyIsHmrcsElevenFieldsToThePennyAndWholePounds) {
    // The entries are already posted by now; the codes are settings that the return applies when
    // it is worked, so naming them late is enough to fill boxes 2, 8 and 9.
    story.name_the_eu_codes();
    const ToolRun run = exported("--from 1987-01-01 --to 1987-03-31 --period-key 87A1");
    ASSERT_EQ(run.status, 0) << run.err;
    // Box 1: 15.00 + 6.75 - 7.50; box 2: 15% of the 200.00 acquired; box 4:
    // 15.00 - 3.00 and the acquisition's 30.00; box 6: 200.99 + 300.00 +
    // 45.00 - 50.00, pence dropped; box 7: 100.00 - 20.00 + 40.00 + 200.00.
    // The day after the quarter (S2, P3) is in none of them.
    EXPECT_EQ(run.out,
              "{\n"
              "  \"periodKey\": \"87A1\",\n"
              "  \"vatDueSales\": 14.25,\n"
              "  \"vatDueAcquisitions\": 30.00,\n"
              "  \"totalVatDue\": 44.25,\n"
              "  \"vatReclaimedCurrPeriod\": 42.00,\n"
              "  \"netVatDue\": 2.25,\n"
              "  \"totalValueSalesExVAT\": 495,\n"
              "  \"totalValuePurchasesExVAT\": 320,\n"
              "  \"totalValueGoodsSuppliedExVAT\": 300,\n"
              "  \"totalAcquisitionsExVAT\": 200,\n"
              "  \"finalised\": false\n"
              "}\n");
}

TEST_F(VatReturnTest, BoxFiveIsPositiveWhenInputVatIsTheLargerAndFinalisedOnlyWithFinal) {
    // The period takes in only S2 and P3, so box 5 is 15.00 - 300.00 with its sign dropped,
    // 285.00. Nothing else in the body says that it is a reclaim.
    const ToolRun run = exported("--from 1987-04-01 --to 1987-06-30 --period-key 87A2 --final");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  \"vatDueSales\": 15.00,\n  \"vatDueAcquisitions\": 0.00,\n  \"totalVatDue\": 15.00,\n"
                           "  \"vatReclaimedCurrPeriod\": 300.00,\n  \"netVatDue\": 285.00,\n"
                           "  \"totalValueSalesExVAT\": 100,\n  \"totalValuePurchasesExVAT\": 2000,\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(run.out.ends_with("  \"finalised\": true\n}\n")) << run.out;
    // Without the EU codes named, boxes 2, 8 and 9 are 0 and the
    // acquisition is an ordinary purchase.
    const ToolRun quarter = exported("--from 1987-01-01 --to 1987-03-31");
    // A missing period key is not refused: it is written as an empty string. Box 4 is 15.00 - 3.00
    // = 12.00, without the 30.00 that naming code 4 would add.
    EXPECT_NE(quarter.out.find("\"periodKey\": \"\",\n  \"vatDueSales\": 14.25,\n  \"vatDueAcquisitions\": 0.00,\n"
                               "  \"totalVatDue\": 14.25,\n  \"vatReclaimedCurrPeriod\": 12.00,\n"),
              std::string::npos)
        << quarter.out;
    EXPECT_NE(quarter.out.find("\"totalValueGoodsSuppliedExVAT\": 0,\n  \"totalAcquisitionsExVAT\": 0,\n"
                               "  \"finalised\": false\n"),
              std::string::npos);
}

TEST_F(VatReturnTest, BadDatesAndKeysAreRefusedWithAMessageAndNothingWritten) {
    // Taken before the first refused run and compared after the last, so a file changed, added or
    // removed by one of the cases in between would show.
    const std::map<std::string, std::string> before = folder_bytes(ws);
    const struct {
        // 1987 is not a leap year, so 29 February fails although its form is right, while
        // 1987-3-31 is a real day in the wrong form. The key 8"A1 is as long as the accepted 87A1,
        // so its quote must be what is refused, and 87A is refused for its length.
        std::string arguments, message;
    } cases[] = {
        {"--from 1987-02-29 --to 1987-03-31", "--from 1987-02-29: not a date of the calendar"},
        {"--from 1987-01-01 --to 1987-3-31", "--to 1987-3-31: not a date of the calendar"},
        {"--from 1987-04-01 --to 1987-03-31", "--from is after --to"},
        {"--from 1987-01-01", "needs the period's first and last days"},
        {"--from 1987-01-01 --to 1987-03-31 --period-key '8\"A1'", "not a period key"},
        {"--from 1987-01-01 --to 1987-03-31 --period-key 87A", "not a period key"},
    };
    for (const auto& c : cases) {
        const ToolRun run = exported(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // The message must go to the error output alone; a caller that saves the standard output
        // must not be left with part of a body.
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
    EXPECT_EQ(folder_bytes(ws), before);
}

// A box's first line: its number (columns 1-2), its label from column 4 and
// its amount from column 70; a box's further lines, label only.
std::string box_line(int box, const std::string& label, const std::string& amount) {
    // A single-figure box number gets a leading blank to fill its two columns. The amount is
    // passed already padded: ten characters for pounds and pence, ending at column 79, and seven
    // for whole pounds, ending at column 76.
    return at({{1, (box < 10 ? " " : "") + std::to_string(box)}, {4, label}, {70, amount}});
}
std::string label_line(const std::string& label) { return at({{4, label}}); }

TEST_F(VatReturnTest, TheScreenShowsTheNineBoxesWithHmrcsLabelsAtTheirRowsAndColumns) {
    story.name_the_eu_codes();
    // Both printing questions are answered N, so the figures are checked on the screen alone.
    EXPECT_EQ(run_vat_return("{Enter}010187{Enter}310387{Enter}N{Enter}N{Enter}E{Enter}"), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(5, 35, 10), "VAT RETURN");
    EXPECT_EQ(ws.screen.text(6, 10, 11), "PERIOD FROM");
    EXPECT_EQ(ws.screen.text(6, 32, 2), "TO");
    // Boxes 1 to 5 in pounds and pence, 6 to 9 in whole pounds with their
    // units under the others' (column 76).
    const std::vector<std::string> expected = {
        box_line(1, "VAT due in the period on sales and other outputs", "     14.25"),
        box_line(2, "VAT due in the period on acquisitions of goods made in Northern", "     30.00"),
        label_line("Ireland from EU Member States"),
        box_line(3, "Total VAT due (the sum of boxes 1 and 2)", "     44.25"),
        box_line(4, "VAT reclaimed in the period on purchases and other inputs", "     42.00"),
        label_line("(including acquisitions in Northern Ireland from EU Member States)"),
        box_line(5, "Net VAT to pay to HMRC or reclaim (the difference between boxes 3", "      2.25"),
        at({{4, "and 4)"}, {74, "TO PAY"}}),
        box_line(6, "Total value of sales and all other outputs excluding any VAT.", "    495"),
        label_line("Include your box 8 figure"),
        box_line(7, "Total value of purchases and all other inputs excluding any VAT.", "    320"),
        label_line("Include your box 9 figure"),
        box_line(8, "Total value of dispatches of goods and related costs (excluding", "    300"),
        label_line("VAT) from Northern Ireland to EU Member States"),
        box_line(9, "Total value of acquisitions of goods and related costs (excluding", "    200"),
        label_line("VAT) made in Northern Ireland from EU Member States"),
    };
    // The sixteen lines fill rows 7 to 22, and row 23 must then be blank. A box label that wrapped
    // onto one more line would push the rest down and fail from that row on.
    for (std::size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(ws.screen.row(7 + static_cast<int>(n)), expected[n]) << n;
    EXPECT_EQ(ws.screen.row(23), "");
    // The printer was replaced just before this run, so a heading found here could not be left
    // from the posting runs.
    EXPECT_EQ(ws.printer.bytes().find("VAT RETURN"), std::string::npos) << "nothing printed when not asked";
}

TEST_F(VatReturnTest, ALastDayBeforeTheFirstIsRefusedAndAnotherPeriodFollows) {
    // The first period's last day refused; then the quarter after, where
    // input VAT is the larger: box 5 positive, to reclaim.
    const int bells = ws.screen.bells();
    // 31.03.87 is refused as a last day after 01.04.87 and 30.06.87 takes its place. A second
    // period is then begun at 01.01.87, given up with C at the last day and begun again at
    // 01.04.87. The two bare Enters leave the printing questions at what they offer.
    EXPECT_EQ(run_vat_return("{Enter}010487{Enter}310387{Enter}300687{Enter}N{Enter}N{Enter}"
                             "010187{Enter}C{Enter}010487{Enter}300687{Enter}{Enter}{Enter}E{Enter}"),
              "LDGMAIN");
    EXPECT_EQ(ws.screen.bells() - bells, 1);
    // The rows are those of the sixteen-line layout: box 4 is the fifth line, so row 11, and box 5
    // is the seventh, row 13, with its second line below it.
    EXPECT_EQ(ws.screen.row(11), box_line(4, "VAT reclaimed in the period on purchases and other inputs", "    300.00"));
    EXPECT_EQ(ws.screen.row(13), box_line(5, "Net VAT to pay to HMRC or reclaim (the difference between boxes 3", "    285.00"));
    // TO RECLAIM starts at column 70 and TO PAY at column 74, so both end at column 79 under the
    // last figure of the amount.
    EXPECT_EQ(ws.screen.row(14), at({{4, "and 4)"}, {70, "TO RECLAIM"}}));
}

TEST_F(VatReturnTest, ThePrintoutHasTheCompanyItsVatNumberThePeriodAndTheBoxes) {
    story.name_the_eu_codes();
    // Y to the boxes and N to the records, so the printout ends with box 9.
    run_vat_return("{Enter}010187{Enter}310387{Enter}Y{Enter}N{Enter}E{Enter}");
    const std::vector<std::string> lines = ws.printer.lines();
    // Stops the test before the lines are indexed if the printout is short; thirty is the full
    // count worked out at the end.
    ASSERT_GE(lines.size(), 30u) << ws.printer.bytes();
    EXPECT_NE(lines[0].find("TEST TRADING CO"), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("01.04.87")) << lines[1];
    // Index 70 is column 71, where the page number starts.
    EXPECT_EQ(trim_right(lines[1]).substr(70), "PAGE 1");
    EXPECT_NE(lines[2].find("VAT RETURN"), std::string::npos);
    // The number is read from the company's own record, so the check follows whatever the test
    // company is set up with. Filling the text to 50 characters puts PERIOD at column 51.
    std::string registration = "VAT REGISTRATION NO. " + trim_right(read_record<CompanyDetails>(ws, "NAME", 1).vat_number);
    registration.resize(50, ' ');
    EXPECT_EQ(trim_right(lines[3]), registration + "PERIOD 01.01.87 TO 31.03.87");
    EXPECT_EQ(lines[4], std::string(80, '-'));
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], box_line(1, "VAT due in the period on sales and other outputs", "     14.25"));
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], box_line(2, "VAT due in the period on acquisitions of goods made in Northern", "     30.00"));
    EXPECT_EQ(lines[9], label_line("Ireland from EU Member States"));
    EXPECT_EQ(lines.back(), "   VAT) made in Northern Ireland from EU Member States");
    EXPECT_EQ(lines.size(), 6u + 16u + 8u);   // heading, blank, the boxes' lines, a blank between boxes
}

TEST_F(VatReturnTest, TheRecordsBehindTheBoxesAreTheEntriesByVatCodeAddingUpToTheBoxes) {
    story.name_the_eu_codes();
    // N to the boxes and Y to the records, the other way round from the printout of the boxes, so
    // the first page printed is already the records.
    run_vat_return("{Enter}010187{Enter}310387{Enter}N{Enter}Y{Enter}E{Enter}");
    std::vector<std::string> lines = ws.printer.lines();
    // Trailing blanks do not matter to the reader of the page and would make equal lines differ.
    for (std::string& line : lines) line = trim_right(line);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_NE(lines[2].find("VAT RETURN - THE RECORDS BEHIND THE BOXES"), std::string::npos);
    // The first six lines are the page heading. The check on the number of lines comes first
    // because stepping past the end of a shorter list would be undefined.
    const std::vector<std::string> body(lines.begin() + 6, lines.end());
    // A record: date 1, kind 10, account 22, reference 27, VAT code 34, net
    // 36, VAT 48, an acquisition's VAT 60 (each 10 and a sign), boxes 72.
    const auto record = [](const std::string& date, const std::string& kind, const std::string& account,
                           const std::string& reference, const std::string& code, const std::string& net,
                           const std::string& vat, const std::string& acquisition, const std::string& boxes) {
        return at({{1, date}, {10, kind}, {22, account}, {27, reference}, {34, code}, {36, net}, {48, vat},
                   {60, acquisition}, {72, boxes}});
    };
    const std::string headings = at({{3, "DATE"}, {10, "KIND"}, {23, "A/C"}, {27, "REF."}, {33, "VAT"}, {43, "NET"},
                                     {55, "VAT"}, {62, "ACQ. VAT"}, {72, "BOXES"}});
    const std::string codes = at({{33, "CODE"}});
    // S1 takes two lines, one for each VAT code, and the credit notes carry their minus sign after
    // the figure. The sales come to 100.00 + 100.99 + 300.00 + 45.00 - 50.00 = 495.99, which box 6
    // shows as 495. On the purchases side box 4 is made of two columns, 12.00 of VAT and 30.00 of
    // acquisition VAT, giving 42.00. S2 and P3 must not appear.
    const std::vector<std::string> expected = {
        "SALES AND OTHER OUTPUTS - BOXES 1, 6 AND 8",
        "",
        headings,
        codes,
        record("01.01.87", "INVOICE", "   1", "S1", "1", "    100.00", "     15.00", "", "1 6"),
        record("01.01.87", "INVOICE", "   1", "S1", "2", "    100.99", "      0.00", "", "1 6"),
        record("01.01.87", "INVOICE", "   2", "EX1", "5", "    300.00", "      0.00", "", "1 6 8"),
        record("31.03.87", "INVOICE", "   2", "1", "1", "     45.00", "      6.75", "", "1 6"),
        record("31.03.87", "CREDIT NOTE", "   2", "C1", "1", "     50.00-", "      7.50-", "", "1 6"),
        at({{36, "----------"}, {48, "----------"}}),
        at({{10, "TOTAL"}, {36, "    495.99"}, {48, "     14.25"}}),
        at({{10, "OF WHICH BOX 8"}, {36, "    300.00"}}),
        "",
        "",
        "PURCHASES AND OTHER INPUTS - BOXES 2, 4, 7 AND 9",
        "",
        headings,
        codes,
        record("01.01.87", "INVOICE", "   1", "P1", "1", "    100.00", "     15.00", "", "4 7"),
        record("31.03.87", "CREDIT NOTE", "   1", "PC1", "1", "     20.00-", "      3.00-", "", "4 7"),
        record("31.03.87", "INVOICE", "   2", "P2", "2", "     40.00", "      0.00", "", "4 7"),
        record("31.03.87", "INVOICE", "   3", "EU1", "4", "    200.00", "      0.00", "     30.00", "2 4 7 9"),
        at({{36, "----------"}, {48, "----------"}, {60, "----------"}}),
        at({{10, "TOTAL"}, {36, "    320.00"}, {48, "     12.00"}, {60, "     30.00"}}),
        at({{10, "OF WHICH BOX 9"}, {36, "    200.00"}, {60, "     30.00"}}),
    };
    // The sizes must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(body.size(), expected.size()) << ws.printer.bytes();
    for (std::size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(body[n], expected[n]) << n;
}

// For a period that starts at the VAT memorandum's zeroise, the return's
// boxes 1 and 4 are the memorandum's output and input VAT: the two are
// worked apart (the VAT file at each run's end, the boxes from the entries
// at their own dates) and must agree to the penny.
TEST(VatReturnAndMemorandum, BoxesOneAndFourAreTheMemorandumsVatForAPeriodFromItsZeroise) {
    // Built by hand instead of with the fixture, whose setup posts the quarter at once: here the
    // December entries and the zeroise have to come before it. The day after is not posted either,
    // since the VAT file has no dates to leave S2 and P3 out by and its totals would take them in.
    Workstation ws;
    VatReturnStory story(ws);
    // The quarter before: on the VAT file until the zeroise, in no box of the quarter.
    story.run('S', "311286", "ledger_entry",
              "{Enter}" + ledger_entry_keys("1", "", "D1", "1150.00", "150.00", rest_at_code('1')) + "E{Enter}");
    story.run('P', "311286", "ledger_entry",
              "{Enter}" + ledger_entry_keys("1", "", "D2", "230.00", "30.00", rest_at_code('1')) + "E{Enter}");
    // Runs the memorandum at 01.01.87 and checks that it took the keys and went back to the menu.
    // It is used twice, first to zeroise and then only to show the totals.
    const auto memo = [&](const std::string& keys) {
        story.company().start('S', "010187");
        ws.type(keys);
        EXPECT_EQ(ws.run("vat_memo"), "LDGMAIN");
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
    };
    memo("B{Enter}{Enter}");   // zeroise both, no rates changed
    // Has to follow the zeroise. Posted before it, the quarter would be cleared along with
    // December; with no zeroise at all, the file's output VAT would be 150.00 + 14.25 = 164.25
    // against the return's 14.25.
    story.post_quarter();
    // E leaves without zeroising, so the totals are still on file for the next line to read and on
    // the screen for the last two checks.
    memo("E{Enter}");
    const VatRecord vat = vat_record(ws);
    // The EU codes are left unnamed on purpose of the comparison: with code 4 named, box 4 would
    // rise by 30.00 to 42.00, which the memorandum's input VAT does not hold.
    const CommandResult body = run_command(std::string(DAYBOOK_BIN_DIR) + "/daybook-export vat-return --from 1987-01-01 "
                                           "--to 1987-03-31 " + shell_quote(ws.folder.path()));
    ASSERT_EQ(body.status, 0);
    EXPECT_NE(body.out.find("\"vatDueSales\": 14.25,"), std::string::npos) << body.out;
    EXPECT_NE(body.out.find("\"vatReclaimedCurrPeriod\": 12.00,"), std::string::npos) << body.out;
    // Output VAT is held as a negative total and input VAT as a positive one, hence the one minus
    // sign. Both are compared in whole pence, so a stray fraction in the stored figures cannot
    // decide the result.
    EXPECT_EQ(pence_of(-vat.total_output_vat), 1425);
    EXPECT_EQ(pence_of(vat.total_input_vat), 1200);
    // The screen shows the output total without its stored minus sign, as the return does.
    EXPECT_EQ(ws.screen.text(8, 52, 28), "TOTAL OUTPUT VAT       14.25");
    EXPECT_EQ(ws.screen.text(9, 52, 28), "TOTAL INPUT  VAT       12.00");
}

}  // namespace
}  // namespace daybook::testing
