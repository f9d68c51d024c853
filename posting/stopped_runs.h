// Completing the posting runs that stopped before their end. Every posting
// run of a ledger (posting/posting_run.h: ledger entry, cash book, invoice
// production, the invoice import) calls this as it starts, once its books
// are open, and daybook totals before it reads the summary: each run file of the
// ledger whose owner is gone (store/run_file.h, posting/kept_run.h) and
// that holds entries not yet on the nominal ledger has its nominal postings
// ("S.D.B.", "P.D.B." or "CASH", dated as that run would have dated them),
// its VAT file update and its posting summary done now, the summary printed
// under the heading "RECOVERED RUN OF dd.mm.yy - POSTED ON RESTART". A run
// file found with its end posted but its summary never printed (a stop at
// or during the end's printing) has that summary printed, under "RECOVERED
// SUMMARY OF RUN OF dd.mm.yy - POSTED BEFORE THE STOP", and nothing posted.
// Never asks a question.
//
// Two terminals never complete the same run: a run file is taken under a
// whole-file lock, tried without waiting; a live run's owner holds its own
// for its whole run, and a terminal completing a stopped one holds it until
// the file is removed, so whoever cannot have the lock passes the file by.
// The postings and the run file's mark "ended" are one update, so a stop
// while completing leaves the run either still to complete or completed.
#pragma once
#include <string>

#include "posting/posting_books.h"
#include "posting/run_printing.h"
#include "store/entry_records.h"

namespace daybook {

struct CompletedRuns {
    int count = 0;
    std::string run_date;   // DD.MM.YY of the last one completed
    // Runs found posted, their summaries never printed, whose summaries
    // were printed now (nothing posted for them).
    int summaries = 0;
    std::string summary_run_date;   // DD.MM.YY of the last of them
    // The line shown on the screen ("" when none was completed).
    std::string notice() const;
};

// The summaries go to `printing`'s printer, headed by its common area,
// each after the lines of the run's entries that never reached the printer
// (posting/recovered_lines.h); the run's end is recorded in the entries
// file as posted by `completer`.
CompletedRuns complete_stopped_runs(const RunPrinting& printing, PostingBooks& books, EntryProgram completer);

// The heading line of a recovered run's summary.
std::string recovered_run_heading(const std::string& run_date);
// The heading line of the summary of a run that stopped after its end was
// posted, before its summary was printed.
std::string summary_recovered_heading(const std::string& run_date);

}  // namespace daybook
