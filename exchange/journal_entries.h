// What a ledger's entries file gives the journal: every invoice, credit
// note, receipt and payment as a transaction at its own date, with the
// customer's or supplier's side and, while the nominal postings of its
// posting run are still in the nominal transaction file, its nominal side
// too (an invoice's analysis lines, its VAT and the control account; a
// receipt's or payment's bank or cash account, discount and control
// account), shown instead of that run's postings. What came before the
// entries file (items on the ledger that no entry stands for, cash left
// unallocated before it) is shown from the ledger as it always was, less
// what the entries already carry, so each account still comes to its
// balance. Pure: the journal's account names are the journal's business.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exchange/company_books.h"

namespace daybook {

struct JournalEntryLeg {
    int nominal_account = 0;
    long long pence = 0;   // debit positive
};

struct JournalEntry {
    long record = 0;                 // the entry's number in the entries file
    std::string date;                // ISO 8601
    std::string code;                // its reference as stored, trimmed
    std::string description;         // "Invoice", "Credit note", "Receipt", "Payment", "Nominal entry"
    int ledger_account = 0;          // the customer or supplier; 0 for a nominal entry
    long long ledger_pence = 0;      // its side of the ledger, signed as stored
    std::vector<JournalEntryLeg> nominal;   // none once its run's postings are gone from the nominal file
    int through = 0;                 // a receipt's or payment's bank or cash account
};

struct EntriesInJournal {
    std::vector<JournalEntry> entries;            // in the order posted
    std::set<long> shown_postings;                // nominal transaction records the entries stand for
    std::set<long> items_shown;                   // ledger transaction records the entries stand for
    std::map<long, long long> item_amount_added;  // an older item's amount before the month-ends took
                                                  // off what the entries' receipts paid (pence)
    std::map<long, long long> item_paid_carried;  // what of an older item's payments this month the
                                                  // entries' receipts carry (pence)
    std::map<int, long long> unallocated_carried; // per account: the unallocated cash the entries made
    std::map<int, long long> ledger_carried;      // per account: the sum of its entries' sides
};

EntriesInJournal entries_in_journal(const LedgerBooksRead& read);

}  // namespace daybook
