// Appending to and walking the per-account transaction chains of STRAN /
// PTRAN, with the lock requests at their call points.
#include "store/transaction_chain.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/run_time_error.h"
#include "store/chain_check.h"
#include "store/free_record.h"
#include "store/update.h"

namespace daybook {

namespace {

constexpr long kLargestInteger = 32767;

std::string record_subject(std::string_view file_name, long record_number) {
    return std::string(file_name) + " record " + std::to_string(record_number);
}

// A chain that loops, leaves the records in use or ends short of its last
// link is never added to: the new record would hang from it, or the
// records past the break be lost from the account. Error 100 naming the
// first damage, as the company check names it.
void require_whole_chain(const FileAccess& files, int transaction_file, int control_file, int account,
                         const AccountBalance& balance, const LedgerControl& control, const std::string& file_name) {
    const ChainRecords records(file_name, files.record_count(transaction_file),
                               [&files, transaction_file](long r) { return files.read(transaction_file, r); });
    const std::vector<CheckProblem> damage =
        check_one_chain({records, control.last_record_used, files.file_name(control_file), true},
                        {account, balance.first_transaction, balance.last_transaction});
    if (!damage.empty()) throw RunTimeError(kCorruptChain, damage.front().line());
}

}  // namespace

long append_transaction(FileAccess& files, int transaction_file, int control_file, int account,
                        LedgerTransaction transaction, bool open_item, const AppendOptions& options) {
    const bool record_locks = options.locking == AppendLocking::kRecords;
    // Everything below is one update: the records reach the disk together
    // at the commit, and the unlocks take effect after it.
    Update update(files);
    if (record_locks) files.lock_record(transaction_file, kLedgerControlRecord);
    else files.lock_file(transaction_file);

    // 1. Record 1, read again under its lock: the new record number.
    LedgerControl control = LedgerControl::decode(files.read_existing(transaction_file, kLedgerControlRecord));
    if (control.last_record_used < 1) {
        throw RunTimeError(kCorruptChain, record_subject(options.file_name, kLedgerControlRecord));
    }
    if (control.last_record_used >= kLargestInteger) throw RunTimeError(kOverflow, options.file_name);
    const long n = control.last_record_used + 1;
    require_free_record(files, transaction_file, n, options.file_name);

    // 2. The account's control record.
    if (record_locks) files.lock_record(control_file, account);
    const Record balance_as_read = files.read_existing(control_file, account);
    AccountBalance balance = AccountBalance::decode(balance_as_read);
    const long last = balance.last_transaction;
    // Chain ends that are negative, or one set without the other, are damage:
    // starting a new chain there would drop the account's items.
    if (last < 0 || balance.first_transaction < 0 || (last == 0) != (balance.first_transaction == 0)) {
        throw RunTimeError(kCorruptChain, record_subject(options.file_name, last));
    }

    // 3. Link after the last transaction, or start the chain.
    double running_balance = 0;
    if (last == 0) {
        balance.first_transaction = static_cast<int>(n);
        running_balance = balance.balance_brought_forward;
    } else {
        // Record 1, a record past the end, or one at or after the new number
        // (record 1 must be stale) cannot be the account's last transaction.
        if (last == kLedgerControlRecord || last >= n || last > files.record_count(transaction_file)) {
            throw RunTimeError(kCorruptChain, record_subject(options.file_name, last));
        }
        require_whole_chain(files, transaction_file, control_file, account, balance, control, options.file_name);
        if (record_locks) files.lock_record(transaction_file, last);
        const Record previous_as_read = files.read_existing(transaction_file, last);
        LedgerTransaction previous = LedgerTransaction::decode(previous_as_read);
        previous.next = static_cast<int>(n);
        files.write(transaction_file, last, previous.encode_over(previous_as_read));
        if (record_locks) files.unlock_record(transaction_file, last);
        running_balance = previous.paid_or_balance;
    }

    // 4. The new record.
    transaction.paid_or_balance = open_item ? 0.0 : running_balance + transaction.amount;
    transaction.status = kOrdinaryStatus;
    transaction.previous = static_cast<int>(last);
    transaction.next = 0;
    files.write(transaction_file, n, transaction.encode());

    // 5. The chain's end in the control record, then record 1.
    balance.last_transaction = static_cast<int>(n);
    if (options.update_control) options.update_control(balance);
    files.write(control_file, account, balance.encode_over(balance_as_read));
    if (record_locks) files.unlock_record(control_file, account);
    control.last_record_used = static_cast<int>(n);
    files.write(transaction_file, kLedgerControlRecord, control.encode());
    if (record_locks) files.unlock_record(transaction_file, kLedgerControlRecord);
    else files.unlock_file(transaction_file);
    update.commit();
    return n;
}

namespace {

// The records one walk has reached. Links are 2-byte integers, so no chain
// reaches beyond record 32767: one mark per record, kept for the process
// and told apart from the last walk's by the walk's number, so that a walk
// of a few items clears nothing. A walk made while another is under way
// (from its visits) keeps marks of its own.
class WalkedRecords {
public:
    WalkedRecords() {
        if (active_++ > 0) {
            own_.assign(kLargestInteger + 1, false);
            return;
        }
        if (++walk_ == 0) {   // numbers used up: start the marks afresh
            marks_.fill(0);
            walk_ = 1;
        }
    }
    ~WalkedRecords() { --active_; }
    WalkedRecords(const WalkedRecords&) = delete;
    WalkedRecords& operator=(const WalkedRecords&) = delete;

    bool seen(long record) const {
        const auto r = static_cast<std::size_t>(record);
        return own_.empty() ? marks_[r] == walk_ : own_[r];
    }
    void mark(long record) {
        const auto r = static_cast<std::size_t>(record);
        if (own_.empty()) marks_[r] = walk_;
        else own_[r] = true;
    }

private:
    std::vector<bool> own_;
    static inline std::array<std::uint32_t, kLargestInteger + 1> marks_{};
    static inline std::uint32_t walk_ = 0;
    static inline int active_ = 0;
};

}  // namespace

void for_each_in_chain(const FileAccess& files, int transaction_file, std::string_view file_name,
                       int first_transaction,
                       const std::function<void(long record_number, const LedgerTransaction&)>& visit) {
    for_each_in_chain_while(files, transaction_file, file_name, first_transaction,
                            [&visit](long record_number, const LedgerTransaction& transaction) {
                                if (visit) visit(record_number, transaction);
                                return true;
                            });
}

void for_each_in_chain_while(const FileAccess& files, int transaction_file, std::string_view file_name,
                             int first_transaction,
                             const std::function<bool(long record_number, const LedgerTransaction&)>& visit) {
    const long end = files.record_count(transaction_file);
    WalkedRecords walked;
    long link = first_transaction;
    long holder = 0;   // the record whose next pointer is `link`; 0 for the first pointer
    while (link != 0) {
        if (link <= kLedgerControlRecord || link > end || link > kLargestInteger || walked.seen(link)) {
            throw RunTimeError(kCorruptChain, record_subject(file_name, holder != 0 ? holder : link));
        }
        walked.mark(link);
        const std::string_view held = files.held_record(transaction_file, link);
        const LedgerTransaction transaction = held.empty() ? LedgerTransaction::decode(files.read(transaction_file, link))
                                                           : LedgerTransaction::decode(held);
        if (visit && !visit(link, transaction)) return;
        holder = link;
        link = transaction.next;
    }
}

std::vector<long> walk_chain(const FileAccess& files, int transaction_file, std::string_view file_name,
                             int first_transaction) {
    std::vector<long> records;
    for_each_in_chain(files, transaction_file, file_name, first_transaction,
                      [&records](long record_number, const LedgerTransaction&) { records.push_back(record_number); });
    return records;
}

int step_purchase_invoice_counter(FileAccess& files, int transaction_file) {
    Update update(files);
    files.lock_record(transaction_file, kLedgerControlRecord);
    LedgerControl control = LedgerControl::decode(files.read_existing(transaction_file, kLedgerControlRecord));
    control.purchase_invoice_counter = next_purchase_invoice_number(control.purchase_invoice_counter);
    files.write(transaction_file, kLedgerControlRecord, control.encode());
    files.unlock_record(transaction_file, kLedgerControlRecord);
    update.commit();
    return control.purchase_invoice_counter;
}

}  // namespace daybook
