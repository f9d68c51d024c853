// Invoice production's screens over its posting run: start, one document
// after another, the end.
#include "invoicing/invoice_production.h"

#include "invoicing/invoice_books.h"
#include "invoicing/invoice_form.h"
#include "invoicing/invoice_printing.h"
#include "invoicing/invoice_run.h"
#include "invoicing/invoice_run_end.h"
#include "invoicing/invoice_screen.h"
#include "posting/run_notices.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/report_page.h"

namespace daybook {

std::string invoice_production(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        printer_warning(console);
        const PrintSettings settings = print_settings(station.common);

        // The order of these declarations matters: the run is built on the books, and the screen
        // on both the books and the run's nominal totals, so each must exist before the next and
        // outlive it.
        InvoiceBooks books(station.common, station.drives);
        InvoiceRun run(books, station.common, run_printing(console));
        InvoiceScreen screen(console, books, run.nominal_totals());
        screen.show_on_first_screen(run.completed().notice());
        // Made once outside the loop, because the form keeps its header block and its
        // first-document state from one document to the next.
        InvoiceForm form(form_company(books), books.long_post_codes(), settings.colour_printing);

        InvoiceDocument document;
        while (screen.ask(document) == InvoiceScreen::Outcome::kDocument) {
            const int row = screen.progress_row();
            if (books.adjusts_stock()) console.print(console.cursor(row, 30) + "ADJUSTING STOCK LEVELS");
            // Posting comes before printing: it yields the number the form carries, and a refused
            // document must not reach the stationery.
            const InvoicePosting posted = run.post(document);
            if (!posted.posted()) {
                // Only an account or a nominal account changed on another
                // terminal while the document was typed: it is typed again.
                show_run_notice(console, posted.refusal->reason);
                console.bell();
                // The account is released on this path as well as after a printed document;
                // without it a refused document would leave its customer held while the operator
                // types again.
                screen.release_account(document.account);
                continue;
            }
            // The trailing blanks bring the text to 22 characters, the length of "ADJUSTING STOCK
            // LEVELS", so that nothing of that message is left on the row.
            console.print(console.cursor(row, 30) + "PRINTING INVOICE      ");
            run.print_document([&] {
                print_document(station.printer, form, document, posted.produced.number_text, books.vat_rates(), settings);
            });
            screen.document_produced(document, posted.produced.number_text);
            screen.release_account(document.account);
        }
        // Reached whenever the screen gives something other than a document, even if none was
        // posted in the run.
        end_invoice_run(console, books, run, settings);
        return std::string(chain::kLedgerMenu);
    });
}

}  // namespace daybook
