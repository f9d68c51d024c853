// The start-up program, known to the menus as CFGRUN: fills the common area
// on its first run, shows the notice, asks for the run date (or a
// configuration option) and the ledger, and starts the ledger menu
// (stand-alone) or the integrated menu.
#pragma once
#include <string>

namespace daybook {
struct Station;

std::string startup_config(Station& station);

}  // namespace daybook
