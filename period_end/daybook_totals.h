// Daybook totals: the one-page summary of the selected ledger's nominal
// accounts by category, the control account reconciliation on the printer
// and the screen, and, when asked, the zeroise of the nominal summary for a
// new period. Chains to the ledger menu.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string daybook_totals(Station& station);

}  // namespace daybook
