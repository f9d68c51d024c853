// A posting run without a screen: what every front end that posts to a
// ledger (ledger entry, the cash book, invoice production, the invoice
// import) starts, drives and ends. Made for a ledger's books and the run's
// header, it holds its ledger against whole-ledger work for the whole run
// (store/ledger_lock.h), completes the ledger's stopped runs and keeps its
// own run file (posting/kept_run.h); each entry is one all-or-nothing update through
// commit_entry, and the run's end (its nominal postings, VAT and the run
// file's ended mark) one more through commit_end. The kinds of run built on
// it say what an entry is and what their end posts: posting/ledger_entry_run.h,
// posting/cash_book_run.h, invoicing/invoice_run.h.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "posting/kept_run.h"
#include "posting/posting_books.h"
#include "posting/refusal.h"
#include "posting/run_printing.h"
#include "posting/stopped_runs.h"
#include "store/ledger_lock.h"
#include "store/run_file.h"

namespace daybook {

// One analysis line of a posted entry, signed as stored.
struct PostedLine {
    int nominal_account = 0;
    int vat_code = 1;          // 1 to 6
    double net = 0;
    // The line's own VAT where the front end gives one (the invoice
    // import's rows); ledger entry's screen and invoice production have
    // the VAT of the whole entry only, and their lines carry 0 here.
    double vat = 0;
};

// An item a cash book receipt or payment was allocated to.
struct PostedAllocation {
    long record = 0;           // the item's transaction record
    double amount = 0;         // allocated in this entry, in the allocation list's sign
};

// Everything one posted entry was: what its daybook or list line shows and
// what a record of the entry needs.
struct PostedEntry {
    RunProgram program = RunProgram::kLedgerEntry;
    char ledger = 'S';
    std::string date_text;     // DD.MM.YY
    float date_number = 0;     // YYMMDD
    int account = 0;           // the ledger account; a cash book nominal entry's nominal account
    bool nominal = false;      // a cash book entry straight to a nominal account
    char type = ' ';           // "1" invoice, "2" credit note; " " for cash
    std::string reference;     // as stored (invoice production: the document's number)
    long transaction = 0;      // the new ledger transaction record, 0 when none
    int invoice_number = 0;    // purchase invoice numbering's number, 0 when not in use
    double total = 0;          // signed as stored
    double vat = 0;            // signed as stored
    std::vector<PostedLine> lines;
    // A cash book entry: amount and discount as typed, the run's bank or
    // cash account, and the items allocated.
    double amount = 0;
    double discount = 0;
    int bank_or_cash = 0;
    std::vector<PostedAllocation> allocated;
};

// The header of a run of `program` on the common area's ledger and run
// date, its nominal postings referenced `reference` and dated by the run
// date (a cash book run's by its last entry, kept as it goes).
RunHeader run_header(RunProgram program, const CommonArea& common, std::string_view reference, int nominal_accounts);

class PostingRun {
public:
    // Holds the ledger (waiting, with the notice, while a zeroise or a
    // month-end has it), refuses a damaged nominal summary (error 100
    // naming the damage, nothing written), completes its stopped runs
    // (their summaries printed through `printing`), then creates and holds
    // this run's file.
    PostingRun(PostingBooks& books, const Drives& drives, RunHeader header, const RunPrinting& printing);

    PostingBooks& books() { return books_; }
    const PostingBooks& books() const { return books_; }
    // The stopped runs completed as this one started.
    const CompletedRuns& completed() const { return completed_; }
    KeptRun& kept() { return kept_; }

    // The refusal of an entry that would need a transaction record the
    // ledger's file no longer has.
    std::optional<Refusal> room_for_entry() const;

    // One entry as one update: `write` posts it and keeps its share of the
    // run in the run file; on disk when this returns, or (an exception out
    // of `write` or the commit) nothing of it written.
    PostedEntry commit_entry(const std::function<PostedEntry()>& write);
    // The end of the run as one update: `post` makes its nominal postings
    // and VAT, and the run file is marked ended with them.
    void commit_end(const std::function<void()>& post);

private:
    PostingBooks& books_;
    // Taken first and let go last, after the run file is gone.
    LedgerLock ledger_lock_;
    CompletedRuns completed_;
    KeptRun kept_;
};

}  // namespace daybook
