// An invoice production document and its record in the entries file: what
// the run records of each document it posts (its addresses, lines, VAT
// analysis and notes, with the rates it was worked at), and the document
// made again from that record, which prints the same form.
#pragma once
#include "invoicing/invoice_arithmetic.h"
#include "invoicing/invoice_document.h"
#include "store/entries_file.h"

namespace daybook {

// The document as totalled, signs as typed (a credit note's amounts
// positive, as an invoice's).
LoggedDocument logged_document(const InvoiceDocument& totalled, const VatRates& rates);

// The totalled document again, from its entry (its date, account and
// totals from the entry's head), and the rates it was worked at.
InvoiceDocument document_of(const LoggedEntry& entry);
VatRates rates_of(const LoggedDocument& document);

}  // namespace daybook
