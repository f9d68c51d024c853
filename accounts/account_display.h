// Display account (LDG13): shows one account at a time, the next one on
// Enter or any account by number. Nothing is locked or written.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string account_display(Station& station);

}  // namespace daybook
