// Our stand-in for the account activity report (LDG17), which the file
// maintenance menu offers when activity reports are switched on: it prints
// every account in use with its last transaction date and turnover this
// month and this year, then returns to the menu.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string activity_report(Station& station);

}  // namespace daybook
