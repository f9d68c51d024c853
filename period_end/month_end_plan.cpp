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

const KeptItem* ChainCarry::add(long record, const LedgerTransaction& item) {
    // As item_settled and carried_item, the paid amount rounded once.
    const double paid = round_money(item.paid_or_balance);
    const double outstanding = item.amount - paid;
    if (std::fabs(outstanding) < kHalfPenny) return nullptr;
    const long new_record = ++last_written_;
    const int at = waiting_ ? 1 - waiting_at_ : 0;
    KeptItem& kept = kept_[at];
    kept.old_record = record;
    kept.new_record = new_record;
    kept.item = item;
    carry_over(kept.item, paid, outstanding);
    kept.item.previous = first_ == 0 ? account_ : static_cast<int>(new_record - 1);
    kept.item.next = 0;
    if (first_ == 0) first_ = static_cast<int>(new_record);
    last_ = static_cast<int>(new_record);
    const KeptItem* ready = nullptr;
    if (waiting_) {
        kept_[waiting_at_].item.next = static_cast<int>(new_record);
        ready = &kept_[waiting_at_];
    }
    waiting_ = true;
    waiting_at_ = at;
    return ready;
}

const KeptItem* ChainCarry::finish() {
    if (!waiting_) return nullptr;
    waiting_ = false;
    return &kept_[waiting_at_];
}

AccountCarry carry_forward(int account, const std::vector<ChainItem>& chain, long& last_written) {
    AccountCarry carry;
    ChainCarry items(account, last_written);
    for (const ChainItem& link : chain) {
        if (const KeptItem* kept = items.add(link.record, link.item)) carry.kept.push_back(*kept);
    }
    if (const KeptItem* kept = items.finish()) carry.kept.push_back(*kept);
    carry.first_transaction = items.first_transaction();
    carry.last_transaction = items.last_transaction();
    return carry;
}

namespace {
void take_chain(AccountBalance& balance, int first_transaction, int last_transaction) {
    balance.first_transaction = first_transaction;
    balance.last_transaction = last_transaction;
    balance.unallocated_brought_forward = balance.unallocated_cash;
}
}  // namespace

void take_carry(AccountBalance& balance, const AccountCarry& carry) {
    take_chain(balance, carry.first_transaction, carry.last_transaction);
}

void take_carry(AccountBalance& balance, const ChainCarry& carry) {
    take_chain(balance, carry.first_transaction(), carry.last_transaction());
}

}  // namespace daybook
