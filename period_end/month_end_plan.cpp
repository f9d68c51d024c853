// Ageing a balance record, settling and carrying items, and numbering the
// kept items of an account into consecutive records.
#include "period_end/month_end_plan.h"

#include <cmath>

#include "framework/money.h"

namespace daybook {

namespace {

// Below this an item is settled: half a penny.
constexpr double kHalfPenny = 0.005;

}  // namespace

AccountBalance aged_forward(const AccountBalance& before, const MonthEndChoice& choice) {
    AccountBalance after = before;
    after.three_months_plus = before.three_months_plus + before.two_months;
    after.two_months = before.one_month;
    after.one_month = before.current_month;
    after.current_month = 0;
    after.balance_brought_forward = round_money(after.one_month + after.two_months + after.three_months_plus);
    after.turnover_this_month = 0;
    if (choice.year_end) {
        after.turnover_last_year = before.turnover_ytd;
        after.turnover_ytd = 0;
    }
    if (!choice.open_item) {
        after.first_transaction = 0;
        after.last_transaction = 0;
    }
    return after;
}

double item_outstanding(const LedgerTransaction& item) { return item.amount - round_money(item.paid_or_balance); }

bool item_settled(const LedgerTransaction& item) { return std::fabs(item_outstanding(item)) < kHalfPenny; }

namespace {

// carried_item's fields, over `carried` (a copy of the item), given what was
// paid rounded to pence and what is left.
void carry_over(LedgerTransaction& carried, double paid, double outstanding) {
    // The amount left, to the penny: the subtraction of two amounts in
    // pounds leaves binary dust (100.10 - 33.37 is 66.729999...), which
    // would otherwise be carried, and added to, month after month.
    carried.amount = round_money(outstanding);
    carried.paid_or_balance = 0;
    if (paid != 0 && !is_held_status(carried.status)) carried.status = kBroughtForwardStatus;
}

}  // namespace

LedgerTransaction carried_item(const LedgerTransaction& item) {
    LedgerTransaction carried = item;
    carry_over(carried, round_money(item.paid_or_balance), item_outstanding(item));
    return carried;
}

AccountCarry carry_forward(int account, const std::vector<ChainItem>& chain, long& last_written) {
    AccountCarry carry;
    carry_forward(account, chain, last_written, carry);
    return carry;
}

void carry_forward(int account, const std::vector<ChainItem>& chain, long& last_written, AccountCarry& carry) {
    carry.kept.clear();
    carry.first_transaction = carry.last_transaction = 0;
    for (const ChainItem& link : chain) {
        // As item_settled and carried_item, the paid amount rounded once.
        const double paid = round_money(link.item.paid_or_balance);
        const double outstanding = link.item.amount - paid;
        if (std::fabs(outstanding) < kHalfPenny) continue;
        if (!carry.kept.empty()) carry.kept.back().item.next = static_cast<int>(last_written + 1);
        KeptItem& kept = carry.kept.emplace_back();
        kept.old_record = link.record;
        kept.new_record = ++last_written;
        kept.item = link.item;
        carry_over(kept.item, paid, outstanding);
        kept.item.previous = carry.kept.size() == 1 ? account : static_cast<int>(kept.new_record - 1);
        kept.item.next = 0;
    }
    if (!carry.kept.empty()) {
        carry.first_transaction = static_cast<int>(carry.kept.front().new_record);
        carry.last_transaction = static_cast<int>(carry.kept.back().new_record);
    }
}

void take_carry(AccountBalance& balance, const AccountCarry& carry) {
    balance.first_transaction = carry.first_transaction;
    balance.last_transaction = carry.last_transaction;
    balance.unallocated_brought_forward = balance.unallocated_cash;
}

}  // namespace daybook
