// The workstation of a real run: the terminal the suite was started on, the
// printer and drives named by the settings, the system clock and the suite's
// programs. The working folder is the installation.
#pragma once
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/printer.h"
#include "platform/tty_terminal.h"
#include "ui/station.h"

namespace daybook {

struct RealStation {
    RealStation();
    CommonArea common;
    TtyTerminal terminal;
    // The spooling printer, or PDF documents when DAYBOOK_PRINTER names them.
    std::unique_ptr<Printer> printer;
    Drives drives;
    SystemClock clock;
    Station station;
};

// Runs the chain from `first` on the real station and turns its ends into
// an exit status: 0 normally; 2 after a run-time error (or any other
// failure), whose message goes to standard error once the terminal is
// restored; 3 when the keys ran out.
int run_suite(RealStation& real, const std::string& first);

}  // namespace daybook
