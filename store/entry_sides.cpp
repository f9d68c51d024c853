/*
 * Works out an entry's amounts in signed pence, as one ledger figure and as a list of nominal
 * legs. Both take their sign from the same two helpers, so the ledger figure and the control leg
 * point the same way.
 */
#include "store/entry_sides.h"

#include "core/money.h"

namespace daybook {

double entry_ledger_sign(char ledger) { return ledger == 'P' ? -1.0 : 1.0; }

// The two signs multiply: a purchase credit note is -1 x -1, so it is stored positive.
double entry_stored_sign(const EntryHead& h) {
    return (h.kind == EntryKind::kCreditNote ? -1.0 : 1.0) * entry_ledger_sign(h.ledger);
}

long long ledger_side(const LoggedEntry& e) {
    if (e.invoice_or_credit_note()) return pence_of(e.head.gross * entry_stored_sign(e.head));
    if (e.receipt_or_payment()) return -pence_of((e.head.gross + e.head.discount) * entry_ledger_sign(e.head.ledger));
    return 0;
}

std::vector<EntryLeg> nominal_side(const LoggedEntry& e, const EntryPostingAccounts& accounts) {
    std::vector<EntryLeg> legs;
    const EntryHead& h = e.head;
    if (e.invoice_or_credit_note()) {
        const double sign = entry_stored_sign(h);
        legs.push_back({accounts.control, pence_of(h.gross * sign)});
        legs.push_back({accounts.vat, -pence_of(h.vat * sign)});
        // A sales invoice of 120.00 with 20.00 VAT and one 100.00 line gives 12000, -2000 and
        // -10000, which sum to zero.
        for (const EntryLine& line : e.lines) legs.push_back({line.nominal_account, -pence_of(line.net * sign)});
    } else {
        const double sign = entry_ledger_sign(h.ledger);
        const long long amount = pence_of(h.gross * sign);
        const long long discount = pence_of(h.discount * sign);
        legs.push_back({h.bank_or_cash, amount});
        if (h.kind == EntryKind::kNominal) {
            legs.push_back({h.account, -amount});
        } else {
            // The VAT in a discount (the prompt-payment rule "full") goes to
            // the VAT account, the rest of it to the discount account.
            const long long discount_vat = pence_of(h.vat * sign);
            // A sales receipt of 95.00 with 6.00 discount holding 1.00 VAT gives bank 9500,
            // discount 500, VAT 100 and control -10100.
            legs.push_back({accounts.discount, discount - discount_vat});
            legs.push_back({accounts.vat, discount_vat});
            legs.push_back({accounts.control, -(amount + discount)});
        }
    }
    // Dropping zero legs means a leg's position in the list does not tell what it is.
    std::erase_if(legs, [](const EntryLeg& leg) { return leg.pence == 0; });
    return legs;
}

}  // namespace daybook
