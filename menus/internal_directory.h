// Our stand-in for the internal directory (LDG18), which the file
// maintenance menu offers when telex and contact names are in use: it shows
// every account in use with its number, name, contact and telephone, a
// screen at a time, then returns to the menu.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string internal_directory(Station& station);

}  // namespace daybook
