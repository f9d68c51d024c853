// The month-end's arithmetic alone: the aged shift and the balance brought
// forward, the year-end turnover, settled and carried items, and the
// renumbering of an account's kept items with their links.
#include <gtest/gtest.h>

#include "period_end/month_end_plan.h"

namespace daybook {
namespace {

// The turnovers and links start non-zero and differ from one another, so a test can tell a field
// that was cleared from one that was moved or left alone.
AccountBalance aged(double current, double one, double two, double three) {
    AccountBalance b;
    b.current_month = current;
    b.one_month = one;
    b.two_months = two;
    b.three_months_plus = three;
    b.turnover_ytd = 1234.56;
    b.turnover_last_year = 999.99;
    b.turnover_this_month = 321.00;
    b.first_transaction = 7;
    b.last_transaction = 9;
    return b;
}

// An open-item ledger with no year end: the buckets move along by one month and the new current
// month starts empty.
TEST(AgedForward, ShiftsEveryBucketAndBringsTheNewTotalForward) {
    const AccountBalance after = aged_forward(aged(100.00, 50.00, 25.00, 10.00), {.year_end = false, .open_item = true});
    EXPECT_EQ(after.current_month, 0);
    EXPECT_EQ(after.one_month, 100.00);
    EXPECT_EQ(after.two_months, 50.00);
    // The oldest bucket has nowhere further to go, so it gathers the two-month one: 25.00 + 10.00.
    EXPECT_EQ(after.three_months_plus, 35.00);
    // The total is the same before and after the shift: 100 + 50 + 25 + 10 is also 0 + 100 + 50 +
    // 35.
    EXPECT_EQ(after.balance_brought_forward, 185.00);
    EXPECT_EQ(after.turnover_this_month, 0);
    // Without the year end the year's turnovers stand; open item leaves the links.
    EXPECT_EQ(after.turnover_ytd, 1234.56);
    EXPECT_EQ(after.turnover_last_year, 999.99);
    EXPECT_EQ(after.first_transaction, 7);
    EXPECT_EQ(after.last_transaction, 9);
}

TEST(AgedForward, BroughtForwardIsRoundedToThePenny) {
    // Every old bucket, current included, is in the new total. 0.1 + 0.2 +
    // 0.3 is 0.6000000000000001 in binary; 3 x 33.331 is 99.993, shown 99.99.
    EXPECT_EQ(aged_forward(aged(0.1, 0.2, 0.3, 0), {}).balance_brought_forward, 0.6);
    EXPECT_EQ(aged_forward(aged(33.331, 33.331, 0, 33.331), {}).balance_brought_forward, 99.99);
    // Credit balances keep their sign, and a sum already in whole pence comes through the rounding
    // unchanged.
    EXPECT_EQ(aged_forward(aged(-12.5, -7.25, 0, 0), {}).balance_brought_forward, -19.75);
}

TEST(AgedForward, YearEndMovesTheTurnoverAndBalanceForwardDropsTheLinks) {
    const AccountBalance after = aged_forward(aged(1, 2, 3, 4), {.year_end = true, .open_item = false});
    // The year's turnover replaces last year's 999.99; it is not added to it.
    EXPECT_EQ(after.turnover_last_year, 1234.56);
    EXPECT_EQ(after.turnover_ytd, 0);
    EXPECT_EQ(after.first_transaction, 0);
    EXPECT_EQ(after.last_transaction, 0);
    // Summed from the shifted buckets: 1 and 2 moved along, and 3 + 4 gathered in the oldest.
    EXPECT_EQ(after.balance_brought_forward, 1 + 2 + 7);
}

LedgerTransaction item(double amount, double paid, char status = ' ', const char* reference = "INV001") {
    LedgerTransaction t;
    t.date = 870210;
    t.type = kInvoiceType;
    t.reference = reference;
    t.amount = amount;
    t.paid_or_balance = paid;
    t.status = status;
    return t;
}

// The carried fields are compared only when settled is false, so settled rows fill them with 0 and
// a blank. The text in what becomes part of the test's name, which GoogleTest limits to letters,
// digits and underscores.
struct CarriedCase {
    const char* what;
    double amount, paid;
    char status;
    bool settled;
    double carried_amount;
    char carried_status;
};

class CarriedItem : public ::testing::TestWithParam<CarriedCase> {};

TEST_P(CarriedItem, SettledOrCarriedWithTheAmountLeft) {
    const CarriedCase& c = GetParam();
    const LedgerTransaction before = item(c.amount, c.paid, c.status);
    ASSERT_EQ(item_settled(before), c.settled);
    // Only an item with something left to pay goes on to carried_item.
    if (c.settled) return;
    const LedgerTransaction after = carried_item(before);
    EXPECT_EQ(after.amount, c.carried_amount);
    // The payment is already taken off the amount, so it must restart at zero; 30.00 left standing
    // against the reduced 50.00 would count twice.
    EXPECT_EQ(after.paid_or_balance, 0);
    EXPECT_EQ(after.status, c.carried_status);
    EXPECT_EQ(after.reference, "INV001");
    // 870210 is below 2 to the power 24, so a float holds it exactly and the equality is sound.
    EXPECT_EQ(after.date, 870210.0f);
    EXPECT_EQ(after.type, kInvoiceType);
}

// What is left is judged to the penny. 80.00 less 79.996 leaves 0.004, which rounds to nothing, so
// the item is settled; 10.00 less 0.004 rounds back to 10.00, so it counts as unpaid and keeps its
// status. A part-paid item takes status '4' unless it already has '8' or '9'. An overpaid item is
// not settled: 10.00 less 10.01 is carried as -0.01, with its sign turned.
INSTANTIATE_TEST_SUITE_P(
    Items, CarriedItem,
    ::testing::Values(CarriedCase{"paid_79_996_of_80_is_settled", 80.00, 79.996, ' ', true, 0, ' '},
                      CarriedCase{"paid_in_full", 80.00, 80.00, ' ', true, 0, ' '},
                      CarriedCase{"unpaid_keeps_its_status", 80.00, 0, ' ', false, 80.00, ' '},
                      CarriedCase{"unpaid_journal_stays_a_journal", 80.00, 0, '5', false, 80.00, '5'},
                      CarriedCase{"part_paid_becomes_brought_forward", 80.00, 30.00, ' ', false, 50.00, '4'},
                      CarriedCase{"part_paid_held_stays_held", 80.00, 30.00, '9', false, 50.00, '9'},
                      CarriedCase{"part_paid_held_brought_forward_stays", 80.00, 30.00, '8', false, 50.00, '8'},
                      CarriedCase{"the_amount_left_to_the_penny", 100.10, 33.37, ' ', false, 66.73, '4'},
                      CarriedCase{"purchase_invoice_part_paid", -115.00, -15.00, ' ', false, -100.00, '4'},
                      CarriedCase{"credit_note_unpaid", -20.00, 0, ' ', false, -20.00, ' '},
                      CarriedCase{"overpaid_by_a_penny_stays", 10.00, 10.01, ' ', false, -0.01, '4'},
                      CarriedCase{"paid_under_half_a_penny_counts_as_unpaid", 10.00, 0.004, ' ', false, 10.00, ' '}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CarryForward, KeptItemsTakeConsecutiveRecordsWithTheirLinksRebuilt) {
    // Account 3's chain: records 12, 5, 30, 31, of which 5 is settled.
    const std::vector<ChainItem> chain = {
        {12, item(100, 40, ' ', "A")}, {5, item(50, 50, ' ', "B")}, {30, item(20, 0, '9', "C")},
        {31, item(-10, 0, ' ', "D")}};
    // carry_forward moves this counter on by one for each kept item, so one variable handed from
    // account to account keeps the record numbers consecutive.
    long last_written = 7;   // the accounts before took records 2 to 7
    const AccountCarry carry = carry_forward(3, chain, last_written);
    EXPECT_EQ(last_written, 10);
    EXPECT_EQ(carry.first_transaction, 8);
    EXPECT_EQ(carry.last_transaction, 10);
    // An assertion that stops the test, because the loop below indexes three kept items.
    ASSERT_EQ(carry.kept.size(), 3u);
    // The first item's previous holds the account number, 3, not a record, and the last item's
    // next is 0. Settled record 5 takes no new number, so A at 8 links straight to C at 9. A's
    // amount is 100 less 40, and being part paid it becomes '4'; C and D are unpaid and keep their
    // statuses.
    const struct {
        long new_record, old_record;
        const char* reference;
        int previous, next;
        double amount;
        char status;
    } expected[] = {{8, 12, "A", 3, 9, 60, '4'}, {9, 30, "C", 8, 10, 20, '9'}, {10, 31, "D", 9, 0, -10, ' '}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].reference);
        EXPECT_EQ(carry.kept[i].new_record, expected[i].new_record);
        EXPECT_EQ(carry.kept[i].old_record, expected[i].old_record);
        EXPECT_EQ(carry.kept[i].item.reference, expected[i].reference);
        EXPECT_EQ(carry.kept[i].item.previous, expected[i].previous);
        EXPECT_EQ(carry.kept[i].item.next, expected[i].next);
        EXPECT_EQ(carry.kept[i].item.amount, expected[i].amount);
        EXPECT_EQ(carry.kept[i].item.status, expected[i].status);
    }
}

// The two settled items follow the kept one, so its next must be 0 and not a number set aside for
// a record that is never written.
TEST(CarryForward, LastItemSettledEndsTheChainOnTheOneBefore) {
    const std::vector<ChainItem> chain = {{2, item(10, 0)}, {3, item(10, 10)}, {4, item(10, 10)}};
    long last_written = 1;
    const AccountCarry carry = carry_forward(9, chain, last_written);
    ASSERT_EQ(carry.kept.size(), 1u);
    EXPECT_EQ(carry.kept[0].new_record, 2);
    EXPECT_EQ(carry.kept[0].item.previous, 9);
    EXPECT_EQ(carry.kept[0].item.next, 0);
    EXPECT_EQ(carry.first_transaction, 2);
    EXPECT_EQ(carry.last_transaction, 2);
}

// The balance begins with links to records 2 and 3, which take_carry must clear because neither
// item is kept.
TEST(CarryForward, EverythingSettledLeavesNoItemsAndNoLinks) {
    const std::vector<ChainItem> chain = {{2, item(10, 10)}, {3, item(80, 79.996)}};
    long last_written = 4;
    AccountBalance balance;
    balance.first_transaction = 2;
    balance.last_transaction = 3;
    balance.unallocated_cash = -12.50;
    const AccountCarry carry = carry_forward(1, chain, last_written);
    take_carry(balance, carry);
    // No item was kept, so no record number was used up and the next account would still start at
    // 5.
    EXPECT_EQ(last_written, 4);
    EXPECT_TRUE(carry.kept.empty());
    EXPECT_EQ(balance.first_transaction, 0);
    EXPECT_EQ(balance.last_transaction, 0);
    // Taken from the unallocated cash, whether or not the account keeps items.
    EXPECT_EQ(balance.unallocated_brought_forward, -12.50);
}

}  // namespace
}  // namespace daybook
