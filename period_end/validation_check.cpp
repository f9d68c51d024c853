// Rounding to pence and comparing in whole pence: the account check, the
// ledger total and the nominal check.
#include "period_end/validation_check.h"

#include <cmath>
#include <cstdlib>

#include "core/money.h"

namespace daybook {

// Turns stored amounts in pounds into whole pence and compares them there, so that equality is
// exact. The account check and the ledger total both start from the same aged debts figure. The
// two checks return nothing on agreement and the figures to print otherwise.
long long aged_debts_pence(const AccountBalance& balance) {
    return pence_of(round_money(balance.current_month) + round_money(balance.one_month) +
                    round_money(balance.two_months) + round_money(balance.three_months_plus));
}

long long ledger_total_part(const AccountBalance& balance, bool open_item) {
    long long part = aged_debts_pence(balance);
    // For an account that passes the open-item check this sum equals its account balance: aged
    // debts of 150.00 with unallocated cash of -30.00 give 12000.
    if (open_item) part += pence_of(balance.unallocated_cash);
    return part;
}

long long items_outstanding_pence(const std::vector<LedgerTransaction>& items) {
    double total = 0;
    // Rounding at each step keeps binary dust from building up along the chain. 100.10 with 33.37
    // paid gives 66.73, an unpaid 20.00 makes it 86.73, and the result is 8673; no items give 0.
    for (const LedgerTransaction& item : items) total = round_money(total + item.amount - item.paid_or_balance);
    return pence_of(total);
}

std::optional<AccountDisagreement> check_account(const AccountBalance& balance, long long transactions,
                                                 bool open_item) {
    AccountDisagreement found;
    found.transactions = transactions;
    found.aged_debts = aged_debts_pence(balance);
    const long long aged_against_items = std::llabs(found.aged_debts - transactions);
    // Balance forward has only these two figures to compare; balance and unallocated stay 0 in the
    // result.
    if (!open_item) {
        if (aged_against_items == 0) return std::nullopt;
        found.error = aged_against_items;
        return found;
    }
    found.unallocated = pence_of(balance.unallocated_cash);
    found.balance = pence_of(round_money(balance.account_balance) - round_money(balance.unallocated_cash));
    const long long balance_against_items = std::llabs(found.balance - transactions);
    const long long balance_against_aged = std::llabs(found.balance - found.aged_debts);
    if (aged_against_items == 0 && balance_against_items == 0 && balance_against_aged == 0) return std::nullopt;
    // The first difference in this order is the one reported: items 10000, aged debts 10000 and
    // balance 9500 give an error of 500.
    found.error = aged_against_items != 0 ? aged_against_items
                  : balance_against_items != 0 ? balance_against_items
                                               : balance_against_aged;
    return found;
}

std::optional<NominalFigures> check_nominal(double brought_forward, const std::vector<double>& amounts,
                                            double last_balance_after) {
    double added = brought_forward;
    // From 10.00, postings of 2.50 and -1.25 reach 11.25. A stored 11.20 then gives back 1120 and
    // 1125, stored figure first.
    for (double amount : amounts) added = round_money(added + round_money(amount));
    NominalFigures figures{pence_of(last_balance_after), pence_of(added)};
    if (figures.stored == figures.added) return std::nullopt;
    return figures;
}

}  // namespace daybook
