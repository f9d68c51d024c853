// What the posting screens share beside their posting runs: the printing of
// a run on the screen's printer, its amounts shown on the screen as the
// console shows them, and the bottom-row notices (the stopped runs
// completed as a run started, a transaction file nearly full, an entry the
// run refused), none of which waits for a key.
#pragma once
#include <string_view>

#include "posting/run_printing.h"
#include "posting/stopped_runs.h"
#include "ui/console.h"

namespace daybook {

// Each amount printed is told to the console (the bell for "SIZE ERROR",
// the debug line).
inline AmountShown shown_on(Console& console) {
    return [&console](std::string_view text) { console.money_shown(text); };
}
inline RunPrinting run_printing(Console& console) {
    return {console.common(), console.station().printer, shown_on(console), &console.station().clock};
}

// The text on row 24, the rest of the row cleared.
inline void show_run_notice(Console& console, std::string_view text) {
    console.print(console.clear_line_at(24, 1) + std::string(text));
}

// Nothing when no run was completed.
inline void show_completed_runs(Console& console, const CompletedRuns& runs) {
    if (const std::string notice = runs.notice(); !notice.empty()) show_run_notice(console, notice);
}

}  // namespace daybook
