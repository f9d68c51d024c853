// Accounts validation: checks, account by account, that the aged debts
// agree with the items (and under open item with the balance less
// unallocated cash), and the ledger total with the control account; from
// the nominal menu (ledger "N") that each nominal account's postings add up
// to the balance on its last posting. Prints every disagreement; reads
// only. Chains to LDGMAIN, or NOMMAIN after the nominal check.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string validation(Station& station);

}  // namespace daybook
