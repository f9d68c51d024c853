// post_nominal step by step, with its lock requests, and the chain walk.
#include "store/nominal_posting.h"

#include <string>

#include "core/money.h"
#include "platform/run_time_error.h"
#include "store/free_record.h"
#include "store/update.h"

namespace daybook {

namespace {

enum class BalanceRule { kExact, kRoundedToPence };

constexpr long kLargestInteger = 32767;

std::string record_subject(std::string_view file_name, long record_number) {
    return std::string(file_name) + " record " + std::to_string(record_number);
}

long append_posting(FileAccess& files, NominalFiles nominal, int account, float date,
                    std::string_view reference, double amount, BalanceRule rule) {
    const int trans = nominal.transaction_file;
    // One update: the posting, the relinked previous posting, record 1 and
    // the account reach the disk together (or with the rest of the run
    // when the caller has an update open).
    Update update(files);

    // Record 1 stays locked until the new last-used number is written back;
    // it is read under the lock, never taken from an earlier read.
    files.lock_record(trans, kNominalControlRecord);
    Record control_record = files.read_existing(trans, kNominalControlRecord);
    NominalControl control = NominalControl::decode(control_record);

    Record account_record = files.read_existing(nominal.account_file, account);
    NominalAccount nominal_account = NominalAccount::decode(account_record);

    // A damaged file is never made worse: a last-used number below 1, or a
    // last posting that is record 1, past the end of the file or not before
    // the new record, stops the posting before anything is written; so does
    // a file whose next record number would not fit in its integers.
    const std::string file_name = files.file_name(trans);
    if (control.last_record_used < 1) throw RunTimeError(kCorruptChain, record_subject(file_name, kNominalControlRecord));
    if (control.last_record_used >= kLargestInteger) throw RunTimeError(kOverflow, file_name);
    const long posting_number = control.last_record_used + 1L;
    control.last_record_used = static_cast<int>(posting_number);
    require_free_record(files, trans, posting_number, file_name);

    const int previous = nominal_account.last_transaction;
    if (nominal_account.first_transaction != 0 &&
        (previous <= kNominalControlRecord || previous >= posting_number || previous > files.record_count(trans))) {
        throw RunTimeError(kCorruptChain, record_subject(file_name, previous));
    }
    // A chain with no first posting and a last one, or a negative first
    // pointer, is damage too: a new chain there would drop the old postings.
    if (nominal_account.first_transaction < 0 || (nominal_account.first_transaction == 0 && previous != 0)) {
        throw RunTimeError(kCorruptChain, record_subject(file_name, previous));
    }
    if (nominal_account.first_transaction == 0) {
        nominal_account.first_transaction = static_cast<int>(posting_number);
    } else {
        files.lock_record(trans, previous);
        Record previous_record = files.read_existing(trans, previous);
        NominalPosting::set_next(previous_record, static_cast<int>(posting_number));
        files.write(trans, previous, previous_record);
        files.unlock_record(trans, previous);
    }

    NominalPosting posting;
    posting.date = date;
    posting.reference = std::string(reference);
    posting.amount = amount;
    posting.balance_after = nominal_account.current_balance + amount;
    posting.previous = previous;
    posting.next = 0;
    nominal_account.current_balance =
        rule == BalanceRule::kRoundedToPence ? round_money(posting.balance_after) : posting.balance_after;
    nominal_account.last_transaction = static_cast<int>(posting_number);

    files.lock_record(trans, posting_number);
    files.write(trans, posting_number, posting.encode());
    files.unlock_record(trans, posting_number);

    files.write(trans, kNominalControlRecord, control.encode());
    files.unlock_record(trans, kNominalControlRecord);

    nominal_account.blank_spare();
    nominal_account.encode(account_record);
    files.write(nominal.account_file, account, account_record);
    update.commit();
    return posting_number;
}

}  // namespace

long post_nominal(FileAccess& files, NominalFiles nominal, int account, float date,
                  std::string_view reference, double amount) {
    return append_posting(files, nominal, account, date, reference, amount, BalanceRule::kExact);
}

long post_nominal_cash(FileAccess& files, NominalFiles nominal, int account, float date,
                       std::string_view reference, double amount) {
    return append_posting(files, nominal, account, date, reference, amount, BalanceRule::kRoundedToPence);
}

std::vector<ChainedPosting> nominal_chain(const FileAccess& files, int transaction_file,
                                          const NominalAccount& account, std::string_view file_name) {
    std::vector<ChainedPosting> chain;
    for_each_nominal_posting(files, transaction_file, account, file_name,
                             [&chain](const ChainedPosting& posting) { chain.push_back(posting); });
    return chain;
}

void for_each_nominal_posting(const FileAccess& files, int transaction_file, const NominalAccount& account,
                              std::string_view file_name, const std::function<void(const ChainedPosting&)>& visit) {
    const long records = files.record_count(transaction_file);
    std::vector<bool> seen(static_cast<std::size_t>(records > 0 ? records + 1 : 1), false);
    for (long r = account.first_transaction; r != 0;) {
        if (r <= kNominalControlRecord || r > records || seen[static_cast<std::size_t>(r)]) {
            throw RunTimeError(kCorruptChain, std::string(file_name) + " record " + std::to_string(r));
        }
        seen[static_cast<std::size_t>(r)] = true;
        const ChainedPosting posting{r, NominalPosting::decode(files.read(transaction_file, r))};
        if (visit) visit(posting);
        r = posting.posting.next;
    }
}

}  // namespace daybook
