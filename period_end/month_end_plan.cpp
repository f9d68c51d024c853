// Ageing a balance record, settling and carrying items, and numbering the
// kept items of an account into consecutive records.
#include "period_end/month_end_plan.h"

#include <cmath>

#include "core/money.h"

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

LedgerTransaction carried_item(const LedgerTransaction& item) {
    LedgerTransaction carried = item;
    // The amount left, to the penny: the subtraction of two amounts in
    // pounds leaves binary dust (100.10 - 33.37 is 66.729999...), which
    // would otherwise be carried, and added to, month after month.
    carried.amount = round_money(item_outstanding(item));
    carried.paid_or_balance = 0;
    if (round_money(item.paid_or_balance) != 0 && !is_held_status(item.status)) carried.status = kBroughtForwardStatus;
    return carried;
}

AccountCarry carry_forward(int account, const std::vector<ChainItem>& chain, long& last_written) {
    AccountCarry carry;
    for (const ChainItem& link : chain) {
        if (item_settled(link.item)) continue;
        KeptItem kept;
        kept.old_record = link.record;
        kept.new_record = ++last_written;
        kept.item = carried_item(link.item);
        kept.item.previous = carry.kept.empty() ? account : static_cast<int>(kept.new_record - 1);
        kept.item.next = 0;
        if (!carry.kept.empty()) carry.kept.back().item.next = static_cast<int>(kept.new_record);
        carry.kept.push_back(kept);
    }
    if (!carry.kept.empty()) {
        carry.first_transaction = static_cast<int>(carry.kept.front().new_record);
        carry.last_transaction = static_cast<int>(carry.kept.back().new_record);
    }
    return carry;
}

void take_carry(AccountBalance& balance, const AccountCarry& carry) {
    balance.first_transaction = carry.first_transaction;
    balance.last_transaction = carry.last_transaction;
    balance.unallocated_brought_forward = balance.unallocated_cash;
}

}  // namespace daybook
