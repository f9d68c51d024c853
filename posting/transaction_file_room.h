// Room left in the ledger's transaction file. Its 2-byte record pointers
// stop it at record 32,767: a posting run says at its start when fewer than
// 500 records are left (the month-end compacts the file), and an entry that
// would not fit is refused before anything of it is written.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "posting/posting_books.h"

namespace daybook {

inline constexpr long kFewRecordsLeft = 500;

// The bottom-row notice of a run that starts with fewer than 500 records
// left; it waits for no key.
std::string nearly_full_notice(long records_left);
inline constexpr std::string_view kTransactionFileFull =
    "TRANSACTION FILE FULL - ENTRY NOT POSTED - RUN THE MONTH-END TO COMPACT IT";

// The notice when the ledger's file has fewer than 500 records left.
std::optional<std::string> transaction_file_notice(const PostingBooks& books);
// False when the file has no record left for an entry.
bool room_for_entry(const PostingBooks& books);

}  // namespace daybook
