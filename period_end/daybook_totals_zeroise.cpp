// Holding and zeroising the nominal summary.
#include "period_end/daybook_totals_zeroise.h"

#include "store/update.h"

namespace daybook {

namespace {
// Keeps both nominal files open and locked from construction until release, so the accounts read
// for the report are the ones later cleared. The zeroise relies on those locks and must run before
// release, which the caller invokes itself.
constexpr NominalFiles kNominalFiles{1, 2};
}

HeldNominalSummary::HeldNominalSummary(FileAccess& files, const CommonArea& common)
    : files_(files), nominal_(kNominalFiles), account_count_(common.nominal_account_count) {
    files_.open(nominal_.account_file, common.nominal_path + common.nominal_file_name, kNominalAccountRecordLength);
    files_.open(nominal_.transaction_file, common.nominal_path + common.nominal_trans_file_name,
                kNominalTransactionRecordLength);
    files_.lock_file(nominal_.account_file);
    files_.lock_file(nominal_.transaction_file);
    held_ = true;
}

std::vector<NominalAccount> HeldNominalSummary::read_accounts() const {
    std::vector<NominalAccount> accounts;
    // Account n is record n and lands at index n - 1, the layout the report's lookups depend on.
    for (int account = 1; account <= account_count_; ++account)
        accounts.push_back(NominalAccount::decode(files_.read(nominal_.account_file, account)));
    return accounts;
}

void HeldNominalSummary::zeroise(int control_account, double balance_at_close) {
    Update update(files_);
    for (int account = 1; account <= account_count_; ++account) {
        Record record = files_.read(nominal_.account_file, account);
        NominalAccount cleared = NominalAccount::decode(record);
        // With control account 12 closing at 700, account 12 gets 700 in both balances and the
        // others get 0. The next report then reads 700 as its balance at start.
        const double carried = account == control_account ? balance_at_close : 0.0;
        cleared.balance_brought_forward = carried;
        cleared.current_balance = carried;
        // The chain ends must go too, because the transaction records they point to are cut off
        // below.
        cleared.first_transaction = 0;
        cleared.last_transaction = 0;
        cleared.encode(record);
        files_.write(nominal_.account_file, account, record);
    }
    NominalControl control = NominalControl::decode(files_.read(nominal_.transaction_file, kNominalControlRecord));
    control.last_record_used = 1;
    files_.write(nominal_.transaction_file, kNominalControlRecord, control.encode());
    // The period's postings go with the zeroise: the file is cut after its
    // control record, so the next posting finds the record after the last
    // used free, as every append requires.
    files_.set_record_count(nominal_.transaction_file, kNominalControlRecord);
    update.commit();
}

void HeldNominalSummary::release() {
    // A second call does nothing. Otherwise the files are unlocked in the reverse of the locking
    // order, then closed.
    if (!held_) return;
    files_.unlock_file(nominal_.transaction_file);
    files_.unlock_file(nominal_.account_file);
    files_.close(nominal_.transaction_file);
    files_.close(nominal_.account_file);
    held_ = false;
}

}  // namespace daybook
