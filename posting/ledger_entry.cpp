// Ledger entry's run: start, the loop of entries, the end of the run.
#include "posting/ledger_entry.h"

#include "framework/chain_names.h"
#include "framework/console.h"
#include "posting/ledger_daybook.h"
#include "posting/posting_books.h"
#include "posting/ledger_entry_end.h"
#include "posting/ledger_entry_posting.h"
#include "posting/ledger_entry_screen.h"
#include "posting/transaction_file_room.h"
#include "store/transaction_chain.h"
#include "store/update.h"

namespace daybook {

std::string ledger_entry(Station& station) {
    std::optional<Console> started = start_program(station);
    if (!started) return "";
    Console& console = *started;
    printer_warning(console);

    PostingBooks books(station.common, station.drives);
    LedgerRunTotals run(books.nominal_account_count());
    LedgerDaybook daybook(console, station.printer, books.invoice_numbering());
    LedgerEntryScreen screen(console, books, run.nominal);

    screen.draw();
    warn_when_transaction_file_nearly_full(console, books);
    LedgerEntryItem item;
    while (screen.ask(item) == LedgerEntryScreen::Outcome::kEntry) {
        if (!room_for_entry(console, books)) continue;
        apply_posting_sign(item, books.sales());
        // The entry, and the invoice number it takes, are one update, on
        // disk before its daybook line says it is posted.
        Update update(books.files());
        post_entry(books, item, station.common.run_date);
        const int invoice_number =
            books.invoice_numbering() ? books.ledger().step_purchase_invoice_counter() : 0;
        update.commit();
        add_to_run_totals(run, books, item);
        daybook.print_entry(item, invoice_number);
    }
    end_ledger_entry_run(console, books, run, daybook);
    return std::string(chain::kLedgerMenu);
}

}  // namespace daybook
