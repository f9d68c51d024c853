// Amend account (LDG12): changes the descriptive details of an account in
// use (name, address, post code, telephone, credit limit, terms, category
// and, with extension files, telex, contact and head office). Balances,
// turnover and transaction links are never touched.
#pragma once
#include <string>

#include "store/file_access.h"
#include "ui/station.h"

namespace daybook {

std::string account_amend(Station& station);
// The same run through the given file access, whose lock requests can then
// be read.
std::string account_amend(Station& station, FileAccess& files);

}  // namespace daybook
