// The record a posting run keeps of its entries and of its end in the
// ledger's entries file (store/entry_records.h): the file opened as the run
// starts (made, empty, for a company from before it existed), each entry's
// record appended inside the entry's own update and the end's inside the
// end's, so the file holds an entry exactly when the ledger does. Each
// record is dated by the clock and signed with the terminal: this machine
// and this process. A stopped run's completion records its end the same way.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "posting/posting_books.h"
#include "store/entries_file.h"
#include "store/run_file.h"
#include "store/vat_record.h"

namespace daybook {

struct PostedEntry;

// The file number of the entries file beside a posting program's own.
inline constexpr int kEntriesFile = 92;

// What a run's end added to the VAT file, signed as added.
struct RunVat {
    std::array<double, kVatCodes> goods{};
    double vat = 0;
};

// The entries' letter of a run file's program (the invoice import's runs
// are ledger entry runs there).
EntryProgram entry_program_of(RunProgram program);

// When and where a record was made.
struct EntryStamp {
    std::string posted;   // YYYYMMDDHHMMSS
    std::string host;
    long process = 0;
};
// Now, by the clock (the system's when none), on this terminal.
EntryStamp stamp_now(const Clock* clock);

// The record of a posted entry, signs made as typed; the VAT of an invoice
// or credit note shared over its lines at the rates where its lines carry
// none. Its stamp, run and run date are the recorder's to fill.
LoggedEntry logged_entry(const PostedEntry& posted, const std::array<float, kVatCodes>& rates);

// The nominal postings the caller's open update has made, in the order
// made, each with its account: the records past the nominal transaction
// file's last record used as the file holds it (no other terminal can move
// that while the update holds its record 1), up to the last as the update
// stands.
std::vector<EntryPosting> nominal_postings_of_update(const FileAccess& files, NominalFiles nominal, int account_count);

class EntryRecorder {
public:
    // Opens the ledger's entries file under `file_number` when there is
    // one; a company without one gets it with its first record.
    EntryRecorder(PostingBooks& books, EntryProgram program, const Clock* clock, float run_date,
                  int file_number = kEntriesFile);
    ~EntryRecorder();
    EntryRecorder(const EntryRecorder&) = delete;
    EntryRecorder& operator=(const EntryRecorder&) = delete;

    EntryProgram program() const { return program_; }

    // Inside the entry's update: its record, with the nominal postings the
    // update made; `run` is the run's first entry, 0 for the first itself.
    // Returns the entry's number.
    long record_entry(const PostedEntry& posted, long run);
    // Inside the end's update: the end of the run of `header` (its entries
    // made by `run_program`) with the postings the update made and what it
    // added to the VAT file; `recovered` when this program completes a run
    // that stopped. Nothing is recorded for a run without entries that
    // posted nothing.
    void record_run_end(const RunHeader& header, EntryProgram run_program, long run, long entries, const RunVat& vat,
                        bool recovered);

    // Runs `write` (outside any update) with the entries file held still
    // (with_entries_held); with nothing held before the run's first entry.
    void with_entries_held(const std::function<void()>& write);

private:
    std::string dos_name() const;
    EntriesWriter writer();

    PostingBooks& books_;
    EntryProgram program_;
    const Clock* clock_;
    float run_date_;
    int file_;
    std::optional<std::array<float, kVatCodes>> rates_;
};

}  // namespace daybook
