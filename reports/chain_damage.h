// What the enquiry, the nominal display and the ledger sheets say about a
// damaged chain. The store's walks stop at a link that leads back into the
// chain or out of the file; these programs show what came before it, name
// the record and carry on instead of ending.
#pragma once
#include <string>

#include "platform/run_time_error.h"
#include "store/transaction_chain.h"

namespace daybook {

// "TRANSACTION CHAIN DAMAGED AT RECORD n".
std::string chain_damage_message(long record);

}  // namespace daybook
