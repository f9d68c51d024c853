// LDG46LU's grouping of REMINFO records into payments and the figures of an
// advice, alone.
#include <gtest/gtest.h>

#include "menus/remittance_advice_layout.h"

namespace daybook {
namespace {

// The reference is the same throughout, since these tests tell records apart by kind, number and
// amount.
RemittanceRecord record(char kind, int number, double amount) {
    RemittanceRecord r;
    r.record_kind = kind;
    r.number = number;
    r.amount = amount;
    r.reference = "000101";
    return r;
}

// Of three headers two survive. Payment 1 keeps its own amount as discount and takes details 3 and
// 4. Payment 2 has neither an amount nor records after it. Payment 3 also has a zero header, but
// the U record's -10.00 keeps it, as unallocated money and not as a detail.
TEST(RemittanceGroups, EachHeaderTakesTheRecordsAfterItAndEmptyPaymentsAndStraysAreDropped) {
    const std::vector<RemittanceGroup> groups = remittance_groups({
        record('D', 9, -5.00),                                        // before any header
        record('H', 1, -2.50), record('D', 3, -60.00), record('D', 4, -40.00),
        record('H', 2, 0.00),                                         // a hold only: nothing paid
        record('H', 3, 0.00), record('U', 0, -10.00),
        record(' ', 0, 0.00),                                         // a blank record
    });
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].supplier, 1);
    EXPECT_EQ(groups[0].discount, -2.50);
    ASSERT_EQ(groups[0].details.size(), 2u);
    EXPECT_EQ(groups[0].details[1].number, 4);
    EXPECT_EQ(groups[1].supplier, 3);
    EXPECT_EQ(groups[1].unallocated, -10.00);
    EXPECT_TRUE(groups[1].details.empty());
}

// 60.00 - 15.00 + 10.00 - 2.50 = 52.50. The discount is held positive here and subtracted, whereas
// a group carries it negative.
TEST(RemittanceAdviceTotal, ItemsPaidAndOnAccountLessTheDiscount) {
    RemittanceAdvice advice;
    advice.items = {{"02.03.87", "NS100", "", 60.00}, {"03.03.87", "NS9", "", -15.00}};
    advice.discount = 2.50;
    advice.on_account = 10.00;
    EXPECT_EQ(advice.total(), 52.50);
}

}  // namespace
}  // namespace daybook
