// stock_maintenance: keeping the STOCK file and the unit names. Lists the
// items in use, creates, amends and deletes (frees) items by stock code,
// adds a category at the end of the table or gives one more items (the
// file is then laid out afresh, whole), and amends the UNITS names. Chains
// back to the ledger menu.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string stock_maintenance(Station& station);

}  // namespace daybook
