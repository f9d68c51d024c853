// The aged debtors report (sales ledger) and aged creditors report
// (purchase ledger): one line per account with a balance, split into
// current, one, two and three months and over, with column totals; for one
// category or all, above a minimum balance, with telephone numbers if asked.
// Reads the account files only; writes nothing.
#pragma once
#include <string>

#include "store/file_access.h"
#include "ui/station.h"

namespace daybook {

std::string aged_report(Station& station);
// The same run through the given file access.
std::string aged_report(Station& station, FileAccess& files);

}  // namespace daybook
