// One process runs the chain: each program's own variables live in its run,
// so chaining clears them; only the common area goes on.
#include "platform/run_time_error.h"
#include "ui/station.h"

namespace daybook {

bool run_chain_until(Station& station, std::string name, std::string_view stop_before) {
    std::string previous;
    while (!name.empty()) {
        if (!stop_before.empty() && name == stop_before) return true;
        const ProgramEntry* program = station.programs.find(name);
        if (!program) throw RunTimeError(kFileNotFound, name);
        station.notes.chained_from = previous;
        previous = name;
        name = program->run(station);
        // The screen as the program left it, and all it printed, before the next one starts.
        station.printer.flush();
        station.terminal.flush();
    }
    return false;
}

void run_chain(Station& station, std::string first) { run_chain_until(station, std::move(first), ""); }

}  // namespace daybook
