// Statements (sales ledger) and ledger copies (purchase ledger): for a range
// of accounts, in 1 to 9 copies, each account's items with what was paid and
// what is outstanding, its aged balances and a reminder chosen by how late
// the oldest debt is. Reads the ledger and the company; writes nothing.
#pragma once
#include <string>

#include "store/file_access.h"
#include "ui/station.h"

namespace daybook {

std::string statements(Station& station);
// The same run through the given file access.
std::string statements(Station& station, FileAccess& files);

}  // namespace daybook
