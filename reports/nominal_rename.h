// Nominal and summary account name amend: shows an account's group and
// sub-group from the posting table and its name, and writes a new name when
// one is typed. Nothing else in the account changes.
#pragma once
#include <string>

#include "store/file_access.h"
#include "ui/station.h"

namespace daybook {

std::string nominal_rename(Station& station);
// On the caller's file access (a test watching the lock requests).
std::string nominal_rename(Station& station, FileAccess& files);

}  // namespace daybook
