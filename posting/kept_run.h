// This process's posting run kept on disk (the run file of store/run_file.h):
// made whole when a posting program starts its run (its header written and
// synced before the file has its own name), held locked by it for the whole
// run (so no other terminal takes a live run for a stopped one), and
// written in the same update as each entry, so that an entry and its share
// of the run totals reach the disk together or not at all; each of those
// updates seals the file with its count of records and checksum. The end of
// the run marks it ended in the same update as its nominal postings; it is
// removed when the run is over. A run that stops before that leaves it for
// the next posting program of the ledger (posting/stopped_runs.h).
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/random_file.h"
#include "posting/nominal_run_totals.h"
#include "posting/posting_books.h"
#include "store/run_file.h"

namespace daybook {

// The file numbers of run files beside a posting program's own.
inline constexpr int kKeptRunFile = 90;
inline constexpr int kStoppedRunFile = 91;

// Every record of the open run file, each of which must be whole.
std::vector<Record> run_file_records(const FileAccess& files, int file_number);
// Whether the run file at this host path belongs to a run of this process
// that is still going (a stopped run of this process is not).
bool is_live_run_here(const std::string& host_path);

class KeptRun {
public:
    // Makes this process's run file for the ledger and the program, holding
    // `header` (state open, no entries), and holds it locked.
    KeptRun(PostingBooks& books, const Drives& drives, RunHeader header);
    ~KeptRun();
    KeptRun(const KeptRun&) = delete;
    KeptRun& operator=(const KeptRun&) = delete;

    // Inside an entry's update: one more entry, the run's figures, and the
    // totals records of the accounts the entry moved.
    void keep(const LedgerRunFigures& figures, const NominalRunTotals& totals, std::span<const int> moved);
    // Inside a cash book entry's update: the run's figures dated by the
    // entry; `counts` when the entry was printed on the list.
    void keep(const CashRunFigures& figures, float posting_date, bool counts);
    // Inside the first entry's update: the entries file's record of it.
    void keep_first_entry(long record);
    // After an entry's line has gone to the printer, outside any update:
    // `printed` entries of the run are printed. Written at once and not
    // synced; the next entry's update syncs it with the file.
    void mark_printed(long printed);
    // After the run's posting summary has gone to the printer, outside any
    // update, written the same way: the summary is printed.
    void mark_summary_printed();
    // Inside the end of run's update: the run is posted.
    void mark_ended();
    // After the update of an entry has committed: the file as that update
    // sealed it is on disk, and the next printed mark reseals it from
    // memory instead of reading every record back.
    void committed();

    const RunHeader& header() const { return header_; }
    const std::string& host_path() const { return host_path_; }

private:
    void make(const std::string& dos_name);
    // Outside an update: record 1 as on disk, changed by `change`, written
    // and resealed over the file's records (not synced).
    void rewrite_on_disk(const std::function<void(RunHeader&)>& change);
    // Inside an update: record 1 rewritten as `header`, sealed over the
    // file's records as they now stand.
    void seal(const RunHeader& header);
    FileAccess& files_;
    RunHeader header_;
    std::string host_path_;
    // The file as it was made, kept open, and so locked, for the run.
    std::optional<RandomFile> as_made_;
    // The records as the open update seals them, and as they are known to
    // be on disk (empty: not known, read them).
    std::vector<Record> sealed_;
    std::vector<Record> on_disk_;
    // Exceptions under way as the run began: more at its end means the run
    // is being left by an error.
    int exceptions_at_start_ = 0;
};

}  // namespace daybook
