// Everything the workstation hands a program. Programs reach the screen,
// keyboard, printer, disks and date only through these.
#pragma once
#include <string>

#include "core/common_area.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/program_registry.h"
#include "platform/terminal.h"

namespace daybook {

// What is handed from one program to the next besides the common area (no
// program of the suite declares these in it): kept by the workstation for
// the length of the run.
struct ChainNotes {
    // The chain name of the program that chained to the one running ("" for
    // the first program of the run), so that a program offered by more than
    // one menu goes back to the one it came from.
    std::string chained_from;
    // A line a program leaves for the next menu to show on its bottom row:
    // a verdict the program itself could not leave standing without waiting
    // for a key.
    std::string notice;
};

struct Station {
    CommonArea& common;
    Terminal& terminal;
    Printer& printer;
    const Drives& drives;
    const Clock& clock;
    const Registry& programs;   // what is "on the program disk"
    ChainNotes notes{};
};

// Runs the program called `first`, then each program it chains to, until one
// returns "". A name that is no program of the suite is run-time error 53.
void run_chain(Station& station, std::string first);
// As run_chain, but stops before starting `stop_before` and returns true
// when it was reached (for tests that follow a road through the suite).
bool run_chain_until(Station& station, std::string first, std::string_view stop_before);

}  // namespace daybook
