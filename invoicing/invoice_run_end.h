// The end of an invoice production run ("E" at the date): the nominal
// ledger moved once per account the run touched ("S.D.B." postings), the
// VAT file's outputs and output VAT, and the posting summary printed on
// normal stationery, even for a run of no documents.
#pragma once
#include "posting/kept_run.h"
#include <string>
#include <vector>

#include "framework/console.h"
#include "framework/report_page.h"
#include "invoicing/invoice_arithmetic.h"
#include "invoicing/invoice_books.h"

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

// `kept`, when given, is the run's file: marked ended in the same update
// as the nominal postings.
void end_invoice_run(Console& console, InvoiceBooks& books, InvoiceRunTotals& run, const PrintSettings& settings,
                     KeptRun* kept = nullptr);

}  // namespace daybook
