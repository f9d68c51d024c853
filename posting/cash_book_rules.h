// The rules of a cash book entry, as pure checks: the amount and discount
// as typed (the cash book's screen asks by them), what an allocation may
// put on an item, and the whole entry as the cash book's posting run checks
// it before it posts. Each gives the value, or the refusal with its reason.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "posting/cash_book_allocation.h"
#include "posting/cash_book_entry.h"
#include "posting/nominal_run_totals.h"
#include "posting/posting_books.h"
#include "posting/refusal.h"

namespace daybook {

// Refused when an allocation is offered for an entry on a balance-forward
// ledger, where an item's second amount is its running balance.
inline constexpr std::string_view kOpenItemOnly = "ALLOCATION NEEDS AN OPEN-ITEM LEDGER";

// An amount of at most 10,000,000 either way (a refund is negative),
// brought to pence.
Checked<double> check_cash_amount(std::string_view typed);
// Enter: 0; otherwise at most 10,000,000 either way, of the amount's sign
// (or with an amount of 0, any), brought to pence.
Checked<double> check_cash_discount(std::string_view typed, double amount);

// An allocation never enlarges an item: what an item has outstanding stays
// between nothing and the item's own amount (a positive amount on an unused
// credit note, or a negative one on an unpaid invoice, is refused), while
// an amount that uses a credit note or gives back what was paid earlier in
// the month, bringing the item back to its own amount, is taken. An item
// already outside those bounds as read may only be brought nearer them.
// Line 0, the unallocated cash, is no item and takes any amount here.
bool keeps_item_within_its_amount(const AllocationLine& line, double amount);
// Every item line of a finished allocation by that rule; nothing when each
// keeps within its amount.
std::optional<Refusal> check_allocation(const Allocation& allocation);

// The rules that look at the ledger and the nominal ledger (names read
// once and kept in `names`).
class CashBookRules {
public:
    CashBookRules(PostingBooks& books, NominalRunTotals& names, bool integrated)
        : books_(books), names_(names), integrated_(integrated) {}

    // A ledger account: 1 to the capacity, not above the highest in use,
    // not free.
    Checked<std::string> check_ledger_account(int account) const;
    // A nominal account: 1 to the nominal ledger's last, not UNUSED.
    Checked<std::string> check_nominal_account(int account);
    // The whole entry, amounts as typed; nothing when it may be posted.
    std::optional<Refusal> check(const CashEntry& typed);

private:
    PostingBooks& books_;
    NominalRunTotals& names_;
    bool integrated_;
};

}  // namespace daybook
