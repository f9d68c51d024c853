// The nine boxes worked from entries alone: which entries count in which box
// and with what sign, the codes of goods moved with the EU, the reverse
// charge of an acquisition, a discount's VAT taken off, box 5 never
// negative, and boxes 6 to 9 in whole pounds with the pence dropped.
#include <gtest/gtest.h>

#include "period_end/vat_return_boxes.h"

namespace daybook {
namespace {

struct Line {
    int code;
    double net, vat;
};

// Given lines, the header's VAT and gross are summed from them and the last two arguments are
// ignored; those count only where `lines` is empty. A test that wants a header at odds with its
// lines overwrites it afterwards.
LoggedEntry entry(char ledger, EntryKind kind, std::vector<Line> lines, double gross = 0, double vat = 0) {
    static long record = 1;
    LoggedEntry e;
    // The counter runs on across the tests of one program run, starting at record 2, so no two
    // entries share a number and a test can tell them apart by it.
    e.record = ++record;
    e.head.ledger = ledger;
    e.head.kind = kind;
    e.head.date = 250115;
    e.head.account = 3;
    e.head.reference = "R" + std::to_string(record);
    double net = 0, line_vat = 0;
    for (const Line& l : lines) {
        EntryLine line;
        line.vat_code = l.code;
        line.net = l.net;
        line.vat = l.vat;
        e.lines.push_back(line);
        net += l.net;
        line_vat += l.vat;
    }
    e.head.vat = lines.empty() ? vat : line_vat;
    e.head.gross = lines.empty() ? gross : net + line_vat;
    return e;
}

constexpr EntryKind kInv = EntryKind::kInvoice, kCrn = EntryKind::kCreditNote;

// The pointers lead into the caller's vector. Where a test passes a braced list, that vector is
// gone when the statement ends, so a check that followed a pointer back to its entry would need a
// named vector.
VatReturnBoxes boxes_of(const std::vector<LoggedEntry>& entries, const VatReturnCodes& codes = {}) {
    std::vector<const LoggedEntry*> pointers;
    for (const LoggedEntry& e : entries) pointers.push_back(&e);
    return vat_return_boxes(pointers, codes);
}

TEST(VatReturnBoxes, EachKindOfEntryCountsInItsBoxesWithItsSign) {
    VatReturnCodes eu;
    eu.acquisition_codes = "4";
    eu.dispatch_codes = "5";
    // Rates run from code 1, so code 4 takes the fourth, 0.20: an acquisition of 250.00 gives
    // 50.00 in boxes 2 and 4, although its own line carries no VAT.
    eu.rates = {0.20f, 0.05f, 0.0f, 0.20f, 0.0f, 0.0f};
    // The line here is the discount's split, not the money received: 6.00 is 5.00 net and 1.00
    // VAT. The gross worked from it is then replaced by 114.00. Against an invoice of 100.00 and
    // 20.00 VAT, box 1 falls to 19.00 and box 6 to 95.00.
    LoggedEntry receipt = entry('S', EntryKind::kReceipt, {{1, 5.00, 1.00}});
    receipt.head.gross = 114.00;
    receipt.head.discount = 6.00;
    LoggedEntry payment = entry('P', EntryKind::kPayment, {{1, 2.50, 0.50}});
    payment.head.gross = 57.00;
    payment.head.discount = 3.00;
    LoggedEntry plain_receipt = entry('S', EntryKind::kReceipt, {});
    plain_receipt.head.gross = 50.00;
    plain_receipt.head.discount = 2.00;   // a discount under the old rule: its VAT was never charged
    LoggedEntry nominal = entry('S', EntryKind::kNominal, {});
    nominal.head.gross = 300.00;

    struct Case {
        std::string what;
        std::vector<LoggedEntry> entries;
        // Box n is at index n - 1, and boxes 6 to 9 are in pence here as well. For the purchases
        // less a credit note, 10.00 - 0.40 gives 960 in box 4, and box 5 is also 960 because box 3
        // is 0.
        std::array<long long, 9> pence;   // boxes 1 to 9
    } cases[] = {
        {"a sales invoice over two codes", {entry('S', kInv, {{1, 100.00, 20.00}, {2, 40.00, 2.00}})},
         {2200, 0, 2200, 0, 2200, 14000, 0, 0, 0}},
        {"a sales credit note comes off", {entry('S', kInv, {{1, 100.00, 20.00}}), entry('S', kCrn, {{1, 10.00, 2.00}})},
         {1800, 0, 1800, 0, 1800, 9000, 0, 0, 0}},
        {"purchases less a credit note", {entry('P', kInv, {{1, 50.00, 10.00}}), entry('P', kCrn, {{2, 8.00, 0.40}})},
         {0, 0, 0, 960, 960, 0, 4200, 0, 0}},
        {"an acquisition: its VAT due in box 2 and reclaimed in box 4", {entry('P', kInv, {{4, 250.00, 0}})},
         {0, 5000, 5000, 5000, 0, 0, 25000, 0, 25000}},
        {"a dispatch is in box 6 and box 8", {entry('S', kInv, {{5, 300.00, 0}, {1, 10.00, 2.00}})},
         {200, 0, 200, 0, 200, 31000, 0, 30000, 0}},
        {"the codes count on their own ledger only", {entry('S', kInv, {{4, 10.00, 2.00}}), entry('P', kInv, {{5, 20.00, 0}})},
         {200, 0, 200, 0, 200, 1000, 2000, 0, 0}},
        {"a discount's VAT comes off outputs and inputs", {entry('S', kInv, {{1, 100.00, 20.00}}), receipt,
                                                          entry('P', kInv, {{1, 50.00, 10.00}}), payment},
         {1900, 0, 1900, 950, 950, 9500, 4750, 0, 0}},
        {"nominal entries and discounts without VAT count nowhere", {nominal, plain_receipt}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an entry without analysis lines counts its own net and VAT", {entry('S', kInv, {}, 117.50, 17.50)},
         {1750, 0, 1750, 0, 1750, 10000, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const VatReturnBoxes boxes = boxes_of(c.entries, eu);
        EXPECT_EQ(boxes.pence, c.pence) << c.what;
    }
}

TEST(VatReturnBoxes, BoxFiveIsTheDifferenceNeverNegativeAndSaysWhichWayItGoes) {
    // Both halves of this test end with 1200 in box 5, from 20.00 - 8.00 and from 8.00 - 20.00, so
    // repayment() is what tells them apart.
    const VatReturnBoxes owed = boxes_of({entry('S', kInv, {{1, 100.00, 20.00}}), entry('P', kInv, {{1, 40.00, 8.00}})});
    EXPECT_EQ(owed.box(5), 1200);
    EXPECT_FALSE(owed.repayment());
    const VatReturnBoxes reclaim = boxes_of({entry('S', kInv, {{1, 40.00, 8.00}}), entry('P', kInv, {{1, 100.00, 20.00}})});
    EXPECT_EQ(reclaim.box(3), 800);
    EXPECT_EQ(reclaim.box(4), 2000);
    EXPECT_EQ(reclaim.box(5), 1200);
    EXPECT_TRUE(reclaim.repayment());
}

TEST(VatReturnBoxes, BoxesSixToNineDropTheirPenceTowardNought) {
    const VatReturnBoxes up = boxes_of({entry('S', kInv, {{1, 6726.99, 0}})});
    EXPECT_EQ(up.box(6), 672699);
    EXPECT_EQ(up.whole_pounds(6), 6726);   // not rounded to 6727
    // A negative total shows which way the pence go: -123.75 becomes -123, where rounding down
    // would give -124.
    const VatReturnBoxes down = boxes_of({entry('S', kCrn, {{1, 123.75, 0}})});
    EXPECT_EQ(down.whole_pounds(6), -123);
}

TEST(VatReturnBoxes, AnEntrysVatIsWhatItPostedThoughItsLinesSharesLeaveAPenny) {
    // Ledger entry's one VAT amount shared over its lines: a record whose
    // shares were a penny short still counts the entry's own VAT.
    LoggedEntry e = entry('S', kInv, {{1, 33.33, 6.66}, {2, 10.00, 0.50}});
    // The lines add up to 6.66 + 0.50 = 7.16, which entry() put in the header; the header is
    // raised by a penny and the lines are left alone.
    e.head.vat = 7.17;
    const VatReturnBoxes boxes = boxes_of({e});
    EXPECT_EQ(boxes.box(1), 717);
    ASSERT_EQ(boxes.records.size(), 2u);
    EXPECT_EQ(boxes.records[0].vat, 667);   // the record of the most VAT takes the penny
    EXPECT_EQ(boxes.records[1].vat, 50);
}

TEST(VatReturnBoxes, RecordsAreSalesThenPurchasesEachByDateEachSignedAsItCounts) {
    LoggedEntry late = entry('S', kInv, {{1, 10.00, 2.00}});
    late.head.date = 250331;
    LoggedEntry early = entry('S', kCrn, {{1, 5.00, 1.00}});
    early.head.date = 250101;
    LoggedEntry bought = entry('P', kInv, {{1, 1.00, 0.20}});
    bought.head.date = 241231;   // the day before: the caller's dating decides what is in
    // Passed in an order that matches neither ledger nor date. The purchase has the earliest date
    // of the three and must still come last, behind both sales.
    const VatReturnBoxes boxes = boxes_of({bought, late, early});
    ASSERT_EQ(boxes.records.size(), 3u);
    EXPECT_EQ(boxes.records[0].entry, early.record);
    EXPECT_EQ(boxes.records[0].net, -500);
    EXPECT_EQ(boxes.records[1].entry, late.record);
    EXPECT_EQ(boxes.records[2].entry, bought.record);
    EXPECT_FALSE(boxes.records[2].sales());
}

}  // namespace
}  // namespace daybook
