// Invoice production's dialogue for one document, rows 4 to 22: date,
// customer, invoice or credit note, order number, discount group, delivery
// address, up to 20 lines priced with VAT per line, the totals with the
// credit limit, and the narrative. A refused answer rings the bell and the
// same field is asked again; "C" abandons the document (the account's
// records unlocked, nothing written); "E" at the date ends the run.
#pragma once
#include <string>

#include "invoicing/invoice_books.h"
#include "invoicing/invoice_document.h"
#include "ui/console.h"
#include "ui/prompt.h"

namespace daybook {

class InvoiceScreen {
public:
    // `names`: the run's nominal totals, where the names of the nominal
    // accounts read for the run are kept.
    InvoiceScreen(Console& console, InvoiceBooks& books, NominalRunTotals& names)
        : console_(console), books_(books), names_(names) {}

    // The heading and the title.
    void draw();

    enum class Outcome { kDocument, kEndOfRun };
    // Asks for one complete document, totalled, its account's records
    // locked; or kEndOfRun.
    Outcome ask(InvoiceDocument& document);
    // A line shown on the bottom row under the first screen of the run
    // (stopped runs completed as this one started).
    void show_on_first_screen(std::string notice) { first_notice_ = std::move(notice); }

    // The row "PRINTING INVOICE" and "ADJUSTING STOCK LEVELS" are shown on.
    int progress_row() const { return narrative_typed_ ? 22 : 20; }
    // Unlocks the document's account once the document is done.
    void release_account(int account);
    // After a document is numbered and printed: its number, kind and
    // customer stand on the bottom row of the next document's screen.
    void document_produced(const InvoiceDocument& document, const std::string& number_text);

private:
    std::string first_notice_;
    std::string produced_notice_;
    enum class Step { kNext, kAbandon };
    enum class LineStep { kNext, kCancelLine, kRestartLines, kAbandon, kEndLines };

    void draw_labels();
    Step ask_account(InvoiceDocument& document);
    Step ask_type(InvoiceDocument& document);
    Step ask_order_number(InvoiceDocument& document);
    void ask_discount(InvoiceDocument& document);
    Step ask_delivery(InvoiceDocument& document);
    Step edit_delivery(InvoiceDocument& document);
    void show_delivery(const InvoiceDocument& document);
    Step ask_lines(InvoiceDocument& document);
    void start_lines(InvoiceDocument& document);
    LineStep ask_line(InvoiceDocument& document, int row);
    LineStep ask_priced_fields(InvoiceDocument& document, InvoiceLine& line, int row, const StockItem* item);
    void show_totals(const InvoiceDocument& document);
    void ask_narrative(InvoiceDocument& document);
    void warn_credit_limit(const InvoiceDocument& document);
    std::string discount_shown(int group, std::string_view days_words) const;
    std::string amount_shown(double amount, std::size_t width);

    Console& console_;
    InvoiceBooks& books_;
    NominalRunTotals& names_;
    int last_account_ = 0;
    std::string terms_code_;                         // the account's discount code
    int capacity_ = 0;
    int highest_ = 0;
    double running_balance_ = 0;
    std::string narrative_ = std::string(80, ' ');   // kept from one document to the next
    bool narrative_typed_ = false;
};

}  // namespace daybook
