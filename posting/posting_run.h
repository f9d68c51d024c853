// A posting run without a screen: what every front end that posts to a
// ledger (ledger entry, the cash book, invoice production, the invoice
// import) starts, drives and ends. Made for a ledger's books and the run's
// header, it holds its ledger against whole-ledger work for the whole run
// (store/ledger_lock.h), completes the ledger's stopped runs and keeps its
// own run file (posting/kept_run.h); each entry is one all-or-nothing
// update through commit_entry, and the run's end (its nominal postings, VAT
// and the run file's ended mark) one more through commit_end. Both are
// recorded in the ledger's entries file in the same updates
// (posting/entry_recorder.h). The kinds of run built on it say what an
// entry is and what their end posts: posting/ledger_entry_run.h,
// posting/cash_book_run.h, invoicing/invoice_run.h.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "posting/entry_recorder.h"
#include "posting/kept_run.h"
#include "posting/posting_books.h"
#include "posting/refusal.h"
#include "posting/run_printing.h"
#include "posting/stopped_runs.h"
#include "store/entries_file.h"
#include "store/ledger_lock.h"
#include "store/run_file.h"
#include "store/vat_record.h"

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


// Everything one posted entry was: what its daybook or list line shows and
// what a record of the entry needs.
struct PostedEntry {
    RunProgram program = RunProgram::kLedgerEntry;
    char ledger = 'S';
    std::string date_text;     // DD.MM.YY
    float date_number = 0;     // YYMMDD
    int account = 0;           // the ledger account; a cash book nominal entry's nominal account
    std::string account_name;  // as stored (30 characters)
    bool nominal = false;      // a cash book entry straight to a nominal account
    char type = ' ';           // "1" invoice, "2" credit note; " " for cash
    std::string reference;     // as stored (invoice production: the document's number)
    long transaction = 0;      // the new ledger transaction record, 0 when none
    int invoice_number = 0;    // purchase invoice numbering's number, 0 when not in use
    double total = 0;          // signed as stored
    double vat = 0;            // signed as stored
    std::vector<PostedLine> lines;
    // The lines carry their own VAT (the invoice import); otherwise the
    // entry's one VAT amount is shared over them for its record.
    bool vat_by_line = false;
    // A document's VAT by code, as worked (invoice production), signed as stored.
    std::optional<std::array<double, kVatCodes>> vat_by_code;
    // A document as printed, for printing it again.
    std::optional<LoggedDocument> document;
    // A cash book entry: amount and discount as typed, the run's bank or
    // cash account, and the items allocated.
    double amount = 0;
    double discount = 0;
    int bank_or_cash = 0;
    // The items it was allocated to, as the allocation list showed them
    // (the list's sign: invoices positive); item 0 the unallocated cash.
    std::vector<EntryAllocation> allocated;
    // The discount by VAT code with the VAT in it, as typed, where the
    // prompt-payment rule is "full" (posting/discount_vat.h); none otherwise.
    std::vector<EntryLine> discount_vat;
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
    // this run's file and opens the ledger's entries file, whose records of
    // this run's entries are made by `program`.
    PostingRun(PostingBooks& books, const Drives& drives, RunHeader header, const RunPrinting& printing,
               EntryProgram program);

    PostingBooks& books() { return books_; }
    const PostingBooks& books() const { return books_; }
    // The stopped runs completed as this one started.
    const CompletedRuns& completed() const { return completed_; }
    KeptRun& kept() { return kept_; }

    // The refusal of an entry that would need a transaction record the
    // ledger's file no longer has.
    std::optional<Refusal> room_for_entry() const;

    // One entry as one update: `write` posts it and keeps its share of the
    // run in the run file, and its record goes to the entries file; on disk
    // when this returns, or (an exception out of `write` or the commit)
    // nothing of it written.
    PostedEntry commit_entry(const std::function<PostedEntry()>& write);
    // After an entry is committed: `print` sends its daybook or list line
    // (or its document), the printer lets go of what it holds, then the run
    // file counts the entry printed. A hang-up or an interrupt arriving
    // meanwhile waits until all three are done, so that a stopped run's
    // completion prints again exactly the lines that never reached the
    // printer.
    void print_entry(const std::function<void()>& print);
    // The end of the run as one update: `post` makes its nominal postings
    // and VAT (`vat` says what it added to the VAT file), the run file is
    // marked ended with them, and the run's end goes to the entries file.
    void commit_end(const std::function<void()>& post, const RunVat& vat = {});
    // After the end is committed: `print` sends the run's posting summary,
    // the printer lets go of it, then the run file marks the summary
    // printed, with a hang-up or an interrupt held off as for an entry's
    // line. A run stopped before the mark has its summary printed by the
    // next posting program of the ledger.
    void print_summary(const std::function<void()>& print);

private:
    PostingBooks& books_;
    Printer& printer_;
    // Taken first and let go last, after the run file is gone.
    LedgerLock ledger_lock_;
    CompletedRuns completed_;
    KeptRun kept_;
    EntryRecorder recorder_;
    long first_entry_ = 0;   // the entries file's record of the run's first entry
    long entries_ = 0;       // entries committed
    long printed_ = 0;       // of them, printed
};

}  // namespace daybook
