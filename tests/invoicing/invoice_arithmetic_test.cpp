// The arithmetic of a document, to the penny: line nets, VAT per code on
// the goods less the settlement discount, the discount offered, and the
// document's part of the run's nominal movements.
#include <gtest/gtest.h>

#include "invoicing/invoice_arithmetic.h"

namespace daybook {
namespace {

// Checks the money functions directly, with no files, screen or keys. Each document is built from
// priced lines and passed to total_document, which fills in the document's own totals and adds its
// share to the InvoiceRunTotals given. In the run's nominal totals sales and VAT are negative and
// debtors positive, so an invoice's movements add up to nothing: -100.00 - 14.62 + 114.62. VAT
// codes count from 1 and the arrays from 0, so code 3 is the third rate, 5 per cent.
constexpr VatRates kRates = {0.15f, 0.0f, 0.05f, 0.15f, 0.15f, 0.15f};
// VAT is posted to the first account, 25, and the document total to the second, 24.
constexpr InvoiceRunAccounts kAccounts{25, 24};

// The net is worked out here because total_document starts from lines that already have one. It is
// positive for credit notes too; total_document turns the sign.
InvoiceLine priced(int vat_code, int nominal, double quantity, double price) {
    InvoiceLine line;
    line.kind = LineKind::kNonStock;
    line.vat_code = vat_code;
    line.nominal_account = nominal;
    line.quantity = quantity;
    line.unit_price = price;
    line.net = line_net(quantity, price);
    return line;
}

TEST(InvoiceArithmetic, PenceAreCutAfterTheTextRoundingAndKeepTheirSign) {
    struct Case {
        double amount, pence;
    };
    // This is not plain truncation: 0.126 goes up to 0.13, while an exact half penny such as 0.125
    // or 14.625 goes down.
    for (const Case& c : {Case{0.126, 0.13}, Case{0.125, 0.12}, Case{-0.126, -0.13}, Case{14.625, 14.62},
                          Case{0.0, 0.0}, Case{1234.5649, 1234.56}}) {
        EXPECT_DOUBLE_EQ(round_pence(c.amount), c.pence) << c.amount;
    }
    EXPECT_DOUBLE_EQ(line_net(12.5, 0.33), 4.12);   // 4.125 is cut
    // 19.99 x 0.15 = 2.9985, which comes to 3.00.
    EXPECT_DOUBLE_EQ(line_vat(19.99, 1, kRates), 3.0);
    EXPECT_DOUBLE_EQ(line_vat(19.99, 2, kRates), 0.0);
}

TEST(InvoiceArithmetic, SettlementDiscountLowersTheVatBaseOnly) {
    InvoiceDocument document;
    document.discount_applies = true;
    document.discount_rate = 2.5f;
    document.lines = {priced(1, 1, 1, 100.0)};
    // The argument is the number of nominal accounts, so it must reach the highest one posted to,
    // here 25.
    InvoiceRunTotals run(30);
    total_document(document, kRates, kAccounts, run);
    EXPECT_DOUBLE_EQ(document.vat[0], 14.62);   // 100 x 0.975 x 0.15 = 14.625, cut
    EXPECT_DOUBLE_EQ(document.discount_total, 2.50);
    // The goods stay at 100.00 in the total. The 2.50 is only offered, and takes effect through
    // the lower VAT.
    EXPECT_DOUBLE_EQ(document.document_total, 114.62);
    EXPECT_DOUBLE_EQ(run.nominal.total(1), -100.0);
    EXPECT_DOUBLE_EQ(run.nominal.total(25), -14.62);
    EXPECT_DOUBLE_EQ(run.nominal.total(24), 114.62);
}

TEST(InvoiceArithmetic, CreditNoteNegatesItsLinesAndItsPostings) {
    InvoiceDocument document;
    document.credit_note = true;
    document.lines = {priced(1, 1, 2, 10.0)};
    InvoiceRunTotals run(30);
    total_document(document, kRates, kAccounts, run);
    // The line inside the document is changed, not a copy, so later users of the document see the
    // negative net.
    EXPECT_DOUBLE_EQ(document.lines[0].net, -20.0);
    EXPECT_DOUBLE_EQ(document.vat_total, -3.0);
    EXPECT_DOUBLE_EQ(document.document_total, -23.0);
    EXPECT_DOUBLE_EQ(run.nominal.total(1), 20.0);
    EXPECT_DOUBLE_EQ(run.nominal.total(25), 3.0);
    EXPECT_DOUBLE_EQ(run.nominal.total(24), -23.0);
    EXPECT_DOUBLE_EQ(run.net_goods[0], -20.0);
}

TEST(InvoiceArithmetic, ThreeCodesWithDiscountAndTextLinesAddUpByCode) {
    InvoiceDocument document;
    document.discount_applies = true;
    document.discount_rate = 2.5f;
    // The kind is left at its default and no amounts are set; the line must add nothing to any
    // code.
    InvoiceLine text;
    text.description = "DELIVERED TO SITE OFFICE";
    document.lines = {priced(1, 1, 10, 4.50), priced(2, 1, 5, 3.99), text, priced(3, 1, 2.5, 12.00),
                      priced(1, 10, 1, 7.50)};
    InvoiceRunTotals run(30);
    // Starting from 1.00 shows that the run's goods are added to and not replaced: 1.00 + 52.50 =
    // 53.50.
    run.net_goods = {1.0, 0, 0, 0, 0, 0};   // an earlier document of the run
    total_document(document, kRates, kAccounts, run);
    EXPECT_DOUBLE_EQ(document.goods[0], 52.50);
    EXPECT_DOUBLE_EQ(document.goods[1], 19.95);
    EXPECT_DOUBLE_EQ(document.goods[2], 30.00);
    EXPECT_DOUBLE_EQ(document.vat[0], 7.68);    // 52.50 x 0.975 x 0.15 = 7.678
    EXPECT_DOUBLE_EQ(document.vat[1], 0.0);
    EXPECT_DOUBLE_EQ(document.vat[2], 1.46);    // 30.00 x 0.975 x 0.05 = 1.4625
    EXPECT_DOUBLE_EQ(document.discount_total, 2.56);   // 1.31 + 0.50 + 0.75
    EXPECT_DOUBLE_EQ(document.vat_total, 9.14);
    EXPECT_DOUBLE_EQ(document.goods_total, 102.45);
    EXPECT_DOUBLE_EQ(document.document_total, 111.59);
    // Account 1 takes 45.00 + 19.95 + 30.00 over three VAT codes, because nominal totals go by
    // account. The sum is built up in binary fractions, hence the tolerance.
    EXPECT_NEAR(run.nominal.total(1), -94.95, 1e-9);
    EXPECT_DOUBLE_EQ(run.nominal.total(10), -7.50);
    EXPECT_DOUBLE_EQ(run.nominal.total(24), 111.59);
    EXPECT_DOUBLE_EQ(run.net_goods[0], 53.50);
}

}  // namespace
}  // namespace daybook
