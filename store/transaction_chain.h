// The chains of an account's transactions in STRAN / PTRAN:
// appending a transaction as the posting programs do (ledger entry and invoice
// production), walking a chain without ever being
// caught by a damaged one, and stepping the purchase invoice counter.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_time_error.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/transaction_records.h"

namespace daybook {

// The record a damaged chain is named by: the last one walked, whose link is
// bad, or the record a bad first pointer names when nothing could be walked.
inline long damaged_record(long last_walked, long first_pointer) {
    return last_walked != 0 ? last_walked : first_pointer;
}

// Whether a walk stopped at a bad link (rather than at some other failure).
inline bool is_chain_damage(const RunTimeError& error) { return error.code() == kCorruptChain; }

// Where the lock requests of an append go (each a real record or file lock).
enum class AppendLocking {
    // Each rewritten record is locked before it is read and unlocked after
    // it is written: record 1 of the transaction file, the account's control
    // record, and the account's former last transaction.
    kRecords,
    // Invoice production: the whole transaction file is locked
    // from reading record 1 to writing it; the caller holds the lock of the
    // account's control record from its own dialogue.
    kWholeFile,
};

struct AppendOptions {
    // Called on the account's control record after its chain pointers are
    // set and before it is written, for the posting's other changes (aged
    // amount, turnover, balance, date), so the record is
    // written once, before record 1, in the posting order.
    std::function<void(AccountBalance&)> update_control;
    AppendLocking locking = AppendLocking::kRecords;
    // Named in the run-time error of a damaged file: "STRAN" or "PTRAN".
    std::string file_name = "STRAN";
};

// Appends a transaction to account `account`:
//   1. read record 1; N = last record used + 1;
//   2. read the account's control record: first F and last L;
//   3. L < 1: F = N and the running balance starts from the control
//      record's balance_brought_forward; otherwise record L gets next = N
//      and is written back, and the running balance is its paid_or_balance;
//   4. record N is written with the transaction's date, type, reference and
//      amount, paid_or_balance = 0 (open item) or running balance + amount
//      (balance forward), status " ", previous = L (0 when none), next = 0;
//   5. L = N (and F when the account had none), the control record is
//      written, and record 1 is written with last_record_used = N.
// Returns N. The whole append is one update (store/update.h): on disk
// together at its end, or joined to the caller's open update. A record 1
// whose last-used number is below 1, a last-used number of 32767 (the next
// one would overflow), a record N that is not free (record 1 set behind), a
// negative chain end or one set without the other, a last pointer that
// names record 1, lies beyond the end of the file or is not below N, a
// chain the company check would find damaged (a first pointer outside the
// records in use, a loop, a link out of range, a previous link astray, an
// end short of the last pointer; store/chain_check.h), and a
// record 1 or control record the file does not reach are run-time errors
// (kCorruptChain; kOverflow), raised before anything is written, so a
// damaged file is never made worse.
long append_transaction(FileAccess& files, int transaction_file, int control_file, int account,
                        LedgerTransaction transaction, bool open_item, const AppendOptions& options = {});

// The record numbers of a chain from its first pointer along the next
// pointers to 0. A link that points back into the chain already walked, to 1
// or below while not 0, or beyond the end of the file stops the walk with
// RunTimeError(kCorruptChain, "<file name> record <n>"), n being the record
// that holds the bad link (for a bad first pointer, the record it names), so
// a damaged file never hangs a program.
std::vector<long> walk_chain(const FileAccess& files, int transaction_file, std::string_view file_name,
                             int first_transaction);
// The same walk, handing each record number and its decoded transaction to
// the visitor as it is reached.
void for_each_in_chain(const FileAccess& files, int transaction_file, std::string_view file_name,
                       int first_transaction,
                       const std::function<void(long record_number, const LedgerTransaction&)>& visit);
// The same walk for a visitor that may end it early: after a visit that
// returns false no further record is read (a list the user stops).
void for_each_in_chain_while(const FileAccess& files, int transaction_file, std::string_view file_name,
                             int first_transaction,
                             const std::function<bool(long record_number, const LedgerTransaction&)>& visit);

// Purchase invoice numbering: one update; with record 1 locked, read it,
// step purchase_invoice_counter by next_purchase_invoice_number (32700 is
// followed by 1), write it back, unlock; returns the new counter.
int step_purchase_invoice_counter(FileAccess& files, int transaction_file);

}  // namespace daybook
