// Writing back one finished allocation: on the purchase ledger the
// payment's REMINFO records first; then every item whose paid amount or
// status changed, its allocation taken off the aged balance its own date
// falls in; then the account's control record (aged balances, account
// balance, unallocated cash). The one place a receipt or payment changes the
// ledger files, so the records it changes are written together.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "posting/cash_book_allocation.h"
#include "posting/cash_book_entry.h"
#include "posting/cash_book_remittance.h"
#include "store/ledger_books.h"

namespace daybook {

struct WriteBackSettings {
    bool sales = true;
    bool ageing_in_weeks = false;   // configuration character 22 "W"
    std::string run_date;           // DD.MM.YY
    int remittance_file = 0;        // REMINFO's file number (purchase ledger)
};

// The aged balance (0 to 3) an item of this date falls in on the run date.
int aged_bucket(float item_date, const WriteBackSettings& settings);

// Raised when an item re-read under its lock is no longer the item the
// allocation screen listed (another terminal paid it, or a month-end moved
// the items since): nothing of the allocation is written.
struct AllocationOutOfDate : std::runtime_error {
    AllocationOutOfDate() : std::runtime_error("items changed on another terminal") {}
};

// The item as listed and as it stands now are the same item, in the same
// state: only its chain links may have moved.
bool same_item_as_listed(const LedgerTransaction& listed, const LedgerTransaction& now);

// Returns the REMINFO records written (none on the sales ledger).
std::vector<WrittenRemittance> write_back_allocation(LedgerBooks& books, const CashEntry& entry,
                                                     const Allocation& allocation, const WriteBackSettings& settings);

}  // namespace daybook
