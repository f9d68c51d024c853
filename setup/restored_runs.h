// The posting runs a restored company holds open: a backup taken while a
// terminal was in the middle of a posting run keeps that run's run file,
// and the restore completes each such run at once, as the next posting
// program of its ledger would after a stop (posting/stopped_runs.h): its
// nominal postings and VAT made, its summary printed under "RECOVERED RUN
// OF dd.mm.yy - POSTED ON RESTART". So the restored books check clean
// before any program is run on them, and the first book-keeper to use them
// finds nothing waiting. Used by daybook-restore.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/printer.h"

namespace daybook {

// Completes the open runs of both ledgers, their summaries printed on the
// printer `printer` makes (asked for only when there is a run to
// complete), dated by the run date (DDMMYY). Returns one line for each
// ledger that had any: "sales ledger: 1 posting run of 15.03.87 completed".
std::vector<std::string> complete_restored_runs(const Drives& drives, const std::function<Printer&()>& printer,
                                                const std::string& run_date);

}  // namespace daybook
