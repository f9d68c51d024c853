// What the enquiry, the nominal display and the ledger sheets say about a
// damaged chain. The store's walks stop at a link that leads back into the
// chain or out of the file; these programs show what came before it, name
// the record and carry on instead of ending.
#pragma once
#include <string>

#include "platform/run_time_error.h"

namespace daybook {

// "TRANSACTION CHAIN DAMAGED AT RECORD n".
std::string chain_damage_message(long record);

// The record to name: the last one walked, whose link is bad, or the record
// a bad first pointer names when nothing could be walked.
inline long damaged_record(long last_walked, long first_pointer) {
    return last_walked != 0 ? last_walked : first_pointer;
}

inline bool is_chain_damage(const RunTimeError& error) { return error.code() == kCorruptChain; }

}  // namespace daybook
