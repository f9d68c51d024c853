// Sending an invoice or credit note to the printer, as invoice production
// prints each document it posts and the reprint prints a copy: the page
// start before the first form of a run and after every form, the credit
// note's colour chosen before its header block.
#pragma once
#include <string>

#include "invoicing/invoice_books.h"
#include "invoicing/invoice_form.h"
#include "platform/printer.h"
#include "ui/report_page.h"

namespace daybook {

// The company's own name and address for the form, when the configuration
// prints them.
FormCompany form_company(const InvoiceBooks& books);

// The mark a copy carries: on a header line no document uses (line 14),
// centred where the credit note's banner stands.
inline constexpr std::string_view kCopyMark = "***  COPY  ***";
inline constexpr int kCopyMarkHeaderLine = 14;
inline constexpr int kCopyMarkColumn = 34;

// The document's 62 lines built by the form, marked as a copy when asked,
// printed.
void print_document(Printer& printer, InvoiceForm& form, const InvoiceDocument& document,
                    const std::string& number_text, const VatRates& rates, const PrintSettings& settings,
                    bool copy = false);

}  // namespace daybook
