// Taking the ledgers whole, and naming the runs that keep them.
#include "posting/period_end_hold.h"

#include <cctype>

#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "posting/kept_run.h"
#include "store/file_access.h"

namespace daybook {

namespace {

constexpr std::size_t kLongestText = 60;

// "LEDGER ENTRY", or "POSTING" for a run not yet named in its file.
std::string program_name(const std::optional<RunProgram>& program) {
    std::string name(program ? run_program_name(*program) : "posting");
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// "till2" of "RUN.S.till2.4211".
std::string terminal_of(const std::string& name, char ledger) {
    const std::string rest = name.substr(run_file_prefix(ledger).size());
    return rest.substr(0, rest.find_last_of('.'));
}

// The run of the file when its owner holds it; nothing when it is free
// (a stopped run, or one gone meanwhile).
std::optional<OpenRun> live_run(FileAccess& files, const std::string& dos_name, const std::string& name, char ledger) {
    constexpr int kRunFile = 1;
    try {
        files.open(kRunFile, dos_name, kRunRecordLength);
    } catch (const RunTimeError& e) {
        if (e.code() == kFileNotFound) return std::nullopt;
        throw;
    }
    std::optional<OpenRun> run;
    if (!files.try_lock_file(kRunFile)) {
        run = OpenRun{ledger, std::nullopt, terminal_of(name, ledger)};
        // Read without its lock, only to be named: a header being written
        // just then names no program.
        if (const std::optional<RunHeader> header = RunHeader::decode(files.read(kRunFile, kRunHeaderRecord))) {
            run->program = header->program;
        }
    }
    files.close(kRunFile);
    return run;
}

}  // namespace

std::vector<OpenRun> open_runs(const Drives& drives, std::string_view ledger_path, std::string_view ledgers) {
    std::vector<OpenRun> runs;
    FileAccess files(drives);
    const std::string folder = folder_of_path(drives.host_path(std::string(ledger_path) + "RUN"));
    for (const char ledger : {'S', 'P'}) {
        if (ledgers.find(ledger) == std::string_view::npos) continue;
        for (const std::string& name : run_file_names(folder, ledger)) {
            if (is_run_file_in_making(name) || is_live_run_here(folder + "/" + name)) continue;
            if (auto run = live_run(files, std::string(ledger_path) + name, name, ledger)) runs.push_back(*run);
        }
    }
    return runs;
}

std::string open_runs_text(const std::vector<OpenRun>& runs) {
    if (runs.empty()) return "LEDGER IN USE ON ANOTHER TERMINAL";
    if (runs.size() > 1) return std::to_string(runs.size()) + " POSTING RUNS OPEN ON OTHER TERMINALS";
    const OpenRun& run = runs.front();
    const std::string text = std::string(run.ledger == 'S' ? "SALES " : "PURCHASE ") +
                             program_name(run.program) + " RUN OPEN ON ";
    return text + run.terminal.substr(0, kLongestText > text.size() ? kLongestText - text.size() : 0);
}

PeriodEndHold hold_ledgers_whole(const Drives& drives, std::string_view ledger_path, std::string_view ledgers) {
    PeriodEndHold hold;
    hold.lock = LedgerLock::for_whole_ledgers(drives, ledger_path, ledgers);
    if (!hold.lock) hold.refusal = open_runs_text(open_runs(drives, ledger_path, ledgers));
    return hold;
}

}  // namespace daybook
