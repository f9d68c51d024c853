// The one shape of a program's entry: the common start-up (a console for
// the workstation; when the common area is not filled the program ends at
// once, chaining to nothing), then the program's own run with that console,
// which returns the name of the program chained to. A program that works on
// a FileAccess a test may watch has an entry taking one, and its plain
// entry makes the workstation's own for the run.
//
//     std::string account_create(Station& station, FileAccess& files) {
//         return run_program<AccountCreate>(station, files);
//     }
//     std::string account_create(Station& station) { return with_own_files(station, account_create); }
#pragma once
#include <optional>
#include <string>
#include <utility>

#include "ui/console.h"
#include "ui/station.h"

namespace daybook {

// Start-up, then `run(console)`, whose answer is the chain name.
template <class Run>
std::string started(Station& station, Run&& run) {
    std::optional<Console> console = start_program(station);
    if (!console) return "";
    return std::forward<Run>(run)(*console);
}

// Start-up, then Program(console, args...).run().
template <class Program, class... Args>
std::string run_program(Station& station, Args&... args) {
    return started(station, [&](Console& console) { return Program(console, args...).run(); });
}

// The entry with the workstation's own files, made for this run.
template <class Files>
std::string with_own_files(Station& station, std::string (*entry)(Station&, Files&)) {
    Files files(station.drives);
    return entry(station, files);
}

}  // namespace daybook
