// The two sides of an entry of the entries file as the books hold them, in
// whole pence and signed as stored (debit positive): the customer's or
// supplier's side on the ledger, and the nominal side the run's end posted
// for it (an invoice's control account, VAT and analysis lines; a receipt's
// or payment's bank or cash account, discount (and the VAT in it, under the
// prompt-payment rule "full") and control account; a
// nominal entry's bank or cash account and its own account). Shared by the
// check, which holds the entries to the books, and the journal export.
#pragma once
#include <vector>

#include "store/entries_file.h"

namespace daybook {

// The posting table's accounts a ledger's entries post to.
struct EntryPostingAccounts {
    int control = 0;    // "FA" / "GA"
    int vat = 0;        // "FC"
    int discount = 0;   // "BC" / "AC"
};

struct EntryLeg {
    int nominal_account = 0;
    long long pence = 0;
};

// +1 on the sales ledger, -1 on the purchase ledger: what turns an amount
// as listed or received into one as stored.
double entry_ledger_sign(char ledger);
// An invoice's or credit note's typed amounts into stored ones.
double entry_stored_sign(const EntryHead& head);

// 0 for a nominal entry.
long long ledger_side(const LoggedEntry& entry);
// Without the legs of nothing.
std::vector<EntryLeg> nominal_side(const LoggedEntry& entry, const EntryPostingAccounts& accounts);

}  // namespace daybook
