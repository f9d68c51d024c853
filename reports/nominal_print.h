// Nominal print: the code list, the trial balance and the ledger sheets of
// the nominal accounts named in the common area. An integrated system
// offers the three from a menu and returns to the nominal menu; a
// stand-alone one goes straight to the ledger sheets and back to the ledger
// menu. It only reads.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string nominal_print(Station& station);

}  // namespace daybook
