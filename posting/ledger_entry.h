// Ledger entry: invoices and credit notes typed into the sales or purchase
// ledger selected in the common area. Each entry is posted to its account at
// once and printed on the daybook; "E" at the date posts the run to the
// nominal ledger and the VAT file, prints the totals and the posting
// summary, and chains back to the ledger menu.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

// Returns the program chained to: "LDGMAIN", or "" when the suite was not
// started (start marker not "O.K.").
std::string ledger_entry(Station& station);

}  // namespace daybook
