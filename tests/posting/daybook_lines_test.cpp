// The daybook's lines and column totals, built without a screen or printer:
// the columns of an entry, its further analysis lines, the purchase invoice
// number, credit notes with their sign and the totals of a run.
#include "posting/daybook_lines.h"

#include <gtest/gtest.h>

#include "core/money.h"
#include "store/record_bytes.h"
#include "tests/support/printed_lines.h"
#include "ui/report_page.h"

namespace daybook::testing {
namespace {

// Amounts reach the daybook through the formatter passed here, so the sign convention is the
// caller's choice: the sales suffix prints a negative amount with a trailing minus. The false
// turns invoice numbering off, which is why the sales tests pass 0 as the number.
DaybookLines sales_daybook() {
    return DaybookLines(false, [](double value) { return format_money_signed(value, kSalesSignSuffix); });
}

// The amounts go in as given, signed, and nothing checks that total equals vat plus the lines. The
// name is padded to 30 characters, longer than the daybook's name column, so the tests can see
// where it is cut.
LedgerEntryItem invoice(double total, double vat, std::vector<AnalysisLine> lines) {
    LedgerEntryItem item;
    item.date_text = "15.03.87";
    item.account = 12;
    item.account_name = "ABLE ENGINEERING LTD          ";
    item.reference = "INV001";
    item.total = total;
    item.vat = vat;
    item.lines = std::move(lines);
    return item;
}

TEST(DaybookLines, AnEntryWithTwoAnalysisLines) {
    DaybookLines daybook = sales_daybook();
    const std::vector<std::string> lines =
        daybook.entry(invoice(230.0, 30.0, {{150.0, 1, 7}, {50.0, 2, 112}}), 0);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 80u);
    // Columns count from 1. The name is cut to 15 characters inside its brackets and fills columns
    // 15 to 31, just short of the reference at 33.
    EXPECT_EQ(trim_right(lines[0]), at({{1, "15.03.87"}, {10, "  12"}, {15, "(ABLE ENGINEERIN)"},
                                        {33, "INV001"}, {40, "    230.00"}, {51, "     30.00"},
                                        {63, "    150.00"}, {75, "1"}, {78, "  7"}}));
    EXPECT_EQ(trim_right(lines[1]), at({{63, "     50.00"}, {75, "2"}, {78, "112"}}));
    EXPECT_DOUBLE_EQ(daybook.gross_total(), 230.0);
    EXPECT_DOUBLE_EQ(daybook.vat_total(), 30.0);
    EXPECT_DOUBLE_EQ(daybook.net_total(), 200.0);
}

// The net total is summed from the analysis lines and not worked out as gross less VAT: here that
// would give 10.00, but with no lines it stays 0.
TEST(DaybookLines, AnEntryWithoutAnalysisLinesIsOneLineAndNoNet) {
    DaybookLines daybook = sales_daybook();
    const std::vector<std::string> lines = daybook.entry(invoice(11.5, 1.5, {}), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(columns(lines[0], 63, 18), std::string(18, ' '));
    EXPECT_DOUBLE_EQ(daybook.gross_total(), 11.5);
    EXPECT_DOUBLE_EQ(daybook.net_total(), 0.0);
}

TEST(DaybookLines, InvoiceNumberingShortensTheNameForTheNumber) {
    DaybookLines daybook(true, [](double value) { return format_money_signed(value, kPurchaseSignSuffix); });
    const std::vector<std::string> lines = daybook.entry(invoice(-115.0, -15.0, {{-100.0, 1, 3}}), 47);
    ASSERT_EQ(lines.size(), 1u);
    // The name gives up six characters, 15 down to 9, so that the number, right-aligned in six
    // columns, and its dash still end at column 32.
    EXPECT_EQ(columns(lines[0], 15, 18), "(ABLE ENGI)    47-");
    // Purchase invoices are posted negative and show without a sign.
    EXPECT_EQ(columns(lines[0], 40, 11), "    115.00 ");
    EXPECT_EQ(columns(lines[0], 63, 11), "    100.00 ");
}

// Gross is 230.00 - 57.50 + 10.00 = 182.50, VAT 30.00 - 7.50 = 22.50 and net 200.00 - 50.00 +
// 10.00 = 160.00.
TEST(DaybookLines, TotalsAddInvoicesAndCreditNotesOfTheRun) {
    DaybookLines daybook = sales_daybook();
    daybook.entry(invoice(230.0, 30.0, {{150.0, 1, 7}, {50.0, 2, 112}}), 0);
    const std::vector<std::string> credit = daybook.entry(invoice(-57.5, -7.5, {{-50.0, 1, 7}}), 0);
    EXPECT_EQ(columns(credit[0], 40, 11), "     57.50-");
    daybook.entry(invoice(10.0, 0.0, {{10.0, 5, 9}}), 0);

    const std::vector<std::string> totals = daybook.totals();
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(trim_right(totals[0]), at({{40, "----------"}, {51, "----------"}, {63, "----------"}}));
    EXPECT_EQ(trim_right(totals[1]), at({{33, "TOTALS"}, {40, "    182.50"}, {51, "     22.50"}, {63, "    160.00"}}));
    EXPECT_EQ(trim_right(totals[2]), at({{40, "=========="}, {51, "=========="}, {63, "=========="}}));
    // Asking for the totals lines does not clear the sums, so they can still be read afterwards.
    EXPECT_DOUBLE_EQ(daybook.gross_total(), 182.5);
    EXPECT_DOUBLE_EQ(daybook.vat_total(), 22.5);
    EXPECT_DOUBLE_EQ(daybook.net_total(), 160.0);
}

TEST(DaybookLines, AnAmountTooLargeShowsSizeErrorCutToItsColumn) {
    DaybookLines daybook = sales_daybook();
    const std::vector<std::string> lines = daybook.entry(invoice(kMoneyLimit, 0.0, {{kMoneyLimit, 1, 1}}), 0);
    EXPECT_EQ(columns(lines[0], 40, 11), "SIZE ERROR ");
    EXPECT_EQ(columns(daybook.totals()[1], 40, 11), "SIZE ERROR ");
}

}  // namespace
}  // namespace daybook::testing
