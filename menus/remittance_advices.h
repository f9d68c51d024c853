// LDG46LU, the remittance advice program a purchase cash book run may chain
// to: the printer warning, then one advice per payment in REMINFO records 2
// to the count of record 1, each on its own page, then back to the ledger
// menu. Once every advice has gone to the printer the payments printed
// leave the file (the count goes back to 1, or to the end of a payment
// another terminal wrote meanwhile, moved down to record 2), so a payment
// is advised once; a printer failure stops the program before that, leaving
// every payment in the file to be printed again.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

std::string remittance_advices(Station& station);

}  // namespace daybook
