// discount_table: the twelve discount groups of DISCTABL. Shows each
// group's code, rate and settlement days, lets the operator change rates
// and days (groups 11 and 12 never carry days), warns when the stored
// checksum does not tally, optionally prints the table, and always saves
// it with a checksum that does. Chains to the ledger menu.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

// A rate as the table shows it: 7 characters with exactly two before the
// point (" 2.5000", "12.5000", "  .5000"; 150 shows "50.0000").
std::string rate_text(float rate);

std::string discount_table(Station& station);

}  // namespace daybook
