/*
 * Asks FileAccess for both the count and the content, so records staged in an open update are
 * judged too.
 */
#include "store/free_record.h"

#include "platform/run_time_error.h"

namespace daybook {

bool record_is_free(const FileAccess& files, int file_number, long record_number) {
    if (record_number > files.record_count(file_number)) return true;
    const Record r = files.read(file_number, record_number);
    // The length 2 is needed: without it the string would end at the NUL.
    return r.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
}

void require_free_record(const FileAccess& files, int file_number, long record_number, const std::string& file_name) {
    if (!record_is_free(files, file_number, record_number)) {
        throw RunTimeError(kCorruptChain, file_name + " record " + std::to_string(record_number));
    }
}

}  // namespace daybook
