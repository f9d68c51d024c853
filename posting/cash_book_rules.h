// The rules of a cash book entry, as pure checks: the amount and discount
// as typed (the cash book's screen asks by them), and the whole entry as
// the cash book's posting run checks it before it posts. Each gives the
// value, or the refusal with its reason.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "posting/cash_book_entry.h"
#include "posting/nominal_run_totals.h"
#include "posting/posting_books.h"
#include "posting/refusal.h"

namespace daybook {

// Refused at the account of a ledger entry on a balance-forward ledger.
inline constexpr std::string_view kOpenItemOnly = "ALLOCATION NEEDS AN OPEN-ITEM LEDGER";

// An amount of at most 10,000,000 either way (a refund is negative),
// brought to pence.
Checked<double> check_cash_amount(std::string_view typed);
// Enter: 0; otherwise at most 10,000,000 either way, of the amount's sign
// (or with an amount of 0, any), brought to pence.
Checked<double> check_cash_discount(std::string_view typed, double amount);

// The rules that look at the ledger and the nominal ledger (names read
// once and kept in `names`).
class CashBookRules {
public:
    CashBookRules(PostingBooks& books, NominalRunTotals& names, bool integrated)
        : books_(books), names_(names), integrated_(integrated) {}

    // A ledger account: 1 to the capacity, not above the highest in use,
    // on an open-item ledger, not free.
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
