// A period end's hold on the ledgers it clears or renumbers (daybook totals'
// and the VAT memorandum's zeroise, month-end): the ledgers' lock taken
// exclusively (store/ledger_lock.h), never waited for. While a posting run
// is open on any terminal the hold is refused with a line naming what is
// open, found from the run files each live run holds locked: a period end
// that waited might wait all morning for a run left open at lunch, and one
// that went ahead would split the run across two periods.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "store/ledger_lock.h"
#include "store/run_file.h"

namespace daybook {

// A posting run open on a terminal, as its run file shows it.
struct OpenRun {
    char ledger = 'S';
    std::optional<RunProgram> program;   // none until its header can be read
    std::string terminal;                // the host name in the run file's name
};

struct PeriodEndHold {
    std::optional<LedgerLock> lock;   // held
    std::string refusal;              // when not held: what is open
    bool held() const { return lock.has_value(); }
};

// `ledgers` is "S", "P" or "SP"; `ledger_path` the common area's prefix.
PeriodEndHold hold_ledgers_whole(const Drives& drives, std::string_view ledger_path, std::string_view ledgers);

// The runs of the ledgers whose owners live (on any terminal).
std::vector<OpenRun> open_runs(const Drives& drives, std::string_view ledger_path, std::string_view ledgers);

// "SALES LEDGER ENTRY RUN OPEN ON till2", "2 POSTING RUNS OPEN ON OTHER
// TERMINALS", or, with none to name (a run starting, another period end),
// "LEDGER IN USE ON ANOTHER TERMINAL"; at most 60 characters.
std::string open_runs_text(const std::vector<OpenRun>& runs);

}  // namespace daybook
