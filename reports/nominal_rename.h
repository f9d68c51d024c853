// Nominal and summary account name amend: shows an account's group and
// sub-group from the posting table and its name, and writes a new name when
// one is typed. Nothing else in the account changes.
#pragma once
#include <string>

#include "framework/station.h"

namespace daybook {

std::string nominal_rename(Station& station);

}  // namespace daybook
