// Delete account (LDG15): returns an account with no money and no live
// transactions to the free state, and lowers the ledger's highest account
// number past the free accounts below it when the highest was deleted.
#pragma once
#include <string>

#include "store/file_access.h"
#include "ui/station.h"

namespace daybook {

std::string account_delete(Station& station);
// The same run through the given file access, whose lock requests can then
// be read.
std::string account_delete(Station& station, FileAccess& files);

}  // namespace daybook
