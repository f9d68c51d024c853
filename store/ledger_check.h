// The structure of one ledger's account and transaction files, as the
// company check (daybook-check) and month-end read it: record 1's counters
// (last record used, capacity, highest account in use), the account files'
// length against the capacity, every account's chain (chain_check.h), an
// account in use above the highest, a free account with transactions.
// Nothing here needs the figures to agree; month-end runs these checks on
// the files it holds before it rewrites anything, and refuses on any.
#pragma once
#include <optional>
#include <vector>

#include "store/account_records.h"
#include "store/chain_check.h"
#include "store/company_check.h"
#include "store/transaction_records.h"

namespace daybook {

// How few records an account file holds, for every reader that checks a
// ledger: none, in a ledger made for no accounts (data set-up with a count
// of 0 or blank). check_ledger_structure holds both files to the capacity,
// so one cut short of it is still damage.
inline constexpr FewestRecords kAccountFileFewest = FewestRecords::kNone;

struct LedgerStructure {
    // Record 1 of the transaction file, when it could be read.
    std::optional<LedgerControl> control;
    // Accounts 1 to `accounts` (the capacity, or fewer when the balance file
    // is shorter): their balance records (index 0 unused) and chain walks
    // (index 0 for account 1).
    long accounts = 0;
    std::vector<AccountBalance> balance;
    std::vector<ChainWalk> walks;
    // The account files hold at least the capacity.
    bool balances_complete = false;
};

struct LedgerCheckOptions {
    // A free account's name with transactions on its chain is no problem:
    // month-end processes such an account as any other.
    bool free_accounts_may_have_items = false;
    // Only the problems are wanted (month-end): the structure comes back
    // without its balance records and with walks that keep no records.
    bool problems_only = false;
};

LedgerStructure check_ledger_structure(const CheckedFile& names, const CheckedFile& balances,
                                       const CheckedFile& transactions, std::vector<CheckProblem>& problems,
                                       const LedgerCheckOptions& options = {});

}  // namespace daybook
