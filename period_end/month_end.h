// Month-end (and year-end) of the selected ledger: every account aged by a
// month with its balance brought forward and this month's turnover
// cleared; at the year end this year's turnover becomes last year's. Under
// open item the settled items go and the rest are renumbered account by
// account; under balance forward every item goes. Chains to LDGMAIN.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string month_end(Station& station);

}  // namespace daybook
