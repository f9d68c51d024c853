// The arithmetic of the accounts validation, with no file in sight: an
// account's aged debts against its items (and, under open item, against
// its balance less unallocated cash), the ledger total, and a nominal
// account's postings against the balance stored on its last one. Amounts
// are rounded to pence as the suite rounds them and then compared in whole
// pence, so that a one-penny difference is always a difference.
#pragma once
#include <optional>
#include <vector>

#include "core/money.h"
#include "store/account_records.h"
#include "store/transaction_records.h"

namespace daybook {

// pence_of (core/money.h): an amount rounded by round_money, in whole pence.
inline double pounds(long long pence) { return static_cast<double>(pence) / 100.0; }

// The figures of an account that disagrees, in pence.
struct AccountDisagreement {
    long long transactions = 0;   // T: balance after the last item, or the items outstanding
    long long aged_debts = 0;     // A: the four aged amounts
    long long balance = 0;        // B (open item): account balance less unallocated cash
    long long unallocated = 0;    // U (open item)
    long long error = 0;          // the first difference of at least a penny, unsigned
};

// Aged debts A: the four aged amounts each rounded, and their sum rounded.
long long aged_debts_pence(const AccountBalance& balance);
// What the account adds to the ledger total: A, and under open item the
// unallocated cash too.
long long ledger_total_part(const AccountBalance& balance, bool open_item);

// Transactions T of an open-item account: starting from 0, for each item in
// chain order, rounded (T + amount - paid).
long long items_outstanding_pence(const std::vector<LedgerTransaction>& items);

// The check of one account with items. Balance forward: `transactions` is
// the running balance on its last item; open item: the items outstanding.
// Nothing when the figures agree to the penny.
std::optional<AccountDisagreement> check_account(const AccountBalance& balance, long long transactions,
                                                 bool open_item);

// A nominal account's postings added from its brought-forward balance
// (each rounded, and the running total rounded), against the balance stored
// on its last posting (rounded).
struct NominalFigures {
    long long stored = 0;    // S
    long long added = 0;     // R
};
std::optional<NominalFigures> check_nominal(double brought_forward, const std::vector<double>& amounts,
                                            double last_balance_after);

}  // namespace daybook
