// Completing the runs a restored company holds open.
#include "setup/restored_runs.h"

#include "platform/file_tree.h"
#include "posting/kept_run.h"
#include "posting/posting_books.h"
#include "posting/stopped_runs.h"
#include "setup/common_area_fill.h"

namespace daybook {

namespace {

// Goes by file names alone, in the folder of the drive the common area names, so the common area
// must be filled before this is called.
bool holds_run_files(const Drives& drives, const CommonArea& common, char ledger) {
    const std::string prefix = run_file_prefix(ledger);
    for (const FolderEntry& entry : folder_entries(drives.folder_of(common_drive(common)))) {
        if (entry.name.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> complete_restored_runs(const Drives& drives, const std::function<Printer&()>& printer,
                                                const std::string& run_date) {
    std::vector<std::string> lines;
    for (char ledger : {'S', 'P'}) {
        // Each ledger gets a fresh common area, so nothing set up for the sales ledger carries
        // over into the purchase ledger.
        CommonArea common;
        fill_common_area(common, drives, ledger, run_date);
        // This test stands before printer() is called, so a ledger without run files never causes
        // a printer to be made.
        if (!holds_run_files(drives, common, ledger)) continue;
        PostingBooks books(common, drives);
        const CompletedRuns completed = complete_stopped_runs({common, printer(), {}}, books, EntryProgram::kRestore);
        // Run files may be there with no run to complete; such a ledger gets no line in the
        // result.
        if (completed.count == 0) continue;
        lines.push_back(std::string(ledger == 'S' ? "sales" : "purchase") + " ledger: " + std::to_string(completed.count) +
                        " posting run" + (completed.count == 1 ? "" : "s") + " of " + completed.run_date +
                        " completed, the summary printed");
    }
    return lines;
}

}  // namespace daybook
