// The bank reconciliation program (the nominal menus and the integrated
// menu): one of the business's bank accounts reconciled as at a date. The
// automatic matching runs as the account is opened and again before the
// statement is printed; the screen lists what is unmatched on each side,
// side by side, with the figures; the user matches lines to entries and
// takes matches apart by hand, each change recorded in one update before
// the screen shows it; and the reconciliation statement is printed.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string bank_reconciliation(Station& station);

}  // namespace daybook
