// The end of an invoice production run on the screen ("E" at the date):
// the run's end posted (invoicing/invoice_run.h), then the posting summary
// printed on normal stationery, even for a run of no documents.
#pragma once
#include <string>
#include <vector>

#include "invoicing/invoice_arithmetic.h"
#include "invoicing/invoice_books.h"
#include "invoicing/invoice_run.h"
#include "ui/console.h"
#include "ui/report_page.h"

namespace daybook {

struct SummaryLine {
    std::string text;
    std::string mask;
};

// The summary's lines (texts and masks) from the run totals, whose names
// must be known for every account the run moved and for "FA".
std::vector<SummaryLine> invoice_posting_summary(const NominalRunTotals& totals, int control_account,
                                                  const std::string& company_name, const std::string& run_date,
                                                  const PrintSettings& settings);

// The end of the run on the screen: the run's end posted, then the
// stationery changed back and the summary printed.
void end_invoice_run(Console& console, InvoiceBooks& books, InvoiceRun& run, const PrintSettings& settings);

}  // namespace daybook
