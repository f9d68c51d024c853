// Writing this process's journals.
#include "store/journal.h"

#include <algorithm>
#include <map>

#include "platform/run_time_error.h"
#include "store/checkpoint.h"
#include "store/journal_folder.h"

namespace daybook {

namespace {

// A journal's space, written once when it is made, so that an entry is
// written over bytes the file already has: the sync of a longer file must
// also write its new length, which costs a second trip to the disk.
constexpr off_t kJournalSpace = 256 * 1024;
// Updates between checkpoints at most.
constexpr int kUpdatesPerCheckpoint = 100;

// Never destroyed: a journal goes when its program closes it at its end
// (checkpoint_at_end), not while the program's statics are torn down.
std::map<std::string, std::unique_ptr<ProcessJournal>>& journals() {
    static auto* journals = new std::map<std::string, std::unique_ptr<ProcessJournal>>;
    auto& open = *journals;
    static pid_t owner = 0;
    if (owner != current_pid()) {
        // A forked child has none of its parent's locks: it keeps journals of
        // its own, and leaves the parent's alone.
        for (auto& [folder, journal] : open) (void)journal.release();
        open.clear();
        owner = current_pid();
    }
    return open;
}

std::string own_journal_name() { return std::string(kJournalPrefix) + host_name() + "." + std::to_string(current_pid()); }

// Copies a synced work file over a data file, to the work file's length.
void copy_over(HostFile& target, const std::string& work_path) {
    std::shared_ptr<HostFile> work = HostFile::open(work_path, false);
    std::string bytes(static_cast<std::size_t>(work->size()), '\0');
    work->read_at(0, bytes.data(), bytes.size());
    target.write_at(0, bytes);
    target.set_size(static_cast<off_t>(bytes.size()));
}

}  // namespace

ProcessJournal::ProcessJournal(std::string data_folder, std::string path, std::shared_ptr<HostFile> file,
                               unsigned generation)
    : data_folder_(std::move(data_folder)),
      path_(std::move(path)),
      file_(std::move(file)),
      owner_(current_pid()),
      generation_(generation) {}

ProcessJournal& ProcessJournal::in_folder(const std::string& data_folder, const Drives& drives) {
    auto& open = journals();
    JournalFolder& folder = JournalFolder::of(data_folder);
    if (auto it = open.find(data_folder); it != open.end()) {
        if (it->second->generation_ == folder.generation()) return *it->second;
        // Gone with its folder (removed, or another made in its place while
        // this program ran): a journal of its own is made again.
        it->second->owner_ = 0;
        open.erase(it);
    }
    folder.make();
    const std::string path = folder.path() + "/" + own_journal_name();
    for (int attempt = 0;; ++attempt) {
        std::shared_ptr<HostFile> file = HostFile::open(path, true);
        file->wait_lock(kJournalOwnerByte, 1);
        // A journal of this name with entries in it is an earlier program's,
        // given this one's number after a restart: it is completed first.
        if (file->size() > 0 && attempt == 0) {
            file.reset();
            recover_company(drives);
            continue;
        }
        // A program recovering journals may have removed the file between
        // its making and the lock: then it is made again.
        if (!file->linked()) continue;
        if (file->size() < kJournalSpace) {
            const off_t at = file->size();
            file->write_at(at, std::string(static_cast<std::size_t>(kJournalSpace - at), '\0'));
            file->sync();
        }
        auto& slot = open[data_folder];
        slot.reset(new ProcessJournal(data_folder, path, std::move(file), folder.generation()));
        return *slot;
    }
}

ProcessJournal* ProcessJournal::open_in(const std::string& data_folder) {
    auto& open = journals();
    auto it = open.find(data_folder);
    return it == open.end() ? nullptr : it->second.get();
}

void ProcessJournal::close_in(const std::string& data_folder) {
    auto& open = journals();
    auto it = open.find(data_folder);
    if (it != open.end() && !it->second->holds_entries() && !it->second->abandoned_) open.erase(it);
}

ProcessJournal::~ProcessJournal() {
    if (owner_ != current_pid()) return;
    try {
        if (!holds_entries() && !abandoned_) remove_file(path_);   // a journal with nothing left goes with its owner
    } catch (...) {
        // Left for the next program, which finds it empty.
    }
    // The journal's owner byte goes before the files kept: their record locks
    // are let go only once the journal is another program's to replay.
    file_.reset();
}

void ProcessJournal::let_commit_go() { file_->unlock(kJournalCommitByte, 1); }

void ProcessJournal::complete_abandoned(const Drives& drives) {
    std::string bytes(static_cast<std::size_t>(last_length_), '\0');
    file_->read_at(last_start_, bytes.data(), bytes.size());
    const std::vector<JournalEntry> entries = decode_entries(bytes);
    if (entries.size() != 1) throw RunTimeError(kCorruptChain, path_);
    for (const JournalChange& change : entries.front().changes) replay_change(change, data_folder_, drives);
    file_->write_at(last_start_ + applied_byte_of(last_length_), std::string(1, kAppliedMark));
    abandoned_.reset();
    kept_.clear();
}

void ProcessJournal::begin(const std::vector<StagedChange>& changes, const Drives& drives) {
    file_->wait_lock(kJournalCommitByte, 1);
    try {
        if (abandoned_) complete_abandoned(drives);
    } catch (...) {
        let_commit_go();
        throw;
    }
    try {
        std::vector<JournalFolder*> folders;
        for (const StagedChange& change : changes) {
            JournalFolder* folder = &JournalFolder::of(folder_of_path(change.file->resolved_path()));
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        }
        const std::uint64_t number = JournalFolder::take_number(folders);
        const std::string entry = encode_entry(changes, number, boot_id(), data_folder_, &drives);
        file_->write_at(end_, entry);
        file_->sync();
        last_start_ = end_;
        last_length_ = static_cast<off_t>(entry.size());
        last_number_ = number;
    } catch (...) {
        // Never complete: nothing of the update was written in place.
        try {
            file_->write_at(end_, std::string(8, '\0'));
        } catch (...) {
        }
        let_commit_go();
        throw;
    }
}

void ProcessJournal::applied() {
    file_->write_at(last_start_ + applied_byte_of(last_length_), std::string(1, kAppliedMark));
}

void ProcessJournal::end(const std::vector<StagedChange>& changes) {
    end_ = last_start_ + last_length_;
    ++written_;
    for (const StagedChange& change : changes) {
        changed_.insert(change.file->resolved_path());
        if (change.kind == StagedChange::Kind::kCopy) work_files_.push_back(change.bytes);
    }
    let_commit_go();
}

void ProcessJournal::cancel() {
    file_->write_at(last_start_, std::string(8, '\0'));
    file_->sync();
    let_commit_go();
}

void ProcessJournal::abandon(std::vector<std::shared_ptr<HostFile>> locked_files) {
    kept_.insert(kept_.end(), locked_files.begin(), locked_files.end());
    abandoned_ = last_number_;
    end_ = last_start_ + last_length_;
    ++written_;
    for (const std::shared_ptr<HostFile>& file : locked_files) changed_.insert(file->resolved_path());
    let_commit_go();
}

bool ProcessJournal::checkpoint_due() const { return written_ >= kUpdatesPerCheckpoint || end_ >= kJournalSpace; }

void ProcessJournal::emptied() {
    if (abandoned_) return;
    end_ = 0;
    written_ = 0;
    changed_.clear();
    work_files_.clear();
}

void apply_changes(const std::vector<StagedChange>& changes) {
    for (const StagedChange& change : changes) {
        switch (change.kind) {
            case StagedChange::Kind::kImage: change.file->write_at(change.offset, change.bytes); break;
            case StagedChange::Kind::kLength: change.file->set_size(change.offset); break;
            case StagedChange::Kind::kCopy: copy_over(*change.file, change.bytes); break;
        }
    }
}

void replay_change(const JournalChange& change, const std::string& journal_folder, const Drives& drives) {
    const std::optional<std::string> path = change.file.host_path(journal_folder, drives);
    if (!path) throw RunTimeError(kCorruptChain, journal_folder + "/" + std::string(kJournalFolderName));
    std::shared_ptr<HostFile> target = HostFile::open(*path, false);
    switch (change.kind) {
        case StagedChange::Kind::kImage: target->write_at(static_cast<off_t>(change.offset), change.bytes); break;
        case StagedChange::Kind::kLength: target->set_size(static_cast<off_t>(change.offset)); break;
        case StagedChange::Kind::kCopy: {
            const std::optional<std::string> work = change.work.host_path(journal_folder, drives);
            if (!work) throw RunTimeError(kCorruptChain, journal_folder + "/" + std::string(kJournalFolderName));
            copy_over(*target, *work);
            break;
        }
    }
}

std::string encode_journal(const std::vector<StagedChange>& changes) {
    const std::string folder = folder_of_path(changes.front().file->resolved_path());
    JournalFolder& journal_folder = JournalFolder::of(folder);
    const std::uint64_t number = JournalFolder::take_number({&journal_folder});
    return encode_entry(changes, number, boot_id(), folder, nullptr);
}

}  // namespace daybook
