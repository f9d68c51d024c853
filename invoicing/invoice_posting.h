// Everything one document writes, as one all-or-nothing update: its number
// from the STOCK counter, the customer's ledger transaction with the
// account's control record and record 1 of STRAN, and, with stock
// adjustment on, each stock line's item (quantity, last document, date).
// The update is on disk before the document is printed, so a printed
// invoice is always a posted one and a stop at any moment never issues a
// number twice.
#pragma once
#include <string>

#include "invoicing/invoice_books.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_form.h"

namespace daybook {

// The quantity in stock after a document line: an invoice takes the
// quantity out, a credit note puts it back.
double stock_after(double in_stock, double quantity, bool credit_note);

struct ProducedDocument {
    std::string number_text;   // "17"
    long transaction = 0;      // the new STRAN record
};

// Issues the number, posts the document, adjusts stock and writes the
// counter back, then commits. The account's records stay locked (the
// dialogue holds them); every other lock is taken in the documented order
// (STOCK record 1, the STRAN file, each item) and given back at the commit.
ProducedDocument produce_document(InvoiceBooks& books, const InvoiceDocument& document, const std::string& run_date);

}  // namespace daybook
