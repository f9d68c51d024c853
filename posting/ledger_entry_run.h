// A ledger entry run without a screen: invoices and credit notes posted to
// the ledger selected in the common area, each at once to its account as
// one update with its share of the run totals; the end of the run posts the
// totals to the nominal ledger ("S.D.B." or "P.D.B.") with the VAT file, and
// hands back what the posting summary prints. Ledger entry's screen and the
// invoice import drive it; their daybooks print what post() returns.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "posting/ledger_entry_item.h"
#include "posting/ledger_entry_posting.h"
#include "posting/ledger_entry_rules.h"
#include "posting/posting_run.h"

namespace daybook {

// The daybook reference of the ledger's nominal postings.
inline constexpr std::string_view kSalesDaybookReference = "S.D.B.";
inline constexpr std::string_view kPurchaseDaybookReference = "P.D.B.";

// What post() did with an entry.
struct LedgerPosting {
    std::optional<Refusal> refusal;   // refused: nothing of it was written
    LedgerEntryItem signed_item;      // as posted, with the ledger's signs
    int invoice_number = 0;           // purchase invoice numbering's number, 0 when off
    PostedEntry entry;

    bool posted() const { return !refusal; }
};

// What the end of the run posted, for the posting summary: the run total
// and name of every account posted, and of the control account.
struct LedgerRunSummary {
    const NominalRunTotals& totals;
    int control_account = 0;
};

class LedgerEntryRun {
public:
    // The run of the common area's ledger and run date: stopped runs
    // completed and the run file kept (posting/posting_run.h); its entries
    // recorded as made by `program` (ledger entry, or the invoice import).
    LedgerEntryRun(PostingBooks& books, const CommonArea& common, const RunPrinting& printing,
                   EntryProgram program = EntryProgram::kLedgerEntry);

    const CompletedRuns& completed() const { return run_.completed(); }
    // The run's nominal totals, where the names of the nominal accounts
    // read for the run are kept.
    NominalRunTotals& nominal_totals() { return totals_.nominal; }
    LedgerEntryRules rules() { return LedgerEntryRules(books_, totals_.nominal); }

    // The entry by ledger entry's rules (amounts as typed); nothing when it
    // may be posted.
    std::optional<Refusal> check(const LedgerEntryItem& typed);
    // Checks the entry, then posts it with the ledger's signs: the
    // transaction on the account, PTRAN2 and the invoice number where in
    // use, and its share of the run totals, one update on disk when this
    // returns. The goods by VAT code are taken from the lines and the
    // account's name from its file.
    LedgerPosting post(const LedgerEntryItem& typed);
    // After an entry is posted: `print` prints its daybook lines, and the
    // run counts it printed (posting/posting_run.h).
    void print_entry(const std::function<void()>& print) { run_.print_entry(print); }
    // The run's nominal postings, its VAT and the run file's ended mark as
    // one update; the nominal files are closed.
    LedgerRunSummary end();
    // After the end: `print` prints the daybook's totals and the posting
    // summary, and the run marks the summary printed (posting/posting_run.h).
    void print_summary(const std::function<void()>& print) { run_.print_summary(print); }

private:
    PostingBooks& books_;
    std::string run_date_;   // DD.MM.YY: what each entry is aged against
    float posting_date_ = 0;
    LedgerRunTotals totals_;
    PostingRun run_;
};

// The nominal run of a ledger run as one update (joined to the caller's
// when one is open): the control account takes the control total, every
// account with a run total gets its posting dated `date` with `reference`,
// the run's goods and VAT go to the VAT file, and `in_the_same_update`
// (a stopped run's file marked) is written with them. The names of the
// accounts posted, and the control account's, are remembered in the run
// totals for the summary.
void post_ledger_run(PostingBooks& books, LedgerRunTotals& run, float date, std::string_view reference,
                     const std::function<void()>& in_the_same_update = {});

}  // namespace daybook
