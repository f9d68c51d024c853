// Create account (LDG11): opens a new customer or supplier account at a
// number the user chooses or at the next free one, and raises the ledger's
// highest account number when the new one is above it.
#pragma once
#include <string>

#include "store/file_access.h"
#include "ui/station.h"

namespace daybook {

std::string account_create(Station& station);
// The same run through the given file access, whose lock requests can then
// be read.
std::string account_create(Station& station, FileAccess& files);

}  // namespace daybook
