// The posting summary on its own: sides and amounts, the control account
// below the rule, and where the block starts and stays on the page.
#include <gtest/gtest.h>

#include "posting/posting_summary.h"
#include "store/record_bytes.h"
#include "tests/support/printed_lines.h"
#include "tests/support/report_pages.h"
#include "ui/console.h"

namespace daybook::testing {
namespace {

class PostingSummaryTest : public ::testing::Test {
protected:
    PostingSummaryTest() : totals(29) {
        ws.start_suite('S', "150387");
        totals.remember_name(1, "SALES 1                       ");
        totals.remember_name(2, "SALES 2                       ");
        totals.remember_name(24, "DEBTORS CONTROL               ");
    }
    // Prints the summary on page 1 of a daybook with `lines_left` lines free;
    // returns the printed lines.
    std::vector<std::string> print(int lines_left) {
        std::optional<Console> console = start_program(ws.station);
        page.set_up(60, 7);
        page.heading(1) = "HEADING";
        leave_lines_free(page, lines_left);
        print_posting_summary(*console, page, ws.printer, print_settings(ws.common), totals, 24);
        return ws.printer.lines();
    }
    Workstation ws;
    NominalRunTotals totals;
    ReportPage page;
};

TEST_F(PostingSummaryTest, DebitsAndCreditsWithTheControlAccountLast) {
    totals.add(1, 100.0);
    totals.add(2, -100.0);
    const std::vector<std::string> lines = print(40);
    ASSERT_EQ(lines.size(), 14u);   // no page was started
    const std::vector<std::string> printed = trimmed(lines);
    EXPECT_EQ(printed[7], at({{17, "   1"}, {22, "SALES 1"}, {50, "DR."}, {54, "    100.00"}}));
    EXPECT_EQ(printed[8], at({{17, "   2"}, {22, "SALES 2"}, {50, "CR."}, {54, "    100.00"}}));
    EXPECT_EQ(printed[9], at({{54, "----------"}}));
    EXPECT_EQ(printed[10], at({{17, "  24"}, {22, "DEBTORS CONTROL"}, {50, "DR."}, {54, "      0.00"}}));
    EXPECT_EQ(printed[11], at({{54, "=========="}}));
    EXPECT_EQ(printed[13], at({{27, "***** NOMINAL UPDATED *****"}}));
    EXPECT_EQ(page.lines_left(), 40 - 14);
}

TEST_F(PostingSummaryTest, StartsANewPageWhenFewerThanTenLinesAreLeft) {
    const std::vector<std::string> nine = print(9);
    ASSERT_FALSE(nine.empty());
    EXPECT_EQ(nine[0], "HEADING");
    EXPECT_EQ(page.page_number(), 2);

    ws.printer = CapturedPrinter{};
    const std::vector<std::string> ten = print(10);
    ASSERT_FALSE(ten.empty());
    EXPECT_NE(ten[0], "HEADING");
    EXPECT_EQ(page.page_number(), 1);
}

TEST_F(PostingSummaryTest, TheControlAccountStaysUnderItsRule) {
    // Ten lines left and two accounts: the rule fills the page, and the
    // control account is still printed on it before the page turns.
    totals.add(1, 50.0);
    totals.add(2, 25.0);
    const std::vector<std::string> lines = print(10);
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(trim_right(lines[9]), at({{54, "----------"}}));
    EXPECT_EQ(lines[10].substr(16, 4), "  24");
    EXPECT_EQ(lines[11], "HEADING");   // the closing rule starts the next page
}

TEST_F(PostingSummaryTest, ShowsItsProgressOnTheScreenWithTheBell) {
    print(40);
    EXPECT_EQ(ws.screen.text(10, 25, 36), "POSTINGS SUMMARY IS BEING PRINTED   ");
    EXPECT_EQ(ws.screen.bells(), 1);
}

}  // namespace
}  // namespace daybook::testing
