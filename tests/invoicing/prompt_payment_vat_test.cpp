// The prompt-payment rule "full" end to end: an invoice offering a
// settlement discount charges VAT on the full price and prints HMRC's
// wording in place of the offer, and its reprint says the same; the cash
// book taking the discount in the next quarter posts the VAT in it to the
// VAT account, takes it off the VAT file's output VAT and records it with
// the receipt in the entries file; and each quarter's return counts what
// fell in it, to the penny.
#include <gtest/gtest.h>

#include "period_end/vat_return_books.h"
#include "store/vat_record.h"
#include "tests/invoicing/invoice_fixture.h"

namespace daybook::testing {
namespace {

const std::string kWarning = "{Enter}";
constexpr int kVatAccount = 25;
constexpr int kDiscountAllowed = 15;

class PromptPaymentVatTest : public ::testing::Test {
protected:
    void SetUp() override {
        trading.company().installation_settings("prompt-payment-vat=full");
        trading.start();
        ws.type(kWarning + kAbleInvoice + "E{Enter}{Enter}");
        ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();
    }
    // Customer 1 pays the invoice of 111.82 on 10.04.87, less its discount
    // of 2.56.
    void take_the_discount() {
        trading.company().start('S', "100487");
        ws.printer = CapturedPrinter();
        ws.type("{Enter}B{Enter}1{Enter}{Enter}{Enter}CHQ1{Enter}1{Enter}109.26{Enter}2.56{Enter}{Enter}*{Enter}"
                "E{Enter}Y{Enter}E{Enter}");
        ASSERT_EQ(ws.run("cash_book"), "LDGMAIN") << ws.screen_dump();
        ASSERT_EQ(ws.terminal.keys_left(), 0u);
    }
    VatReturnBoxes boxes(long from, long to) const { return read_vat_return_books(ws.drives).boxes({from, to}); }

    Workstation ws;
    TradingCompany trading{ws};
};

TEST_F(PromptPaymentVatTest, TheInvoiceChargesVatOnTheFullPriceAndOffersTheDiscountInHmrcsWords) {
    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    ASSERT_GE(lines.size(), 60u);
    // VAT at each code's rate on the goods before the 2.5% discount; the
    // wording folded over the six lines the offer had, short of the totals.
    const std::vector<std::string> expected = {
        at({{2, "1"}, {4, "15.00%"}, {11, "     52.50"}, {22, "      7.87"},
            {36, "A discount of 2.5% of the full price applies"}}),
        at({{2, "2"}, {4, " 0.00%"}, {11, "     19.95"}, {22, "      0.00"}, {36, "if payment is made within 30 days"},
            {71, "    102.45"}}),
        at({{2, "3"}, {4, " 5.00%"}, {11, "     30.00"}, {22, "      1.50"},
            {36, "of the invoice date. No credit note will be"}}),
        at({{36, "issued. Following payment you must"}, {71, "      9.37"}}),
        at({{36, "ensure you have only recovered the VAT"}}),
        at({{36, "actually paid."}, {71, "    111.82"}}),
    };
    for (std::size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(lines[54 + n], expected[n]) << "form line " << 55 + n;

    EXPECT_DOUBLE_EQ(vat_record(ws).total_output_vat, -9.37);
    EXPECT_NEAR(nominal_account(ws, "SDBSUMM", kVatAccount).current_balance, -9.37, 1e-9);
    EXPECT_DOUBLE_EQ(transaction(ws, 'S', 2).amount, 111.82);
}

TEST_F(PromptPaymentVatTest, AReprintSaysWhatTheInvoiceSaidThoughTheRuleHasChangedSince) {
    const std::vector<std::string> original = trimmed(ws.printer.lines());
    ASSERT_GE(original.size(), 60u);
    trading.company().installation_settings("prompt-payment-vat=discounted");
    trading.company().start('S');
    ws.printer = CapturedPrinter();
    ws.type("{Enter}1{Enter}Y{Enter}E{Enter}");
    ASSERT_EQ(ws.run("invoice_reprint"), "LDGMAIN") << ws.screen_dump();
    const std::vector<std::string> copy = trimmed(ws.printer.lines());
    ASSERT_GE(copy.size(), 60u);
    for (std::size_t n = 54; n < 60; ++n) EXPECT_EQ(copy[n], original[n]) << "form line " << n + 1;
}

TEST_F(PromptPaymentVatTest, TheCashBookTakesTheVatInTheDiscountToTheVatAccountAndRecordsItWithTheReceipt) {
    take_the_discount();
    // 2.56 of the 111.82 shared over the invoice's codes by their gross:
    // code 1 1.38 with 256 x 7.87 / 111.82 = 0.18 VAT in it, code 2 0.46,
    // code 3 0.72 with 0.03.
    const std::vector<std::string> summary = trimmed(printed_lines_with(ws, "V.A.T. ON DISCOUNT"));
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0], at({{8, "25"}, {12, "V.A.T. ON DISCOUNT"}, {51, "      0.21"}}));
    EXPECT_NEAR(nominal_account(ws, "SDBSUMM", kVatAccount).current_balance, -9.16, 1e-9);
    EXPECT_NEAR(nominal_account(ws, "SDBSUMM", kDiscountAllowed).current_balance, 2.35, 1e-9);
    EXPECT_DOUBLE_EQ(vat_record(ws).total_output_vat, -9.16);

    const VatReturnBooks books = read_vat_return_books(ws.drives);
    const LoggedEntry& receipt = books.sales.entries().back();
    ASSERT_EQ(receipt.head.kind, EntryKind::kReceipt);
    EXPECT_DOUBLE_EQ(receipt.head.gross, 109.26);
    EXPECT_DOUBLE_EQ(receipt.head.discount, 2.56);
    EXPECT_DOUBLE_EQ(receipt.head.vat, 0.21);
    const struct {
        int code;
        double net, vat;
    } shares[] = {{1, 1.20, 0.18}, {2, 0.46, 0.00}, {3, 0.69, 0.03}};
    ASSERT_EQ(receipt.lines.size(), std::size(shares));
    for (std::size_t n = 0; n < receipt.lines.size(); ++n) {
        EXPECT_EQ(receipt.lines[n].vat_code, shares[n].code);
        EXPECT_DOUBLE_EQ(receipt.lines[n].net, shares[n].net) << shares[n].code;
        EXPECT_DOUBLE_EQ(receipt.lines[n].vat, shares[n].vat) << shares[n].code;
        EXPECT_EQ(receipt.lines[n].nominal_account, kDiscountAllowed);
    }
}

TEST_F(PromptPaymentVatTest, EachQuartersReturnCountsTheInvoiceAndTheDiscountWhereTheyFell) {
    take_the_discount();
    const VatReturnBoxes first = boxes(19870101, 19870331), second = boxes(19870401, 19870630);
    EXPECT_EQ(first.box(1), 937);
    EXPECT_EQ(first.box(6), 10245);
    EXPECT_EQ(first.box(5), 937);
    // The discount taken in April: its VAT off box 1 and the rest off box 6,
    // a repayment of 0.21 for the quarter.
    EXPECT_EQ(second.box(1), -21);
    EXPECT_EQ(second.box(3), -21);
    EXPECT_EQ(second.box(6), -235);
    EXPECT_EQ(second.whole_pounds(6), -2);
    EXPECT_EQ(second.box(5), 21);
    EXPECT_TRUE(second.repayment());
    ASSERT_EQ(second.records.size(), 3u);
    EXPECT_EQ(second.records[0].reference, "CHQ1");
    EXPECT_EQ(second.records[0].vat, -18);
}

TEST(PromptPaymentVatDiscounted, TheShippedRuleChargesVatOnTheDiscountedPriceAndTheDiscountCarriesNone) {
    Workstation ws;
    TradingCompany trading{ws};
    trading.start();
    ws.type(kWarning + kAbleInvoice + "E{Enter}{Enter}");
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN");
    EXPECT_DOUBLE_EQ(vat_record(ws).total_output_vat, -9.14);
    trading.company().start('S', "100487");
    ws.type("{Enter}B{Enter}1{Enter}{Enter}{Enter}CHQ1{Enter}1{Enter}109.03{Enter}2.56{Enter}{Enter}*{Enter}"
            "E{Enter}Y{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN") << ws.screen_dump();
    EXPECT_DOUBLE_EQ(vat_record(ws).total_output_vat, -9.14);
    EXPECT_NEAR(nominal_account(ws, "SDBSUMM", kDiscountAllowed).current_balance, 2.56, 1e-9);
    EXPECT_TRUE(printed_lines_with(ws, "V.A.T. ON DISCOUNT").empty());
    const VatReturnBoxes second = read_vat_return_books(ws.drives).boxes({19870401, 19870630});
    EXPECT_EQ(second.box(1), 0);
    EXPECT_EQ(second.box(6), 0);
}

}  // namespace
}  // namespace daybook::testing
