// The allocation arithmetic alone: Enter, typed amounts, "*", holds, the
// finish to line 0 and the purchase ledger's negated list, to the penny.
#include <gtest/gtest.h>

#include "posting/cash_book_allocation.h"

namespace daybook {
namespace {

// The amounts go through encode() and back through item_line(), so the tests see an item as one
// taken from a stored record. The counter is static and runs on from test to test, so no two items
// built here share a record number and no test should count on a particular one.
AllocationLine item(double amount, char type = kInvoiceType, char status = ' ', double paid = 0) {
    LedgerTransaction t;
    t.type = type;
    t.amount = amount;
    t.paid_or_balance = paid;
    t.status = status;
    static long record = 2;
    return item_line(record++, t.encode(), true);
}

Allocation receipt(double amount, std::vector<AllocationLine> items, double discount = 0) {
    std::vector<AllocationLine> lines{unallocated_line(AccountBalance{}, true)};
    for (AllocationLine& l : items) lines.push_back(std::move(l));
    return start_allocation(std::move(lines), amount, discount);
}

TEST(CashBookAllocation, StarPaysInFullThenPartPaysAndPassesOverCreditNotesHeldAndSettledItems) {
    Allocation a = receipt(100.00, {item(60.00), item(-20.00, kCreditNoteType), item(15.00, kInvoiceType, '9'),
                                    item(25.00, kInvoiceType, ' ', 25.00), item(50.00)});
    EXPECT_EQ(allocate_automatically(a, 0), 5);
    EXPECT_EQ(a.lines[1].this_posting, 60.00);
    EXPECT_EQ(a.lines[2].this_posting, 0.00);
    EXPECT_EQ(a.lines[3].this_posting, 0.00);
    EXPECT_EQ(a.lines[4].this_posting, 0.00);
    EXPECT_EQ(a.lines[5].this_posting, 40.00);
    EXPECT_EQ(a.lines[5].remaining, 10.00);
    EXPECT_EQ(a.cash_remaining, 0.00);
    EXPECT_EQ(a.allocated, 100.00);
    EXPECT_FALSE(a.lines[2].changed());
    EXPECT_TRUE(a.lines[5].changed());
}

TEST(CashBookAllocation, PenceAddUpExactlyOverManySmallItems) {
    std::vector<AllocationLine> items;
    for (int i = 0; i < 30; ++i) items.push_back(item(0.10));
    // Thirty items of 0.10 come to 3.00, a penny more than the cash: 29 are paid in full, which
    // uses 2.90, and the last gets 0.09. The comparisons are exact, so sums left unrounded at each
    // step would fail here through binary drift.
    Allocation a = receipt(2.99, std::move(items));
    allocate_automatically(a, 0);
    EXPECT_EQ(a.allocated, 2.99);
    EXPECT_EQ(a.cash_remaining, 0.00);
    EXPECT_EQ(a.lines[30].this_posting, 0.09);
    EXPECT_EQ(a.lines[30].remaining, 0.01);
}

TEST(CashBookAllocation, EnterTakesTheRemainderOnlyWhenStrictlyBelowTheCash) {
    struct Case {
        double cash, remaining;
        std::optional<double> taken;
    };
    // The amount taken is the smaller of the cash and the remainder. At 60.00 against 60.00 both
    // give the same answer, and with no cash there is no amount at all rather than 0.00.
    for (const Case& c : {Case{100.00, 60.00, 60.00}, Case{60.00, 60.00, 60.00}, Case{50.00, 60.00, 50.00},
                          Case{0.00, 60.00, std::nullopt}}) {
        Allocation a = receipt(c.cash, {item(c.remaining)});
        EXPECT_EQ(enter_amount(a, 1), c.taken) << c.cash << " against " << c.remaining;
    }
    Allocation a = receipt(100.00, {item(-20.00, kCreditNoteType), item(10.00, kInvoiceType, '8')});
    EXPECT_EQ(enter_amount(a, 0), std::nullopt);   // the unallocated cash line
    EXPECT_EQ(enter_amount(a, 1), std::nullopt);   // a credit note
    EXPECT_EQ(enter_amount(a, 2), std::nullopt);   // held
}

TEST(CashBookAllocation, TypedAmountsAreBoundedByTheCashTheItemAndTheCreditNote) {
    // Each limit is tried at its exact value, which is accepted, and a penny above, which is
    // refused.
    Allocation a = receipt(50.00, {item(60.00), item(-20.00, kCreditNoteType), item(30.00, kInvoiceType, '9')});
    EXPECT_EQ(typed_amount(a, 1, 50.00), 50.00);
    EXPECT_EQ(typed_amount(a, 1, 50.01), std::nullopt);   // above the cash
    EXPECT_EQ(typed_amount(a, 2, 20.00), 20.00);
    EXPECT_EQ(typed_amount(a, 2, 20.01), std::nullopt);   // above the credit note
    EXPECT_EQ(typed_amount(a, 2, -20.00), -20.00);        // taking the credit note
    EXPECT_EQ(typed_amount(a, 3, 1.00), std::nullopt);    // held
    EXPECT_EQ(typed_amount(a, 3, -1.00), std::nullopt);
    // This leaves 5.00 of cash and 15.00 on the item, so the limits for the next typed amounts
    // come from the allocation so far and not from the opening figures.
    apply(a, 1, 45.00);
    EXPECT_EQ(typed_amount(a, 1, 5.00), 5.00);
    EXPECT_EQ(typed_amount(a, 1, 15.01), std::nullopt);   // above the item's remaining 15.00
    EXPECT_EQ(typed_amount(a, 1, -45.00), -45.00);        // a reversal, unchecked

    Allocation refund = receipt(-30.00, {item(60.00, kInvoiceType, ' ', 60.00)});
    EXPECT_EQ(typed_amount(refund, 1, 30.00), -30.00);    // negated in a refund
}

TEST(CashBookAllocation, FinishingPutsTheCashLeftOnLineZero) {
    Allocation a = receipt(50.00, {item(30.00)});
    allocate_automatically(a, 0);
    finish(a);
    EXPECT_EQ(a.lines[0].this_posting, 20.00);
    EXPECT_EQ(a.lines[0].remaining, -20.00);
    EXPECT_EQ(a.cash_remaining, 0.00);
}

// Only '4' comes back from a hold unchanged, by way of '8'. Every other status tried here is held
// as '9' and released as '0', so a blank or a '5' is not restored.
TEST(CashBookAllocation, HoldReleaseAndJournalMarks) {
    EXPECT_EQ(held_status('4'), '8');
    EXPECT_EQ(held_status(' '), '9');
    EXPECT_EQ(held_status('5'), '9');
    EXPECT_EQ(released_status('8'), '4');
    EXPECT_EQ(released_status('9'), '0');
    EXPECT_EQ(released_status(' '), ' ');
    EXPECT_EQ(journal_status('9'), '5');
    // Holding a held item leaves it as it is, so a balance brought forward
    // held twice and released is still a balance brought forward.
    EXPECT_EQ(held_status('8'), '8');
    EXPECT_EQ(held_status('9'), '9');
    EXPECT_EQ(released_status(held_status(held_status('4'))), '4');
    // A new status alone must count as a change, or a hold without money would never reach the
    // file.
    AllocationLine held = item(10.00);
    held.status = held_status(held.status);
    EXPECT_TRUE(held.changed());   // written back with nothing allocated
}

TEST(CashBookAllocation, ThePurchaseListIsNegatedOnReadSoInvoicesShowPositive) {
    LedgerTransaction t;
    t.type = kInvoiceType;
    t.amount = -60.00;
    t.paid_or_balance = -10.00;
    const AllocationLine line = item_line(5, t.encode(), false);
    EXPECT_EQ(line.brought_forward, 60.00);
    EXPECT_EQ(line.paid, 10.00);
    EXPECT_EQ(line.remaining, 50.00);
    AccountBalance b;
    b.unallocated_cash = 20.00;
    b.unallocated_brought_forward = 25.00;
    // The balance's figures change sign too, and paid is the difference between the other two:
    // -25.00 less -20.00 is -5.00.
    const AllocationLine zero = unallocated_line(b, false);
    EXPECT_EQ(zero.remaining, -20.00);
    EXPECT_EQ(zero.brought_forward, -25.00);
    EXPECT_EQ(zero.paid, -5.00);
    EXPECT_EQ(stored_amount(50.00, false), -50.00);
}

}  // namespace
}  // namespace daybook
