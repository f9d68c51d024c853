// Holding and zeroising the nominal summary.
#include "period_end/daybook_totals_zeroise.h"

#include "store/update.h"

namespace daybook {

HeldNominalSummary::HeldNominalSummary(FileAccess& files, const CommonArea& common)
    : files_(files), nominal_(files, common), numbers_(nominal_.numbers()), account_count_(common.nominal_account_count) {
    nominal_.open_accounts();
    nominal_.open_postings();
    nominal_.lock_accounts();
    nominal_.lock_postings();
    held_ = true;
}

std::vector<NominalAccount> HeldNominalSummary::read_accounts() const {
    std::vector<NominalAccount> accounts;
    for (int account = 1; account <= account_count_; ++account)
        accounts.push_back(nominal_.read_account(account));
    return accounts;
}

void HeldNominalSummary::zeroise(int control_account, double balance_at_close) {
    Update update(files_);
    for (int account = 1; account <= account_count_; ++account) {
        Record record = files_.read(numbers_.account_file, account);
        NominalAccount cleared = NominalAccount::decode(record);
        const double carried = account == control_account ? balance_at_close : 0.0;
        cleared.balance_brought_forward = carried;
        cleared.current_balance = carried;
        cleared.first_transaction = 0;
        cleared.last_transaction = 0;
        cleared.encode(record);
        files_.write(numbers_.account_file, account, record);
    }
    NominalControl control = nominal_.read_control();
    control.last_record_used = 1;
    files_.write(numbers_.transaction_file, kNominalControlRecord, control.encode());
    // The period's postings go with the zeroise: the file is cut after its
    // control record, so the next posting finds the record after the last
    // used free, as every append requires.
    files_.set_record_count(numbers_.transaction_file, kNominalControlRecord);
    update.commit();
}

void HeldNominalSummary::release() {
    if (!held_) return;
    nominal_.unlock_postings();
    nominal_.unlock_accounts();
    nominal_.close_postings();
    nominal_.close_accounts();
    held_ = false;
}

}  // namespace daybook
