// One ledger's counters, account files and chains.
#include "store/ledger_check.h"

#include <algorithm>
#include <string>

namespace daybook {

namespace {

// Checks that a ledger's counters, file lengths and account chains agree, adding what it finds to
// the caller's problem list instead of throwing. Record 1 of the transaction file is decoded
// first, because its capacity bounds the accounts examined and its last-used number goes to the
// chain check. Each account's two chain pointers are then gathered for that check, and are used
// again when names are compared with chains.
std::string text(long n) { return std::to_string(n); }

// Both ends are inclusive: with 50 records, 1 and 50 pass, while 0 and 51 are each reported
// against record 1.
void check_last_used(const CheckedFile& file, long last_used, std::vector<CheckProblem>& problems) {
    if (last_used < 1) {
        problems.push_back({file.name, 1, 0, "last used " + text(last_used) + " below 1"});
    } else if (last_used > file.records()) {
        problems.push_back({file.name, 1, 0, "last used " + text(last_used) + " past the end of the file (" +
                                                 text(file.records()) + " records)"});
    }
}

// Account n's name, from the name file's bytes in place.
std::string_view account_name_of(const CheckedFile& names, long n) {
    // Accounts count from 1, so account 3 starts two record lengths in. The view borrows the bytes
    // of `names`, and n must lie within that file's records.
    return std::string_view(names.content())
        .substr(static_cast<std::size_t>(n - 1) * names.record_length + AccountName::kAccountName.offset,
                AccountName::kAccountName.width);
}

}  // namespace

LedgerStructure check_ledger_structure(const CheckedFile& names, const CheckedFile& balances,
                                       const CheckedFile& transactions, std::vector<CheckProblem>& problems,
                                       const LedgerCheckOptions& options) {
    LedgerStructure out;
    auto problem = [&problems](const std::string& file, long record, std::string what) {
        problems.push_back({file, record, 0, std::move(what)});
    };
    // Without record 1 there is no capacity to measure against, so the result keeps its defaults
    // and no problem is added here.
    if (!transactions.present || transactions.records() < 1) return out;

    const LedgerControl control = LedgerControl::decode(transactions.record(kLedgerControlRecord));
    out.control = control;
    check_last_used(transactions, control.last_record_used, problems);
    const std::string& tran = transactions.name;
    if (control.capacity < 0) problem(tran, 1, "capacity " + text(control.capacity) + " below 0");
    if (control.highest_account < 0) {
        problem(tran, 1, "highest account " + text(control.highest_account) + " below 0");
    } else if (control.highest_account > control.capacity) {
        problem(tran, 1, "highest account " + text(control.highest_account) + " above the capacity (" +
                             text(control.capacity) + ")");
    }
    // A negative capacity has been reported above; taking it as 0 keeps the counts and reserve
    // sizes below from going negative.
    const long capacity = std::max(control.capacity, 0);
    for (const CheckedFile* file : {&names, &balances}) {
        if (file->present && file->records() < capacity) {
            problem(file->name, 0, text(file->records()) + " records, fewer than the capacity (" + text(capacity) + ")");
        }
    }
    if (!balances.present) return out;

    out.balances_complete = balances.records() >= capacity;
    // With a capacity of 200 and 150 balance records, accounts is 150 and balances_complete is
    // false, so the loops stay inside the file.
    out.accounts = std::min(capacity, balances.records());
    const std::string& balance_bytes = balances.content();
    std::vector<ChainHead> heads;
    heads.reserve(static_cast<std::size_t>(out.accounts));
    if (!options.problems_only) {
        out.balance.reserve(static_cast<std::size_t>(out.accounts) + 1);
        out.balance.emplace_back();   // index 0 unused
    }
    for (long a = 1; a <= out.accounts; ++a) {
        const std::size_t at = static_cast<std::size_t>(a - 1) * balances.record_length;
        // Account a lands at heads[a - 1], which the name loop below relies on.
        heads.push_back({a, get_le16(balance_bytes, at + AccountBalance::kFirstTransaction.offset),
                         get_le16(balance_bytes, at + AccountBalance::kLastTransaction.offset)});
        if (!options.problems_only) out.balance.push_back(AccountBalance::decode(balances.record(a)));
    }
    out.walks = check_chains({transactions, control.last_record_used, balances.name,
                              /*first_previous_may_be_account=*/true, /*keep_walks=*/!options.problems_only},
                             heads, problems);

    for (long a = 1; a <= out.accounts && names.present && a <= names.records(); ++a) {
        const ChainHead& b = heads[static_cast<std::size_t>(a - 1)];
        const bool in_use = !is_free_account(account_name_of(names, a));
        // A negative highest account is already a problem of its own; without the last test every
        // account in use would be reported as well.
        if (in_use && a > control.highest_account && control.highest_account >= 0) {
            problem(names.name, a, "account in use above the highest account in use (" + text(control.highest_account) + ")");
        }
        // Either pointer being nonzero is enough, so a half-cleared chain on a free account is
        // reported too.
        if (!in_use && !options.free_accounts_may_have_items && (b.first != 0 || b.last != 0)) {
            problem(balances.name, a, "free account with transactions");
        }
    }
    return out;
}

}  // namespace daybook
