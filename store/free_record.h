// The test that the record after the last used really is free before a
// posting takes it: it lies past the end of the file, or holds nothing but
// blanks or NUL bytes, as data set-up leaves every record not yet used (and
// as a compacting month-end must leave the records after its last). Any
// other content means a live record: record 1's last-used number is behind
// and the posting would write over another account's chain.
#pragma once
#include <string>

#include "store/file_access.h"

namespace daybook {

bool record_is_free(const FileAccess& files, int file_number, long record_number);

// Raises RunTimeError(kCorruptChain, "<file name> record <n>") unless
// record n is free.
void require_free_record(const FileAccess& files, int file_number, long record_number, const std::string& file_name);

}  // namespace daybook
