// INVMAIN, the integrated menu: the user picks the sales or purchase
// ledger (its ledger menu) or the nominal menu of either, and the
// ledger-dependent fields are set exactly as start-up sets them.
#pragma once
#include <string>
#include <vector>

#include "ui/menu_pick.h"

namespace daybook {
struct Station;

std::string invmain(Station& station);
// The menu's choices in the order listed.
std::vector<MenuEntry> integrated_menu_entries();

}  // namespace daybook
