// NOMMAIN, the nominal menu of an integrated system: the nominal programs
// on the program disk and the nominal check of validation, for the daybook
// summary the integrated menu selected.
#pragma once
#include <string>
#include <vector>

#include "ui/menu_pick.h"

namespace daybook {
struct Station;

std::string nommain(Station& station);
std::vector<MenuEntry> nominal_menu_entries(const Station& station);

}  // namespace daybook
