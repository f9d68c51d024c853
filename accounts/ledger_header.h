// Record 1 of the ledger's transaction file as the account programs use it:
// the capacity (the accounts requested at set-up) and the highest account
// number in use. Create raises the highest number and delete lowers it;
// every other field is written back exactly as read.
#pragma once
#include "framework/common_area.h"
#include "store/file_access.h"
#include "store/transaction_records.h"

namespace daybook {

// Opens the transaction file, locks it, reads record 1, unlocks and closes.
LedgerControl read_ledger_header(FileAccess& files, const CommonArea& common);

// Opens the transaction file, locks it and reads record 1; the file stays
// open and locked until release_ledger_header.
LedgerControl hold_ledger_header(FileAccess& files, const CommonArea& common);
// Writes record 1 back, unlocks the file and closes it.
void release_ledger_header(FileAccess& files, const LedgerControl& header);

// With the transaction file open, record 1 without a lock (display only).
LedgerControl peek_ledger_header(const FileAccess& files);

}  // namespace daybook
