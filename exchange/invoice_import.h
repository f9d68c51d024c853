// Invoices and credit notes from CSV into the sales or purchase ledger, as
// one ledger entry run on a run date: the same posting run, rules, daybook
// and posting summary as ledger entry, so the books end as if the entries
// had been keyed there. Columns by header name: date (YYYY-MM-DD), account,
// type ("invoice" or "credit_note"), reference, net, vat, vat_code and an
// optional nominal (the ledger's default analysis account when blank);
// amounts as a user types them, two decimals. Consecutive rows with the same
// date, account, type and reference are the analysis lines of one entry:
// its total is the sum of their nets and VAT, its VAT the sum of their VAT.
// Every row is checked first; any bad row and nothing is posted.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/import_rows.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/printer.h"

namespace daybook {

struct InvoiceImportOptions {
    char ledger = 'S';        // 'S' sales invoices, 'P' purchase invoices
    std::string run_date;     // DDMMYY, as the run date is typed at start-up
    FileEncoding encoding = FileEncoding::kDetect;
    // Told the moment they happen of the stopped runs of the ledger that
    // the run completed as it started, and of each entry posted (its lines
    // and what was posted), so that a run stopped part way shows how far it
    // went.
    std::function<void(const std::string&)> tell;
    // Dates the entries' records in the entries file; the system's clock
    // when none.
    const Clock* clock = nullptr;
};

// A date written YYYY-MM-DD from 1980 to 2079, as the suite types it
// (DDMMYY); nothing for any other text or a day the calendar lacks.
std::optional<std::string> typed_date_from_iso(std::string_view iso);

// The daybook and the posting summary go to `printer` as ledger entry
// prints them. The report's problems name each bad row by its line; with
// any, nothing was posted unless the report's count says otherwise (an
// entry refused as it was posted, after the check, because another
// terminal changed its account meanwhile: the entries before it are posted
// and the run ended).
ImportReport import_invoices(const Drives& drives, std::string_view csv_text, const InvoiceImportOptions& options,
                             Printer& printer);

}  // namespace daybook
