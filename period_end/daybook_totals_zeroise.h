// The nominal summary as daybook totals holds it: both nominal files opened
// and whole-file locked from before the figures are read until the program
// lets them go, so that no posting run changes them between the report and
// the zeroise; and the zeroise itself, the program's one group of writes.
#pragma once
#include <vector>

#include "core/common_area.h"
#include "store/file_access.h"
#include "store/nominal_books.h"
#include "store/nominal_posting.h"
#include "store/nominal_records.h"

namespace daybook {

class HeldNominalSummary {
public:
    // Opens the nominal account and transaction files of the common area's
    // ledger as files 1 and 2, and locks both whole.
    HeldNominalSummary(FileAccess& files, const CommonArea& common);

    // Nominal accounts 1 to the common area's count, at index 0 onwards.
    std::vector<NominalAccount> read_accounts() const;

    // Every account's balances and chain ends to 0, each rewritten over its
    // record as read so that the name and the single in bytes 51-54 stay as
    // they were (bytes 55-64 blank); the control account carries the balance
    // at close as both its balances; then the transaction file's last
    // record used back to 1, the rest of its control record as it was, and
    // the file cut after it. One update: all of it, or none.
    void zeroise(int control_account, double balance_at_close);

    // Unlocks and closes both files.
    void release();

private:
    FileAccess& files_;
    NominalBooks nominal_;
    NominalFiles numbers_;
    int account_count_;
    bool held_ = false;
};

}  // namespace daybook
