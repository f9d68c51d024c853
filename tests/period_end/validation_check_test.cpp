// The validation's arithmetic alone: the account check in whole pence (a
// penny is always a difference, binary dust never is), which difference is
// the error, the ledger total, the nominal check; and the printed lines at
// their columns.
#include <gtest/gtest.h>

#include "period_end/validation_check.h"
#include "period_end/validation_report.h"

namespace daybook {
namespace {

// Feeds hand-built balances to the checking and line-building functions, with no files or screen
// behind them. with_aged fills the four aged buckets and sets last_transaction; the open item
// tests then set account_balance and unallocated_cash themselves. Balances go in as doubles but
// the transaction figure goes in as pence, so the rounding of the balances is the check's own
// work. Agreement is an empty optional, so a test establishes that a result exists before it reads
// the figures.
AccountBalance with_aged(double current, double one = 0, double two = 0, double three = 0) {
    AccountBalance b;
    b.current_month = current;
    b.one_month = one;
    b.two_months = two;
    b.three_months_plus = three;
    b.last_transaction = 2;
    return b;
}

TEST(AccountCheck, BalanceForwardInWholePence) {
    const struct {
        double aged, transactions;
        bool agrees;
        // The size of the difference without its sign: -50.00 against -49.99 is -5000 against
        // -4999 pence, and the error is 1, not -1.
        long long error;
    } cases[] = {
        {100.00, 100.00, true, 0},
        {100.00, 99.99, false, 1},      // one penny
        {0.30, 0.1 + 0.2, true, 0},     // 0.30000000000000004
        {100.015, 100.01, true, 0},     // both show as 100.01
        {-50.00, -49.99, false, 1},
        {12.34, 0, false, 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aged);
        const auto found = check_account(with_aged(c.aged), pence_of(c.transactions), false);
        ASSERT_EQ(!found.has_value(), c.agrees);
        if (found) {
            EXPECT_EQ(found->error, c.error);
        }
    }
}

TEST(AccountCheck, AgedDebtsAreTheRoundedBucketsAdded) {
    // 0.1 + 0.2 in two buckets against a transaction figure of 0.30.
    EXPECT_FALSE(check_account(with_aged(0.1, 0.2), pence_of(0.30), false).has_value());
    // Each bucket is rounded before the adding: 10.004 gives 1000 pence, four times 4000. Adding
    // first would give 40.016, which rounds to 4002.
    EXPECT_EQ(aged_debts_pence(with_aged(10.004, 10.004, 10.004, 10.004)), 4000);
}

TEST(AccountCheck, OpenItemAgreesWhenBalanceLessUnallocatedMatches) {
    // Aged debts 100.00, items outstanding 100.00, balance 80.00, unallocated -20.00: B = 100.00.
    AccountBalance b = with_aged(100.00);
    b.account_balance = 80.00;
    b.unallocated_cash = -20.00;
    EXPECT_FALSE(check_account(b, 10000, true).has_value());
}

TEST(AccountCheck, OpenItemErrorIsTheFirstDifferenceOfAPenny) {
    const struct {
        const char* what;
        double aged, items, balance;
        long long error;
    } cases[] = {
        {"aged against items first", 100.00, 99.00, 50.00, 100},
        {"then balance against items", 100.00, 100.00, 99.99, 1},
        {"aged and items agree, balance a penny out", 20.00, 20.00, 20.01, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AccountBalance b = with_aged(c.aged);
        // The check takes unallocated cash off the account balance, so 5.00 is taken off here to
        // make that subtraction land on c.balance: 50.00 is stored as 45.00, and 45.00 - (-5.00)
        // is 50.00 again.
        b.account_balance = c.balance - 5.00;
        b.unallocated_cash = -5.00;
        const auto found = check_account(b, pence_of(c.items), true);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->error, c.error);
        // The balance reported is the one after unallocated cash is taken off, not the stored
        // account_balance; for 99.99 the record holds 94.99.
        EXPECT_EQ(found->balance, pence_of(c.balance));
        EXPECT_EQ(found->unallocated, -500);
        EXPECT_EQ(found->aged_debts, pence_of(c.aged));
        EXPECT_EQ(found->transactions, pence_of(c.items));
    }
}

TEST(LedgerTotal, OpenItemIncludesUnallocatedCashAndBalanceForwardDoesNot) {
    AccountBalance b = with_aged(100.00, 20.00);
    b.unallocated_cash = -30.00;
    // 100.00 + 20.00 - 30.00 is 9000 pence; without the unallocated cash it stays at 12000.
    EXPECT_EQ(ledger_total_part(b, true), 9000);
    EXPECT_EQ(ledger_total_part(b, false), 12000);
}

TEST(ItemsOutstanding, RoundedAlongTheChain) {
    LedgerTransaction a, c;
    a.amount = 100.10;
    a.paid_or_balance = 33.37;
    c.amount = -0.1;
    c.paid_or_balance = 0.2;
    // Each item counts as amount less paid_or_balance: 66.73 for the first and -0.30 for the
    // second, together 66.43.
    EXPECT_EQ(items_outstanding_pence({a, c}), 6643);
    EXPECT_EQ(items_outstanding_pence({}), 0);
}

TEST(NominalCheck, PostingsAddUpFromTheBroughtForwardBalance) {
    EXPECT_FALSE(check_nominal(10.00, {0.1, 0.2, -5.00}, 5.30).has_value());
    // 10.00 + 0.1 + 0.2 is 1030 pence against a stored 1031, so a single penny is reported with
    // both figures.
    const auto found = check_nominal(10.00, {0.1, 0.2}, 10.31);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->stored, 1031);
    EXPECT_EQ(found->added, 1030);
}

TEST(ValidationLines, ErrorLineFieldsAtTheirColumns) {
    AccountDisagreement d{.transactions = -1234, .aged_debts = 5000, .balance = 4999, .unallocated = -250, .error = 6234};
    // substr counts from 0, so offset 11 is print column 12. Amounts are 11 wide with the sign in
    // the last place; the error is 10 wide and has no sign place.
    const std::string open = account_error_line(42, d, true, true);
    ASSERT_EQ(open.size(), 80u);
    EXPECT_EQ(open.substr(0, 7), "     42");
    EXPECT_EQ(open.substr(11, 11), "     12.34-");
    EXPECT_EQ(open.substr(23, 11), "     50.00 ");
    EXPECT_EQ(open.substr(35, 11), "     49.99 ");
    EXPECT_EQ(open.substr(47, 11), "      2.50-");
    EXPECT_EQ(open.substr(59, 10), "     62.34");
    const std::string forward = account_error_line(7, d, false, false);
    EXPECT_EQ(forward.substr(3, 4), "   7");
    EXPECT_EQ(forward.substr(11, 11), "     12.34 ");   // purchase: negative plain
    EXPECT_EQ(forward.substr(23, 11), "     50.00-");
    EXPECT_EQ(forward.substr(35, 24), std::string(24, ' '));
}

TEST(ValidationLines, ControlTotalBlocks) {
    const auto balanced = control_total_lines(12345, 12345, true);
    ASSERT_EQ(balanced.size(), 1u);
    EXPECT_EQ(balanced[0].substr(27, 26), "***   TOTALS BALANCE   ***");

    const auto out = control_total_lines(12345, 12245, true);
    // The size has to be settled first, because the lines below are reached by index and a shorter
    // block would be read past its end.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[1].substr(25, 32), "***   TOTALS DON'T BALANCE   ***");
    EXPECT_EQ(out[3].substr(21, 25), "DEBTOR'S CONTROL TOTAL = ");
    // The control total printed is the first argument, and the discrepancy is 12345 - 12245 = 100
    // pence.
    EXPECT_EQ(out[3].substr(47, 11), "    123.45 ");
    EXPECT_EQ(out[4].substr(32, 24), "DISCREPANCY =       1.00");
    EXPECT_EQ(out[6].substr(9, 55), "YOU ARE ADVISED TO REVERT TO YOUR LAST ACCURATE BACK-UP");
    EXPECT_EQ(out[7].substr(9, 42), "DISK AND RE-ENTER ANY DATA FROM THAT POINT");

    const auto totals = ledger_totals_lines(-4200, true);
    ASSERT_EQ(totals.size(), 5u);
    EXPECT_EQ(totals[2], std::string(80, '-'));
    EXPECT_EQ(totals[3].substr(13, 23), "T O T A L S      42.00-");
}

}  // namespace
}  // namespace daybook
