// Ledger entry's screens over its posting run: start, the loop of entries,
// the end of the run.
#include "posting/ledger_entry.h"

#include "posting/ledger_daybook.h"
#include "posting/ledger_entry_run.h"
#include "posting/ledger_entry_screen.h"
#include "posting/posting_books.h"
#include "posting/posting_summary.h"
#include "posting/run_notices.h"
#include "posting/transaction_file_room.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"

namespace daybook {

namespace {

// The daybook totals and the posting summary, once the run's end is posted.
void end_of_run(Console& console, LedgerEntryRun& run, LedgerDaybook& daybook) {
    console.print(console.clear_below(7, 1) + console.cursor(10, 25) + "NOMINAL ACCOUNTS ARE BEING UPDATED    ");
    console.bell();
    // The end is posted before anything is printed: the summary below takes its totals and control
    // account from what this returns.
    const LedgerRunSummary summary = run.end();
    // The daybook's totals go first, and the posting summary follows on the same page object and
    // settings, continuing the daybook's report.
    run.print_summary([&] {
        daybook.print_totals();
        print_posting_summary(console, daybook.page(), console.station().printer, daybook.settings(), summary.totals,
                              summary.control_account);
    });
}

}  // namespace

std::string ledger_entry(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        printer_warning(console);

        // The books are declared before the run and the screen that are built on them, so they are
        // destroyed last.
        PostingBooks books(station.common, station.drives);
        LedgerEntryRun run(books, station.common, run_printing(console));
        LedgerDaybook daybook(console, station.printer, books.invoice_numbering());
        LedgerEntryScreen screen(console, books, run.nominal_totals());

        screen.draw();
        show_completed_runs(console, run.completed());
        if (const std::optional<std::string> notice = transaction_file_notice(books)) show_run_notice(console, *notice);
        // One item serves the whole loop, so the screen is handed back what the last entry left in
        // it, including one that was refused.
        LedgerEntryItem item;
        while (screen.ask(item) == LedgerEntryScreen::Outcome::kEntry) {
            const LedgerPosting posted = run.post(item);
            // A refused entry has its reason shown and never reaches the daybook; the loop then
            // asks again.
            if (!posted.posted()) {
                show_run_notice(console, posted.refusal->reason);
                console.bell();
                continue;
            }
            // Printed only once posted, and from the signed copy the posting returned, not from
            // the item as typed.
            run.print_entry([&] { daybook.print_entry(posted.signed_item, posted.invoice_number); });
        }
        end_of_run(console, run, daybook);
        // The files are closed while the run object still exists; its destructor runs after this,
        // as the function returns.
        books.close_all();
        return std::string(chain::kLedgerMenu);
    });
}

}  // namespace daybook
