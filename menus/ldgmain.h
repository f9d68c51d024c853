// LDGMAIN, the ledger menu: every program of the suite that works on the
// chosen ledger and is on the program disk (in the registry), by number,
// then the way back to start-up (run date or ledger) and "E" to end.
#pragma once
#include <string>
#include <vector>

#include "ui/menu_pick.h"

namespace daybook {
struct Station;

std::string ldgmain(Station& station);

// The entries LDGMAIN lists for the station's registry and common area.
std::vector<MenuEntry> ledger_menu_entries(const Station& station);

}  // namespace daybook
