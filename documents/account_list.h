// Account lists and labels (LDG14): the accounts of the ledger as a short
// list of numbers and names or with their addresses, in number order, name
// order or both, for one category or all, in up to 9 copies; the detailed
// form can go on two-across address labels instead.
#pragma once
#include <string>

#include "store/file_access.h"
#include "ui/station.h"

namespace daybook {

std::string account_list(Station& station);
// The same run through the given file access, whose requests can then be
// read.
std::string account_list(Station& station, FileAccess& files);

}  // namespace daybook
