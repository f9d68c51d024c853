// Which of a ledger's items each invoice and credit note of its entries
// file made, for the exports that show an item with its entry's net and
// VAT. An entry names the record it made, but a month-end renumbers the
// transaction file and the name goes stale, so:
// - the entries posted since the file was last renumbered are found by
//   their records: walking back from the last record on a chain, every
//   record was appended by an entry (the entries file lists each one), so
//   each entry's records lie just before the next one's and hold what it
//   posted; where that first fails, a month-end (or the time before the
//   entries file) lies behind;
// - each entry before that is found by its account, date, type, reference
//   and amount, when it is the one entry of those left and one item of the
//   ledger not found already has them; two of either and neither is found,
//   rather than guess. An item a month-end carried part paid holds only
//   what is still owed, so it is found by no entry.
// Pure: the exports decide what to show.
#pragma once
#include <map>

#include "exchange/company_books.h"

namespace daybook {

// The entries by the record of the item they made; an item absent is one
// no entry is known to have made (one from before the entries file, one
// brought forward, a receipt's or payment's cash).
std::map<long, const LoggedEntry*> items_of_entries(const LedgerBooksRead& read);

// An invoice's or credit note's net and VAT in whole pence, signed as the
// ledger stores its amount (debit positive): the net of its analysis lines
// and the VAT posted for it, so net and VAT add up to the item's amount.
struct StoredNetAndVat {
    long long net = 0;
    long long vat = 0;
};
StoredNetAndVat stored_net_and_vat(const LoggedEntry& entry);

}  // namespace daybook
