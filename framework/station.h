// Everything the workstation hands a program. Programs reach the screen,
// keyboard, printer, disks and date only through these.
#pragma once
#include "framework/common_area.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/program_registry.h"
#include "platform/terminal.h"

namespace daybook {

struct Station {
    CommonArea& common;
    Terminal& terminal;
    Printer& printer;
    const Drives& drives;
    const Clock& clock;
    const Registry& programs;   // what is "on the program disk"
};

// Runs the program called `first`, then each program it chains to, until one
// returns "". A name that is no program of the suite is run-time error 53.
void run_chain(Station& station, std::string first);
// As run_chain, but stops before starting `stop_before` and returns true
// when it was reached (for tests that follow a road through the suite).
bool run_chain_until(Station& station, std::string first, std::string_view stop_before);

}  // namespace daybook
