// Ledger entry's run: start, the loop of entries, the end of the run.
#include "posting/ledger_entry.h"

#include "framework/chain_names.h"
#include "framework/console.h"
#include "posting/kept_run.h"
#include "posting/ledger_daybook.h"
#include "posting/posting_books.h"
#include "posting/ledger_entry_end.h"
#include "posting/ledger_entry_posting.h"
#include "posting/ledger_entry_screen.h"
#include "posting/stopped_runs.h"
#include "posting/transaction_file_room.h"
#include "store/transaction_chain.h"
#include "store/update.h"

namespace daybook {

namespace {

RunHeader ledger_entry_run(const CommonArea& common, int nominal_accounts) {
    RunHeader header;
    header.program = RunProgram::kLedgerEntry;
    header.ledger = common.sales() ? 'S' : 'P';
    header.run_date = common.run_date.substr(0, 8);
    header.posting_date = common.run_date_number;
    header.reference = std::string(common.sales() ? kSalesDaybookReference : kPurchaseDaybookReference);
    header.account_count = nominal_accounts;
    return header;
}

}  // namespace

std::string ledger_entry(Station& station) {
    std::optional<Console> started = start_program(station);
    if (!started) return "";
    Console& console = *started;
    printer_warning(console);

    PostingBooks books(station.common, station.drives);
    const CompletedRuns completed = complete_stopped_runs(console, books);
    // The run's totals are kept on disk with each entry, so that a run
    // stopped before "E" is posted to the nominal ledger by the next one.
    KeptRun kept(books, station.drives, ledger_entry_run(station.common, books.nominal_account_count()));
    LedgerRunTotals run(books.nominal_account_count());
    LedgerDaybook daybook(console, station.printer, books.invoice_numbering());
    LedgerEntryScreen screen(console, books, run.nominal);

    screen.draw();
    show_completed_runs(console, completed);
    warn_when_transaction_file_nearly_full(console, books);
    LedgerEntryItem item;
    while (screen.ask(item) == LedgerEntryScreen::Outcome::kEntry) {
        if (!room_for_entry(console, books)) continue;
        apply_posting_sign(item, books.sales());
        // The entry, the invoice number it takes and its share of the run
        // totals are one update, on disk before its daybook line says it
        // is posted.
        Update update(books.files());
        post_entry(books, item, station.common.run_date);
        const int invoice_number =
            books.invoice_numbering() ? books.ledger().step_purchase_invoice_counter() : 0;
        add_to_run_totals(run, books, item);
        kept.keep(run_figures(run), run.nominal, accounts_moved(books, item));
        update.commit();
        daybook.print_entry(item, invoice_number);
    }
    end_ledger_entry_run(console, books, run, daybook, &kept);
    return std::string(chain::kLedgerMenu);
}

}  // namespace daybook
