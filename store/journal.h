// This process's redo journal in a data folder: JOURNALS/JNL.<host>.<pid>,
// the entries of its updates (store/journal_entry.h) one after another,
// from its first update to its end. Committing an update (store/update.h)
// appends its entry and syncs it, which is the one sync the user waits
// for; the update is then written in place without a sync and its entry
// marked applied (not synced either: a stopped program leaves that mark
// with the machine's memory, a power cut may not). A checkpoint
// (store/checkpoint.h) later syncs the files the entries changed, and only
// once its mark covers them is the journal written again from its start, so
// no entry is overwritten while it may still be needed.
//
// Each journal carries two lock bytes: byte 0 is held by its owner for as
// long as it lives and byte 1 while it commits (from taking its number until
// the update is wholly in place), so a live terminal's journal is never
// replayed by another, and a checkpoint or recovery waits out a commit in
// progress before it reads the journal.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/host_file.h"
#include "store/checkpoint.h"   // recovery and checkpoints of the journals
#include "store/journal_entry.h"

namespace daybook {

inline constexpr off_t kJournalOwnerByte = 0;
inline constexpr off_t kJournalCommitByte = 1;

class ProcessJournal {
public:
    // This process's journal in the data folder (its path with links
    // resolved), made on first use: its name synced into the JOURNALS
    // folder and its space written and synced before any entry goes in.
    static ProcessJournal& in_folder(const std::string& data_folder, const Drives& drives);
    // The journal open in the data folder, if this process has one there.
    static ProcessJournal* open_in(const std::string& data_folder);
    // Closes and removes the journal in the data folder once nothing in it
    // is needed (after a checkpoint).
    static void close_in(const std::string& data_folder);
    ~ProcessJournal();
    ProcessJournal(const ProcessJournal&) = delete;
    ProcessJournal& operator=(const ProcessJournal&) = delete;

    // Holds the commit byte, numbers the update, appends its entry and
    // syncs it. An entry left by an earlier commit of this process whose
    // files could be neither finished nor put back is completed first;
    // should that fail again, it stays for the next program.
    void begin(const std::vector<StagedChange>& changes, const Drives& drives);
    // The update is wholly in place: its entry marked applied (not synced).
    void applied();
    // Lets the commit byte go once the update is done.
    void end(const std::vector<StagedChange>& changes);
    // The update was put back: its entry is made incomplete (synced) and
    // the commit byte let go.
    void cancel();
    // Lets the commit byte go, leaving the entry complete and unapplied.
    // The files of the update stay open, and so keep this process's record
    // locks, for as long as the journal is this process's: were they closed,
    // another terminal could take the records, find the journal's owner
    // alive and leave it, and post over them, to have the entry replayed
    // over its postings once this process ends.
    void abandon(std::vector<std::shared_ptr<HostFile>> locked_files);

    // For the checkpoint: whether one is due before the next update (every
    // so many updates, or once the journal's space is used); the files the
    // entries since the last one changed (host paths); the work files they
    // copied; the number of an entry left unapplied, if any.
    bool checkpoint_due() const;
    bool holds_entries() const { return written_ > 0; }
    const std::set<std::string>& changed_files() const { return changed_; }
    const std::vector<std::string>& work_files() const { return work_files_; }
    std::optional<std::uint64_t> unapplied() const { return abandoned_; }
    std::uint64_t highest_number() const { return last_number_; }
    // A checkpoint has made every entry needless: the next goes at the start.
    void emptied();

    const std::string& path() const { return path_; }
    const std::string& data_folder() const { return data_folder_; }

private:
    ProcessJournal(std::string data_folder, std::string path, std::shared_ptr<HostFile> file, unsigned generation);
    void complete_abandoned(const Drives& drives);
    void let_commit_go();

    std::string data_folder_;
    std::string path_;
    std::shared_ptr<HostFile> file_;
    pid_t owner_;
    off_t end_ = 0;              // where the next entry goes
    off_t last_start_ = 0;       // the entry of the update in progress
    off_t last_length_ = 0;
    std::uint64_t last_number_ = 0;
    int written_ = 0;            // entries since the journal was last emptied
    std::set<std::string> changed_;
    std::vector<std::string> work_files_;
    std::optional<std::uint64_t> abandoned_;
    std::vector<std::shared_ptr<HostFile>> kept_;
    unsigned generation_;   // of its JOURNALS folder (store/journal_folder.h)
};

// Writes a staged update's changes in place (no sync: the journal holds them).
void apply_changes(const std::vector<StagedChange>& changes);
// Writes one change of a journal found in `journal_folder` in place (no
// sync). A file named as no plain file name is, or a missing file, is the
// run-time error naming it: an update is never replayed in part.
void replay_change(const JournalChange& change, const std::string& journal_folder, const Drives& drives);

// The changes as a stopped program's journal holds them: one entry, numbered
// as the next update of the first file's folder, not yet applied; its files
// must all be in that folder. For tests of recovery.
std::string encode_journal(const std::vector<StagedChange>& changes);

}  // namespace daybook
