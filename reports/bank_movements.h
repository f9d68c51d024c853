// The book movements through one of the business's bank or cash accounts,
// from the entries files of both ledgers: each cash book receipt (sales)
// and payment (purchase) made through the account, each direct nominal
// entry of a cash book run on it, and each nominal entry of any run whose
// own account is this one (a transfer from another bank or cash account).
// Money in is positive: a receipt and a receipts run's nominal entry bring
// money in, a payment and a payments run's nominal entry take it out (a
// refund, typed negative, the other way). Entries of no amount move no money.
#pragma once
#include <string>
#include <vector>

#include "reports/business_summaries.h"
#include "store/bank_statement_records.h"
#include "store/entries_file.h"

namespace daybook {

struct BookMovement {
    MovementId id;
    EntryKind kind = EntryKind::kReceipt;
    float date = 0;            // the entry's own, YYMMDD
    double amount = 0;         // money in positive
    std::string reference;     // as typed
    std::string name;          // the ledger or nominal account's name, as posted
    int account = 0;           // its ledger or nominal account
};

// In the order posted, the sales ledger's first.
std::vector<BookMovement> book_movements(const EntriesLog& sales, const EntriesLog& purchase,
                                         const BusinessAccount& account);

// The entries files of both ledgers under the data files' prefix ("C:").
struct BusinessEntries {
    EntriesLog sales;
    EntriesLog purchase;
};
BusinessEntries read_business_entries(const Drives& drives, const std::string& prefix);

}  // namespace daybook
