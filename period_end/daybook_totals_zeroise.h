// Clearing the nominal summary for a new period: the one group of writes of
// daybook totals. Every nominal account's balances and chain ends go to 0,
// the control account carries the balance at close as both its balances,
// and the nominal transaction file's last record used goes back to 1.
#pragma once
#include "store/file_access.h"
#include "store/nominal_posting.h"

namespace daybook {

// With both nominal files open and whole-file locked by the caller, zeroises
// accounts 1 to `account_count`, each rewritten over its record as read so
// that the name and the single in bytes 51-54 stay as they were (bytes 55-64
// are written blank), then the control account, then the control record.
void zeroise_nominal_summary(FileAccess& files, NominalFiles nominal, int account_count, int control_account,
                             double balance_at_close);

}  // namespace daybook
