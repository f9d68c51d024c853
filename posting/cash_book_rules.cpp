// The checks of a cash book entry.
#include "posting/cash_book_rules.h"

#include <algorithm>
#include <cmath>

#include "core/dates.h"
#include "core/money.h"
#include "posting/cash_book_allocation.h"
#include "posting/ledger_entry_rules.h"
#include "store/account_records.h"
#include "store/record_bytes.h"

namespace daybook {

namespace {

// Gives one of three outcomes: text that check_amount cannot read is refused, so is a value beyond
// the limit, and anything else is brought to pence. `what` opens the refusal, so a caller passes
// words such as "the discount" that read well in front of the figure.
Checked<double> amount_within_limit(std::string_view what, std::string_view typed) {
    const AmountCheck check = check_amount(typed);
    if (!check.valid)
        return Checked<double>::refuse(std::string(what) + " \"" + std::string(typed) +
                                       "\" is not an amount (digits, and two after a point)");
    // The size is taken without the sign, so a refund has the same limit as a receipt; exactly
    // 10000000.00 either way is still taken.
    if (std::fabs(check.value) > kLargestCashAmount)
        return Checked<double>::refuse(std::string(what) + " " + refused_amount(check.value) + " is beyond 10000000.00");
    return Checked<double>::accept(round_money(check.value));
}

// A zero on either side counts as agreeing, which is how a discount of either sign can stand
// beside an amount of 0.
bool opposite_signs(double amount, double discount) {
    return (amount > 0 && discount < 0) || (amount < 0 && discount > 0);
}

// How far an item's outstanding amount lies outside nothing to its own
// amount: 0 within them.
double beyond_own_amount(double outstanding, double own_amount) {
    // The bounds are sorted because an item's own amount may be negative: an invoice of 100 runs
    // from 0 to 100, a credit note of -50 from -50 to 0. An outstanding -20 on that invoice is 20
    // outside.
    const double low = std::min(0.0, own_amount), high = std::max(0.0, own_amount);
    if (outstanding < low) return round_money(low - outstanding);
    if (outstanding > high) return round_money(outstanding - high);
    return 0;
}

}  // namespace

Checked<double> check_cash_amount(std::string_view typed) { return amount_within_limit("the amount", typed); }

Checked<double> check_cash_discount(std::string_view typed, double amount) {
    if (typed.empty()) return Checked<double>::accept(0);
    Checked<double> discount = amount_within_limit("the discount", typed);
    // A refused discount skips the sign test, since && stops before the value is read, and goes
    // back with its own reason.
    if (discount && opposite_signs(amount, *discount))
        return Checked<double>::refuse("the discount " + refused_amount(*discount) + " is not of the amount's sign");
    return discount;
}

// Compares how far the item lies outside its bounds before and after the amount. An unpaid invoice
// of 100 given 120 goes from 100 to -20 outstanding, 0 to 20 outside, and is refused. If it was
// overpaid at -30, an amount of -10 brings it to -20, which is nearer, and is taken.
bool keeps_item_within_its_amount(const AllocationLine& line, double amount) {
    if (!line.is_item()) return true;
    const double before = round_money(line.brought_forward - line.paid);
    const double after = round_money(before - amount);
    return round_money(beyond_own_amount(after, line.brought_forward) -
                       beyond_own_amount(before, line.brought_forward)) <= 0;
}

std::optional<Refusal> check_allocation(const Allocation& allocation) {
    // Counting starts at 1 to pass over the unallocated cash; an allocation without lines does not
    // enter the loop.
    for (std::size_t i = 1; i < allocation.lines.size(); ++i) {
        const AllocationLine& line = allocation.lines[i];
        if (line.this_posting == 0) continue;
        // The item as read, before this entry's amount was put on it.
        AllocationLine as_read = line;
        // The rule takes the amount off what is outstanding itself, so it needs the paid figure
        // without this entry. With 60 of an invoice of 100 already counted as paid, it would see
        // 40 and then -20, and refuse a good allocation.
        as_read.paid = line.paid_as_read;
        if (!keeps_item_within_its_amount(as_read, line.this_posting))
            return Refusal{"the allocation " + refused_amount(line.this_posting) + " on line " + std::to_string(i) +
                           " (" + trim_right(line.item.reference) +
                           ") would enlarge the item beyond its own amount"};
    }
    return std::nullopt;
}

// The number is tested against the ledger's limits first, so that a name is read just for an
// account within them.
Checked<std::string> CashBookRules::check_ledger_account(int account) const {
    const std::string which = "account " + std::to_string(account);
    if (account < 1) return Checked<std::string>::refuse(which + " is not an account");
    if (account > books_.maximum_accounts())
        return Checked<std::string>::refuse(which + ": " + over_capacity_message(books_.maximum_accounts()));
    if (account > books_.highest_account())
        return Checked<std::string>::refuse(which + ": " + over_highest_message(books_.highest_account()));
    const AccountName name = books_.read_account_name(account);
    if (is_free_account(name)) return Checked<std::string>::refuse(which + " is free (UNUSED)");
    return Checked<std::string>::accept(name.account_name);
}

Checked<std::string> CashBookRules::check_nominal_account(int account) {
    const std::string which = "nominal account " + std::to_string(account);
    if (account < 1 || account > books_.nominal_account_count())
        return Checked<std::string>::refuse(which + " is not one of the nominal ledger's accounts 1 to " +
                                            std::to_string(books_.nominal_account_count()));
    const std::string& name = books_.nominal_name(account, names_);
    // Tested by its beginning, so a name with more text after UNUSED is refused too.
    if (name.starts_with("UNUSED")) return Checked<std::string>::refuse(which + " is UNUSED");
    return Checked<std::string>::accept(name);
}

// The first rule broken gives the refusal. The result reads the other way round from a Checked
// value: here a value means refused, and an empty result means the entry may go on.
std::optional<Refusal> CashBookRules::check(const CashEntry& typed) {
    // The digits are taken from positions 0, 3 and 6, so "31/12/24" is checked as "311224". The
    // length is tested first because substr throws when it starts past the end of the text.
    const DateCheck date =
        typed.date_text.size() == 8
            ? check_date(typed.date_text.substr(0, 2) + typed.date_text.substr(3, 2) + typed.date_text.substr(6, 2))
            : DateCheck{};
    // Text and number must be the same date, because both travel on with the entry: the posted
    // entry holds the two, and the nominal postings are dated by the number.
    if (!date.valid || date.number != typed.date_number)
        return Refusal{"the date \"" + typed.date_text + "\" is not a date"};
    if (typed.reference.empty()) return Refusal{"the reference is empty"};
    if (typed.reference.size() > 6)
        return Refusal{"the reference \"" + typed.reference + "\" is longer than 6 characters"};
    if (typed.nominal) {
        if (!integrated_) return Refusal{"a nominal entry needs an integrated system"};
        if (const Checked<std::string> account = check_nominal_account(typed.account); !account)
            return account.refusal();
        if (typed.discount != 0) return Refusal{"a nominal entry takes no discount"};
    } else if (const Checked<std::string> account = check_ledger_account(typed.account); !account) {
        return account.refusal();
    }
    // The limits and the sign rule are applied again to the numbers themselves, as an entry can
    // come here without its typed text. Nothing is rounded at this point.
    if (std::fabs(typed.amount) > kLargestCashAmount)
        return Refusal{"the amount " + refused_amount(typed.amount) + " is beyond 10000000.00"};
    if (std::fabs(typed.discount) > kLargestCashAmount)
        return Refusal{"the discount " + refused_amount(typed.discount) + " is beyond 10000000.00"};
    if (opposite_signs(typed.amount, typed.discount))
        return Refusal{"the discount " + refused_amount(typed.discount) + " is not of the amount's sign"};
    if (typed.skip < 0) return Refusal{"items cannot be skipped backwards"};
    return std::nullopt;
}

}  // namespace daybook
