// Reading and rewriting the ledger control record under its file lock.
#include "accounts/ledger_header.h"

#include "accounts/account_files.h"

namespace daybook {

// Opens and locks the transaction file to read or change its control record. After a hold the file
// stays open and locked, so each hold must be matched by a release.
LedgerControl hold_ledger_header(FileAccess& files, const CommonArea& common) {
    files.open(kTransactionFile, transaction_file_name(common), kTransactionRecordLength);
    files.lock_file(kTransactionFile);
    return peek_ledger_header(files);
}

void release_ledger_header(FileAccess& files, const LedgerControl& header) {
    // Written before the unlock, so that the new values are in place when another program gets the
    // lock.
    files.write(kTransactionFile, kLedgerControlRecord, header.encode());
    files.unlock_file(kTransactionFile);
    files.close(kTransactionFile);
}

LedgerControl read_ledger_header(FileAccess& files, const CommonArea& common) {
    LedgerControl header = hold_ledger_header(files, common);
    files.unlock_file(kTransactionFile);
    files.close(kTransactionFile);
    return header;
}

LedgerControl peek_ledger_header(const FileAccess& files) {
    return LedgerControl::decode(files.read(kTransactionFile, kLedgerControlRecord));
}

}  // namespace daybook
