// An invoice production run without a screen: sales invoices and credit
// notes from stock, each numbered and posted to its customer (its stock
// adjusted) as one update with its share of the run totals; the end of the
// run posts the totals to the nominal ledger ("S.D.B.") with the VAT file's
// outputs, and hands back what the posting summary prints. Invoice
// production's screens drive it and print each document it posts.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "invoicing/invoice_arithmetic.h"
#include "invoicing/invoice_books.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_posting.h"
#include "posting/posting_run.h"

namespace daybook {

// What post() did with a document.
struct InvoicePosting {
    std::optional<Refusal> refusal;   // refused: nothing of it was written
    ProducedDocument produced;         // its number and transaction
    PostedEntry entry;

    bool posted() const { return !refusal; }
};

// What the end of the run posted: every account's run total and name.
struct InvoiceRunSummary {
    const NominalRunTotals& totals;
    int control_account = 0;
};

class InvoiceRun {
public:
    // The run of the common area's run date on the sales ledger: stopped
    // runs completed and the run file kept (posting/posting_run.h).
    InvoiceRun(InvoiceBooks& books, const CommonArea& common, const RunPrinting& printing);

    const CompletedRuns& completed() const { return run_.completed(); }
    // The run's nominal totals, where the names of the nominal accounts
    // read for the run are kept.
    NominalRunTotals& nominal_totals() { return totals_.nominal; }

    // The totalled document (total_document) by invoice production's
    // rules; nothing when it may be posted.
    std::optional<Refusal> check(const InvoiceDocument& totalled);
    // Checks the document, then numbers and posts it with its stock
    // adjustment and its share of the run totals, one update on disk when
    // this returns.
    InvoicePosting post(const InvoiceDocument& totalled);
    // After a document is posted: `print` prints it, and the run counts it
    // printed (posting/posting_run.h).
    void print_document(const std::function<void()>& print) { run_.print_entry(print); }
    // The run's nominal postings (each total brought to pence), the VAT
    // file's outputs and the run file's ended mark as one update.
    InvoiceRunSummary end();
    // After the end: `print` prints the posting summary, and the run marks
    // it printed (posting/posting_run.h).
    void print_summary(const std::function<void()>& print) { run_.print_summary(print); }

private:
    InvoiceBooks& books_;
    std::string run_date_;   // DD.MM.YY: what each document is aged against
    float posting_date_ = 0;
    InvoiceRunTotals totals_;
    PostingRun run_;
};

}  // namespace daybook
