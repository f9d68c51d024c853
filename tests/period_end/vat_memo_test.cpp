// The VAT memorandum: its table on the screen and the printer, the zeroise
// of inputs, outputs or both, the rates, the refusals, and the error report
// of a run-time error.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/money.h"
#include "period_end/vat_memo_table.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "store/mbf.h"
#include "tests/period_end/period_fixture.h"
#include "tests/period_end/stopped_run.h"

namespace daybook::testing {
namespace {

// Checks the VAT memorandum at two levels. The table tests hand a VatRecord built in memory to
// vat_memo_table and compare the lines it returns. The fixture tests post one sales and one
// purchase invoice, run the whole program on typed keys, then look at the VAT file, the screen,
// the paper and the count of bells. Output VAT is held negative and shown positive. Several tests
// let the keys run out on purpose: the run then throws InputEnded and the screen stays as it was
// at that prompt.
VatRecord figures(double output_vat, double input_vat) {
    VatRecord vat;
    vat.rates = {0.15f, 0.0f, 0.175f, 0, 0, 0};
    vat.outputs = {1000.0, 0, 1234.567, 0, 0, 0};
    vat.inputs = {600.0, 12.345, 0, 0, 0, 0};
    vat.total_output_vat = output_vat;
    vat.total_input_vat = input_vat;
    return vat;
}

// The eleven lines are two of headings, six rates, a rule, the totals and a closing rule, so index
// 9 is the totals line the next tests pick out. The totals are cut like the lines above them:
// 1000.00 + 1234.567 = 2234.567 shows 2234.56.
TEST(VatMemoTable, EveryLineAtItsColumnsWithTheMemorandumsOwnMoney) {
    const std::vector<std::string> expected = {
        at({{20, "   S T A T I S T I C S"}, {52, " V A T   L I A B I L I T Y"}}),
        at({{1, "      RATE%"}, {20, "   OUTPUTS      INPUTS"}}),
        // 1234.567 is cut to 1234.56, where format_money would show 1234.57;
        // 12.345 shows 12.34 either way.
        at({{1, " 1    15.00"}, {20, "   1000.00      600.00"}, {52, "TOTAL OUTPUT VAT  "}, {70, "    150.00"}}),
        at({{1, " 2     0.00"}, {20, "      0.00       12.34"}, {52, "TOTAL INPUT  VAT  "}, {70, "     90.00"}}),
        at({{1, " 3    17.50"}, {20, "   1234.56        0.00"}}),
        at({{1, " 4     0.00"}, {20, "      0.00        0.00"}}),
        at({{1, " 5     0.00"}, {20, "      0.00        0.00"}}),
        at({{1, " 6     0.00"}, {20, "      0.00        0.00"}}),
        at({{20, "----------  ----------"}, {68, "------------"}}),
        at({{20, "   2234.56      612.34"}, {52, "NET LIABILITY     "}, {70, "     60.00"}}),
        at({{20, "==========  =========="}, {68, "============"}}),
    };
    EXPECT_EQ(vat_memo_table(figures(-150.0, 90.0)), expected);
    EXPECT_EQ(format_money(1234.567), "   1234.57");
}

TEST(VatMemoTable, FiguresInWholePenceShowTheirPenceThoughBinaryHoldsThemJustBelow) {
    // 6378.65 + 29.98 + 17.45 is 6426.0799999999990 in binary, and 963.50 -
    // 369.69 is 593.80999999999995: cut to pence as they stand, the total
    // and the net liability would each come out a penny short of the
    // figures above them.
    VatRecord vat;
    vat.outputs = {6378.65, 29.98, 17.45, 0, 0, 0};
    vat.inputs = {2406.06, 0, 0, 0, 1234.567, 0};
    vat.total_output_vat = -963.50;
    vat.total_input_vat = 369.69;
    const std::vector<std::string> lines = vat_memo_table(vat);
    // Index 19 is column 20, where the outputs begin. The inputs add to 2406.06 + 1234.567 =
    // 3640.627 and are cut to 3640.62, so the correction for whole pence must not turn into
    // rounding.
    EXPECT_EQ(lines.at(9).substr(19, 22), "   6426.08     3640.62") << lines.at(9);
    EXPECT_EQ(lines.at(9).substr(51), "NET LIABILITY         593.81");
    EXPECT_EQ(lines.at(6).substr(19, 22), "      0.00     1234.56");   // a third decimal is still cut
}

// Signs play no part: -150 with 90 and 150 with -90 both give 60.00. "Cr." appears only when input
// VAT is the larger, as 50 against 90 gives 40.00; equal figures show 0.00 without it.
TEST(VatMemoTable, NetLiabilityComparesMagnitudesAndMarksMoreInputVatCr) {
    const struct {
        double output_vat, input_vat;
        std::string shown;
    } cases[] = {
        {-150.0, 90.0, "NET LIABILITY          60.00"},
        {-50.0, 90.0, "NET LIABILITY  Cr.     40.00"},
        {150.0, -90.0, "NET LIABILITY          60.00"},
        {90.0, 90.0, "NET LIABILITY           0.00"},
    };
    for (const auto& c : cases) {
        const std::string line = vat_memo_table(figures(c.output_vat, c.input_vat)).at(9);
        EXPECT_EQ(line.substr(51), c.shown) << c.output_vat << " " << c.input_vat;
    }
}

class VatMemoTest : public ::testing::Test {
protected:
    // The net of each invoice is what reaches the VAT file: 115.00 - 15.00 = 100.00 of outputs and
    // 57.50 - 7.50 = 50.00 of inputs, both at code 1. The tests below rely on these figures.
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.supplier(1, "NORTHERN SUPPLIES");
        // Both ledgers post into the one VAT file.
        run_ledger_entry(ws, company, 'S', entry_keys(1, '1', "S1", "115.00", "15.00"));
        run_ledger_entry(ws, company, 'P', entry_keys(1, '1', "P1", "57.50", "7.50"));
        set_rate(1, 0.15f);
    }
    // Codes count from 1 and the array from 0, so code 1 sets rates[0]. The rate is a fraction,
    // 0.15 for 15%. Encoding goes back into the record just read, not into a new one.
    void set_rate(int code, float rate) {
        Record record = raw_record(ws, "VAT", 1);
        VatRecord vat = VatRecord::decode(record);
        vat.rates[static_cast<std::size_t>(code - 1)] = rate;
        vat.encode(record);
        write_raw_record(ws, "VAT", 1, record);
    }
    // For runs that reach their end: one that runs out of keys throws before the check that none
    // are left. The fresh printer keeps an earlier run's paper out of the comparison, and the
    // bells are noted just before the run because the screen's count carries on from run to run.
    std::string run_vat_memo(const std::string& keys) {
        company.start('S');
        ws.printer = CapturedPrinter();
        ws.type(keys);
        bells_before_ = ws.screen.bells();
        const std::string next = ws.run("vat_memo");
        EXPECT_EQ(ws.terminal.keys_left(), 0u) << keys;
        return next;
    }
    Workstation ws;
    Company company{ws};
    int bells_before_ = 0;
};

// The table starts at screen row 6, so rate 1 is on row 8 and the totals are on row 15. The net
// liability is 15.00 - 7.50 = 7.50.
TEST_F(VatMemoTest, ShowsAndPrintsTheTableAndEndsWithoutWritingAtE) {
    const std::string vat = ws.folder.read("VAT");
    EXPECT_EQ(run_vat_memo("E{Enter}"), "LDGMAIN");
    EXPECT_EQ(ws.folder.read("VAT"), vat);

    EXPECT_EQ(ws.screen.row(5), at({{33, "VAT MEMORANDUM"}}));
    EXPECT_EQ(ws.screen.row(8), at({{1, " 1    15.00"}, {20, "    100.00       50.00"}, {52, "TOTAL OUTPUT VAT  "},
                                    {70, "     15.00"}}));
    // Each rate stands under "RATE%", in the columns its field is typed in.
    EXPECT_EQ(ws.screen.text(7, 7, 5), "RATE%");
    EXPECT_EQ(ws.screen.text(8, 7, 5), "15.00");
    EXPECT_EQ(ws.screen.row(9), at({{1, " 2    15.00"}, {20, "      0.00        0.00"}, {52, "TOTAL INPUT  VAT  "},
                                    {70, "      7.50"}}));
    EXPECT_EQ(ws.screen.row(15), at({{20, "    100.00       50.00"}, {52, "NET LIABILITY     "}, {70, "      7.50"}}));
    const std::pair<int, std::string> options[] = {{19, "Do you want to zeroise any figures E"},
                                                   {20, "B - Zero    Both"},
                                                   {21, "I - Inputs  Only"},
                                                   {22, "O - Outputs Only"},
                                                   {23, "E - END"}};
    for (const auto& [row, text] : options) EXPECT_EQ(ws.screen.row(row), at({{20, text}})) << row;

    const std::vector<std::string> printed = trimmed(ws.printer.lines());
    ASSERT_EQ(printed.size(), 15u);
    EXPECT_EQ(printed[0], at({{34, "TEST TRADING CO"}}));
    EXPECT_EQ(printed[1], "15.03.87");
    EXPECT_EQ(printed[2], at({{34, "VAT MEMORANDUM"}}));
    EXPECT_EQ(printed[3], "");
    // Four heading lines come before the table on paper, so screen row 6 is printed[4] and row 16
    // is printed[14], the last of the fifteen. Comparing the two directly keeps screen and paper
    // from drifting apart.
    for (int row = 6; row <= 16; ++row) EXPECT_EQ(printed[static_cast<std::size_t>(row - 2)], ws.screen.row(row));
}

// Comparing bytes shows that the outputs were not merely decoded and written back to a near value.
// The two ranges left out, bytes 24 to 71 and 120 to 127, are the ones the zeroise may change: the
// six inputs and the total input VAT.
TEST_F(VatMemoTest, InputsOnlyZeroiseLeavesTheOutputsByteForByte) {
    const Record before = raw_record(ws, "VAT", 1);
    EXPECT_EQ(run_vat_memo("I{Enter}{Enter}"), "LDGMAIN");   // Enter: no rate changes
    const Record after = raw_record(ws, "VAT", 1);
    const VatRecord vat = VatRecord::decode(after);
    for (double input : vat.inputs) EXPECT_EQ(input, 0.0);
    EXPECT_EQ(vat.total_input_vat, 0.0);
    EXPECT_EQ(after.substr(0, 24), before.substr(0, 24));      // rates
    EXPECT_EQ(after.substr(72, 48), before.substr(72, 48));    // outputs
    EXPECT_EQ(after.substr(128), before.substr(128));          // output VAT and spare
    // The stored sign is kept as well: the 15.00 of output VAT is still held as -15.00.
    EXPECT_DOUBLE_EQ(vat.total_output_vat, -15.0);
    EXPECT_EQ(trimmed(ws.printer.lines()).back(), at({{20, "*** INPUT V.A.T. FIGURES ZEROISED ***"}}));
    EXPECT_EQ(ws.screen.text(20, 20, 48), "Do you want to change any V.A.T. rates ( Y/N )N ");   // Enter shows "N" at column 66
}

TEST_F(VatMemoTest, EachZeroiseClearsItsFiguresAndSaysSo) {
    const struct {
        std::string key;
        bool inputs_cleared, outputs_cleared;
        std::string printed;
    } cases[] = {
        {"B", true, true, "*** ALL V.A.T. FIGURES ZEROISED ***"},
        {"O", false, true, "*** OUTPUT V.A.T. FIGURES ZEROISED ***"},
    };
    const std::string original = ws.folder.read("VAT");
    for (const auto& c : cases) {
        // Each case needs figures to clear, and the case before it has zeroised some, so the file
        // is put back first.
        ws.folder.write("VAT", original);
        EXPECT_EQ(run_vat_memo(c.key + "{Enter}{Enter}"), "LDGMAIN");
        const VatRecord vat = vat_record(ws);
        // Comparing two truth values tests both directions: after "O" the inputs must still be
        // other than zero, not just the outputs cleared.
        EXPECT_EQ(vat.total_input_vat == 0, c.inputs_cleared) << c.key;
        EXPECT_EQ(vat.inputs[0] == 0, c.inputs_cleared) << c.key;
        EXPECT_EQ(vat.total_output_vat == 0, c.outputs_cleared) << c.key;
        EXPECT_EQ(vat.outputs[0] == 0, c.outputs_cleared) << c.key;
        EXPECT_EQ(trimmed(ws.printer.lines()).back(), at({{20, c.printed}})) << c.key;
    }
}

// After each rate the program asks for another rate number, until "E" ends it. A bare Enter in the
// rate field keeps the old value.
TEST_F(VatMemoTest, ARateChangeIsStoredAsAFractionAndShownOnTheNextRun) {
    // Rate 3 typed 17.50; rate 1 kept with Enter (and the bell).
    EXPECT_EQ(run_vat_memo("B{Enter}Y{Enter}3{Enter}17.50{Enter}1{Enter}{Enter}E{Enter}"), "LDGMAIN");
    EXPECT_EQ(ws.screen.bells() - bells_before_, 1);
    const Record record = raw_record(ws, "VAT", 1);
    const MbfSingle rate_3 = mbf_single_from(0.175f);
    // Rates take four bytes each, so rate 3 starts at byte 8. The bytes are compared with the MBF
    // form of 0.175, which shows that the typed 17.50 was divided by 100 before it was stored.
    EXPECT_EQ(record.substr(8, 4), std::string(rate_3.begin(), rate_3.end()));
    const MbfSingle rate_1 = mbf_single_from(0.15f);
    EXPECT_EQ(record.substr(0, 4), std::string(rate_1.begin(), rate_1.end()));
    EXPECT_EQ(ws.screen.text(10, 1, 11), " 3    17.50");   // the typed rate shown on its own line
    EXPECT_EQ(ws.screen.text(8, 1, 11), " 1    15.00");    // the kept rate as it was

    // A second run reads the rate back from the file, so this fails if the first run only changed
    // its screen.
    EXPECT_EQ(run_vat_memo("E{Enter}"), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(10, 1, 11), " 3    17.50");
}

TEST_F(VatMemoTest, UnusualRatesAreTakenOnlyOnceTheUserIsSure) {
    // 30: asked, "N" asks for the rate again; 25 and then 1: asked, "Y"
    // takes them; 0 is taken at once; 24.99 is usual.
    EXPECT_EQ(run_vat_memo("B{Enter}Y{Enter}"
                           "2{Enter}30{Enter}N{Enter}25{Enter}Y{Enter}"
                           "4{Enter}1{Enter}Y{Enter}"
                           "5{Enter}0{Enter}"
                           "6{Enter}24.99{Enter}E{Enter}"),
              "LDGMAIN");
    // Rate 2 holds the 25 typed after 30 was turned down with "N". The limits are tested from both
    // sides: 25 and 1 bring the question, 24.99 and 0 do not.
    const VatRecord vat = vat_record(ws);
    EXPECT_FLOAT_EQ(vat.rates[1], 0.25f);
    EXPECT_FLOAT_EQ(vat.rates[3], 0.01f);
    EXPECT_FLOAT_EQ(vat.rates[4], 0.0f);
    EXPECT_FLOAT_EQ(vat.rates[5], 0.2499f);
    EXPECT_EQ(ws.screen.bells() - bells_before_, 0);
    EXPECT_EQ(ws.screen.row(23), "");   // the question is gone once answered
}

TEST_F(VatMemoTest, TheUnusualValueQuestionAtItsPlace) {
    company.start('S');
    ws.type("B{Enter}Y{Enter}2{Enter}30{Enter}");
    // The keys end at the question, which leaves it on the screen to be looked at. It fills 29
    // columns from column 25, so the cursor waits at column 54.
    EXPECT_THROW(ws.run("vat_memo"), InputEnded);
    EXPECT_EQ(ws.screen.text(23, 25, 29), "UNUSUAL VALUE - ARE YOU SURE ");
    EXPECT_EQ(ws.screen.cursor_row(), 23);
    EXPECT_EQ(ws.screen.cursor_column(), 54);
}

// The last three cases choose "B" and still leave the file unchanged, so a zeroise is not written
// while the rate questions are open. Lower-case "e" is taken at the first question although "i" is
// refused.
TEST_F(VatMemoTest, RefusedAnswersRingTheBellAndWriteNothing) {
    const std::string vat = ws.folder.read("VAT");
    const struct {
        std::string keys;
        int bells;
    } cases[] = {
        {"{Enter}X{Enter}i{Enter}e{Enter}", 3},                  // empty, X and lower-case i at the zeroise
        {"B{Enter}X{Enter}", 1},                                 // then the keys run out: nothing written
        {"B{Enter}Y{Enter}7{Enter}0{Enter}X{Enter}", 3},        // rate numbers outside 1 to 6
        {"B{Enter}Y{Enter}1{Enter}abc{Enter}12.5{Enter}", 2},   // rates that are not amounts
    };
    for (const auto& c : cases) {
        ws.folder.write("VAT", vat);
        company.start('S');
        const int bells_before = ws.screen.bells();
        ws.type(c.keys);
        // The case that begins with a bare Enter is the only one whose keys reach the end of the
        // program. A new case that ends normally has to begin the same way or this test must
        // change.
        if (c.keys.starts_with("{Enter}")) {
            EXPECT_EQ(ws.run("vat_memo"), "LDGMAIN") << c.keys;
        } else {
            EXPECT_THROW(ws.run("vat_memo"), InputEnded) << c.keys;
        }
        EXPECT_EQ(ws.screen.bells() - bells_before, c.bells) << c.keys;
        EXPECT_EQ(ws.folder.read("VAT"), vat) << c.keys;
    }
}

// A zeroise and a rate change, the run stopped at each of its writes in
// turn: the next program finds the VAT file as it was or as the whole run
// leaves it, and the paper says the figures are zeroised only when they are.
TEST_F(VatMemoTest, AStopAtAnyWriteLeavesTheVatFileAsBeforeOrAfterAndThePaperNeverAheadOfIt) {
    // The zeroise and the new rate must reach the file together: a stop that left the inputs
    // cleared but rate 3 still old would match neither state.
    expect_every_stop_leaves_before_or_after(
        ws, [this] { company.start('S'); }, "vat_memo", "I{Enter}Y{Enter}3{Enter}17.50{Enter}E{Enter}", {"VAT"},
        "ZEROISED", [this] {
            // Confirms that the whole run did change the file. If it had not, before and after
            // would be the same and the check at each stop would prove nothing.
            const VatRecord whole = vat_record(ws);
            EXPECT_EQ(whole.total_input_vat, 0.0);
            EXPECT_FLOAT_EQ(whole.rates[2], 0.175f);
        });
}

TEST_F(VatMemoTest, ColourPrintersGetTheHeadingColoursAroundTheTitlesAndTheZeroiseLine) {
    company.settings("37=6 15=1 16=2 17=3").start('S');
    ws.printer = CapturedPrinter();
    ws.type("I{Enter}N{Enter}");
    EXPECT_EQ(ws.run("vat_memo"), "LDGMAIN");
    const std::vector<std::string> printed = ws.printer.lines();
    // The zero byte is added as a counted string because a plain literal would end at it and the
    // sequence would lose its last byte.
    const std::string reset = "\x1br" + std::string(1, '\0');
    // Settings 15, 16 and 17 supply the bytes 1, 2 and 3 for the company name, the title and the
    // zeroise line. The colour sequence comes before the padding, so the text keeps its column.
    // The lines are compared untrimmed.
    EXPECT_EQ(printed[0], "\x1br\x01" + at({{34, "TEST TRADING CO"}}) + reset);
    EXPECT_EQ(printed[2], "\x1br\x02" + at({{34, "VAT MEMORANDUM"}}) + reset);
    EXPECT_EQ(printed.back(), "\x1br\x03" + std::string(19, ' ') + "*** INPUT V.A.T. FIGURES ZEROISED ***" + reset);
}

// Opening another missing file first gives the line number to expect, so the test does not depend
// on a number that moves when platform/host_file.cpp is edited.
TEST_F(VatMemoTest, AMissingVatFileIsReportedWithTheLineThatRaisedTheError) {
    // The error a missing file raises, and where.
    int line = 0;
    std::string file;
    try {
        FileAccess files(ws.drives);
        files.open(1, "C:NOSUCH", kVatRecordLength);
    } catch (const RunTimeError& error) {
        line = error.line();
        file = error.source_file();
    }
    // Without this, an open that raised nothing would leave line at 0 and the comparison further
    // down would be meaningless.
    ASSERT_GT(line, 0);

    std::filesystem::remove(ws.folder.file("VAT"));
    company.start('S');
    ws.printer = CapturedPrinter();
    try {
        ws.run("vat_memo");
        FAIL() << "vat_memo went on without its file";
    } catch (const RunTimeError& error) {
        // The error is shown on the screen and still reaches the caller. The empty paper at the
        // end shows that the file is needed before anything is printed.
        EXPECT_EQ(error.code(), kFileNotFound);
    }
    EXPECT_EQ(ws.screen.row(22), "PROGRAM ERROR - CODE = 53");
    EXPECT_EQ(ws.screen.row(23), "LINE NO " + std::to_string(line) + " (" + file + ")");
    EXPECT_EQ(file, "platform/host_file.cpp");
    EXPECT_EQ(ws.screen.cursor_row(), 24);
    EXPECT_TRUE(ws.printer.lines().empty());
}

TEST_F(VatMemoTest, OnAFloppySystemTheMainProgramDiskIsAskedForWhenTheMenuIsMissing) {
    company.settings("10=I 11=F").start('S');
    // This registry knows vat_memo alone, so the chain back to LDGMAIN finds no program. The
    // station shares the fixture's terminal, drives and common area, so ws.type and ws.screen
    // still apply to it.
    const Registry without_menu({{"", "vat_memo", "VAT MEMORANDUM", ws.station.programs.find("vat_memo")->run}});
    Station station{ws.common, ws.terminal, ws.printer, ws.drives, ws.clock, without_menu};
    // "E" ends the memorandum and "x" answers the request for the disk. The menu is still missing,
    // so the program waits for another key and the input ends there.
    ws.type("E{Enter}x");
    EXPECT_THROW(run_chain(station, "vat_memo"), InputEnded);
    EXPECT_EQ(ws.screen.row(23), at({{17, "INSERT THE MAIN PROGRAM DISK THEN PRESS ANY KEY"}}));
}

}  // namespace
}  // namespace daybook::testing
