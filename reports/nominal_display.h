// Nominal account display: one nominal account on the screen with all its
// postings and the running balance, twelve postings at a time; the screen
// counterpart of the ledger sheet. It only reads.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string nominal_display(Station& station);

}  // namespace daybook
