// A receipt or payment on a balance-forward ledger, where an item's second
// amount is the account's running balance and nothing is allocated: the
// cash, and a settlement discount after it, each become a type "3" record
// on the account's chain (the running balance after it in bytes 20-27),
// and their sum comes off the aged balances oldest first. On the purchase
// ledger the payment is recorded in REMINFO first, as paid on account, and
// PTRAN2 gets a blank record beside each new record.
#pragma once
#include <vector>

#include "posting/cash_book_entry.h"
#include "posting/cash_book_remittance.h"
#include "posting/cash_book_write_back.h"
#include "store/ledger_books.h"

namespace daybook {

// The records an entry appends: one for the cash and one for the discount,
// each only when it is not 0.
int balance_forward_cash_records(const CashEntry& entry);

// Moves the aged balances by `movement` (stored sign: a sales receipt
// negative, a purchase payment positive): each balance of the other sign,
// from three months and over down to one month, goes towards 0 by as much
// of the movement as it holds, and what is left goes to the current month.
// A receipt settles the oldest debt first; a refund takes back the oldest
// credit first. Every balance stays to the penny.
void age_cash_oldest_first(AccountBalance& balance, double movement);

// The REMINFO record of a payment on account: the "H" record with its
// discount and a "U" record with the cash and discount together.
RemittancePayment remittance_on_account(const CashEntry& entry);

struct BalanceForwardCash {
    std::vector<long> records;                   // the cash record, then the discount record
    std::vector<WrittenRemittance> remittance;   // the REMINFO records of a payment
};

// Writes the entry (amounts as typed) as one update: REMINFO on the
// purchase ledger, the type "3" records with the lock requests of every
// append, and the account's aged balances and date of last transaction.
// The balance brought forward, turnover, unallocated cash, account balance
// and credit limit are not touched.
BalanceForwardCash write_balance_forward_cash(LedgerBooks& books, const CashEntry& entry,
                                              const WriteBackSettings& settings);

}  // namespace daybook
