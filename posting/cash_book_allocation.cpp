// The allocation rules of cash book, step by step.
#include "posting/cash_book_allocation.h"

#include <cmath>

#include "core/money.h"
#include "posting/cash_book_rules.h"

namespace daybook {

namespace {

// a > b to the penny (both already pence amounts).
bool exceeds(double a, double b) { return round_money(a - b) > 0; }

}  // namespace

// The control record gives the remaining figure and paid is worked back from it, the reverse of
// item_line. Brought forward 100 with 60 remaining gives paid 40. The record number stays 0, so
// held(), credit_note() and changed() are all false for this line.
AllocationLine unallocated_line(const AccountBalance& balance, bool sales) {
    AllocationLine line;
    line.brought_forward = balance.unallocated_brought_forward * list_sign(sales);
    line.remaining = balance.unallocated_cash * list_sign(sales);
    line.paid = round_money(line.brought_forward - line.remaining);
    line.paid_as_read = line.paid;
    return line;
}

AllocationLine item_line(long record, const Record& as_read, bool sales) {
    AllocationLine line;
    line.record = record;
    line.item = LedgerTransaction::decode(as_read);
    line.status = line.item.status;
    line.brought_forward = line.item.amount * list_sign(sales);
    line.paid = line.item.paid_or_balance * list_sign(sales);
    // Copied after the sign change, so that changed() compares two amounts in the list's sign.
    line.paid_as_read = line.paid;
    line.remaining = round_money(line.brought_forward - line.paid);
    return line;
}

Allocation start_allocation(std::vector<AllocationLine> lines, double amount, double discount) {
    Allocation allocation;
    allocation.lines = std::move(lines);
    allocation.cash_remaining = round_money(amount + discount);
    return allocation;
}

// The result is only a proposal: nothing moves until it is passed to apply.
std::optional<double> enter_amount(const Allocation& allocation, int line) {
    const AllocationLine& l = allocation.lines.at(static_cast<std::size_t>(line));
    const double cash = allocation.cash_remaining;
    if (cash == 0 || line == 0 || l.credit_note() || l.held()) return std::nullopt;
    // With 100 in cash, an item with 30 remaining gets 30; with 20 in cash it gets 20. In a refund
    // the cash is below 0 and never exceeds the absolute value, so the whole negative cash amount
    // is proposed.
    const double amount = exceeds(cash, std::fabs(l.remaining)) ? l.remaining : cash;
    if (!keeps_item_within_its_amount(l, amount)) return std::nullopt;
    return amount;
}

std::optional<double> typed_amount(const Allocation& allocation, int line, double value) {
    const AllocationLine& l = allocation.lines.at(static_cast<std::size_t>(line));
    if (l.held()) return std::nullopt;
    if (std::fabs(value) > kLargestCashAmount) return std::nullopt;
    const double cash = allocation.cash_remaining;
    // In a refund of 50, a typed 50 becomes -50 and gives back what the item was paid. A typed -50
    // becomes 50 and is refused, at the latest by the cash limit below.
    if (cash < 0 && line != 0 && !l.credit_note()) value = -value;
    if (!keeps_item_within_its_amount(l, value)) return std::nullopt;
    if (value <= 0) return value;   // 0 allocates nothing; below 0 reverses or uses a credit
    if (l.credit_note()) {
        // A credit note is compared by absolute value, since its amount can be negative in the
        // list's sign.
        if (exceeds(value, std::fabs(l.brought_forward))) return std::nullopt;
        if (cash < 0 && exceeds(value, std::fabs(l.this_posting))) return std::nullopt;
        return value;
    }
    if (exceeds(value, cash) || exceeds(value, l.remaining)) return std::nullopt;
    return value;
}

// Checks no limits: the amount must already have passed enter_amount, typed_amount or the tests in
// allocate_automatically. A negative amount raises the cash remaining.
void apply(Allocation& allocation, int line, double amount) {
    AllocationLine& l = allocation.lines.at(static_cast<std::size_t>(line));
    l.this_posting = round_money(l.this_posting + amount);
    l.paid = round_money(line == 0 ? l.paid - amount : l.paid + amount);
    l.remaining = round_money(l.remaining - amount);
    allocation.allocated = round_money(allocation.allocated + amount);
    allocation.cash_remaining = round_money(allocation.cash_remaining - amount);
}

// With 100 in cash and items of 30, 50 and 40 remaining, they get 30, 50 and 20, and the third
// line is returned. In a refund the loop never starts.
int allocate_automatically(Allocation& allocation, int from) {
    int last = from;
    for (int line = from < 1 ? 1 : from; line <= allocation.last_line() && allocation.cash_remaining > 0; ++line) {
        const AllocationLine& l = allocation.lines[static_cast<std::size_t>(line)];
        if (l.remaining <= 0 || l.held() || l.credit_note()) continue;
        const double cash = allocation.cash_remaining;
        apply(allocation, line, exceeds(cash, l.remaining) ? l.remaining : cash);
        last = line;
    }
    return last;
}

void finish(Allocation& allocation) {
    AllocationLine& line0 = allocation.lines.front();
    const double left = allocation.cash_remaining;
    line0.remaining = round_money(line0.remaining - left);
    line0.this_posting = round_money(line0.this_posting + left);
    line0.paid = round_money(line0.brought_forward - line0.remaining);
    allocation.cash_remaining = 0;
}

char held_status(char status) {
    if (is_held_status(status)) return status;   // already held: a brought-forward mark is kept
    return status == kBroughtForwardStatus ? kBroughtForwardHeldStatus : kHeldStatus;
}

// Only the brought-forward mark survives a hold and release; any other status that was turned into
// "9" comes back as "0", whatever it was before.
char released_status(char status) {
    if (status == kBroughtForwardHeldStatus) return kBroughtForwardStatus;
    if (status == kHeldStatus) return '0';
    return status;
}

}  // namespace daybook
