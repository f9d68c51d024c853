// Checkpoints: the journals read, the gone programs' updates completed, the
// files synced, the marks moved on, the spent journals emptied.
#include "store/checkpoint.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "store/journal.h"
#include "store/journal_folder.h"

namespace daybook {

namespace {

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kToEnd = std::numeric_limits<std::uint64_t>::max();

const std::string& resolved_folder(const std::string& folder) {
    static auto* known = new std::map<std::string, std::string>;
    auto [it, fresh] = known->try_emplace(folder);
    if (fresh) it->second = resolved_path(folder);
    return it->second;
}

// The company's data folders, each once, by their resolved paths.
std::vector<std::string> company_folders(const Drives& drives) {
    std::vector<std::string> folders;
    for (const std::string& folder : drives.all_folders()) {
        const std::string& resolved = resolved_folder(folder);
        if (std::find(folders.begin(), folders.end(), resolved) == folders.end()) folders.push_back(resolved);
    }
    return folders;
}

// This process's journals in the company's folders.
std::vector<ProcessJournal*> own_journals(const Drives& drives) {
    std::vector<ProcessJournal*> own;
    for (const std::string& folder : company_folders(drives)) {
        if (ProcessJournal* journal = ProcessJournal::open_in(folder)) own.push_back(journal);
    }
    return own;
}

bool has_journal_folder(const std::string& data_folder) {
    return host_file_exists(JournalFolder::of(data_folder).path() + "/SEQUENCE") ||
           !list_folder(JournalFolder::of(data_folder).path()).empty();
}

std::string read_whole(const HostFile& file) {
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    bytes.resize(file.read_at(0, bytes.data(), bytes.size()));
    return bytes;
}

// "JNL.<host>.<pid>": the host.
std::string host_of(const std::string& journal_path) {
    const std::string name = file_name_of_path(journal_path);
    const std::size_t last_dot = name.find_last_of('.');
    if (last_dot == std::string::npos || last_dot < kJournalPrefix.size()) return {};
    return name.substr(kJournalPrefix.size(), last_dot - kJournalPrefix.size());
}

// A journal as the checkpoint found it.
struct Seen {
    std::string path;
    std::string folder;                 // the data folder it is in
    std::shared_ptr<HostFile> file;     // held, with its lock bytes, while it is gone
    bool gone = false;
    bool from_this_machine = false;
    std::vector<JournalEntry> entries;
    bool own = false;
    std::map<std::pair<char, std::string>, std::string> resolved = {};   // names looked up once

    // Whether the entry's applied mark can be believed: written by this
    // machine since its last start, so its writes in place are still held.
    bool trusted(const JournalEntry& entry) const {
        return from_this_machine && !boot_id().empty() && entry.boot == boot_id();
    }
};

// A change of a journal's entry with the file it names, its folder, and the
// bytes it covers.
struct Located {
    std::uint64_t number;
    const JournalChange* change;
    const Seen* seen;
    std::string path;     // resolved
    std::string folder;
    std::uint64_t from, to;
};

Located locate(Seen& seen, const JournalEntry& entry, const JournalChange& change, const Drives& drives) {
    auto [it, fresh] = seen.resolved.try_emplace({change.file.place, change.file.name});
    if (fresh) {
        const std::optional<std::string> path = change.file.host_path(seen.folder, drives);
        if (!path) throw RunTimeError(kCorruptChain, seen.path);
        it->second = resolved_path(*path);
    }
    const std::string& resolved = it->second;
    Located at{entry.number, &change, &seen, resolved, folder_of_path(resolved), 0, kToEnd};
    if (change.kind == StagedChange::Kind::kImage) {
        at.from = change.offset;
        at.to = change.offset + change.bytes.size();
    } else if (change.kind == StagedChange::Kind::kLength) {
        at.from = change.offset;   // a length changes the bytes from there on
    }
    return at;
}

bool overlap(const Located& a, const Located& b) { return a.path == b.path && a.from < b.to && b.from < a.to; }

class Checkpoint {
public:
    explicit Checkpoint(const Drives& drives) : drives_(drives) {}

    void run() {
        read_counters();
        look_at_journals();
        if (raise_counters()) {
            // Read again from the raised counters, so that an update another
            // program numbered meanwhile from a counter not yet raised is
            // looked at and synced before the mark passes it.
            folders_.clear();
            seen_.clear();
            own_seen_.clear();
            read_counters();
            look_at_journals();
        }
        complete_gone_programs();
        sync_changed_files();
        move_marks_on();
        empty_spent_journals();
    }

private:
    struct Folder {
        JournalFolder* journals;
        std::uint64_t counter;
        JournalFolder::Listing listing;
        std::uint64_t mark = 0;   // as it will stand
    };

    std::uint64_t mark_of(const std::string& folder) const {
        auto it = folders_.find(folder);
        return it == folders_.end() ? 0 : it->second.listing.mark;
    }
    bool covered(const Located& change) const { return change.number < mark_of(change.folder); }

    // First the counters, then the journals: a journal made after its
    // folder's counter was read holds only updates numbered from it on.
    void read_counters() {
        for (const std::string& folder : company_folders(drives_)) {
            if (!has_journal_folder(folder) && !ProcessJournal::open_in(folder)) continue;
            JournalFolder& journals = JournalFolder::of(folder);
            folders_[folder] = Folder{&journals, journals.counter(), {}};
        }
        for (auto& [path, folder] : folders_) {
            folder.listing = folder.journals->list();
            folder.mark = folder.listing.mark;
        }
    }

    void look_at_journals() {
        for (auto& [data_folder, folder] : folders_) {
            for (const std::string& path : folder.listing.journals) {
                ProcessJournal* own = ProcessJournal::open_in(data_folder);
                if (own && own->path() == path) {
                    own_seen_.push_back({path, data_folder, nullptr, false, true, {}, true});
                    continue;
                }
                look_at(path, data_folder);
            }
        }
    }

    void look_at(const std::string& path, const std::string& data_folder) {
        std::shared_ptr<HostFile> file;
        try {
            file = HostFile::open(path, false);
        } catch (const RunTimeError& e) {
            if (e.code() == kFileNotFound) return;   // completed meanwhile by another program
            throw;
        }
        file->wait_lock(kJournalCommitByte, 1);   // a commit in progress ends first
        const bool gone = file->try_lock(kJournalOwnerByte, 1);
        if (gone && !file->linked()) return;      // completed meanwhile by another program
        Seen seen{path, data_folder, file, gone, host_of(path) == host_name(), {}, false};
        const std::string content = read_whole(*file);
        seen.entries = decode_entries(content);
        if (gone && seen.entries.empty() && is_earlier_journal(content)) {
            throw RunTimeError(kCorruptChain, path + " was left by an earlier version of the suite");
        }
        if (!gone) {
            file->unlock(kJournalCommitByte, 1);
            seen.file.reset();
        }
        seen_.push_back(std::move(seen));
    }

    // The updates of gone programs that must be written again, in the order
    // of their numbers, each change left out where a live program's later
    // change covers the same bytes.
    void complete_gone_programs() {
        const bool any_gone = std::any_of(seen_.begin(), seen_.end(), [](const Seen& seen) { return seen.gone; });
        if (any_gone) {
            // This process's own changes since, against which a gone
            // program's older ones are not written again.
            for (Seen& mine : own_seen_) {
                mine.entries = decode_entries(read_whole(*HostFile::open(mine.path, false)));
                seen_.push_back(std::move(mine));
            }
        }
        std::vector<Located> live;
        std::vector<Located> needed;
        for (Seen& seen : seen_) {
            for (const JournalEntry& entry : seen.entries) {
                const bool again = seen.gone && !(seen.trusted(entry) && entry.applied);
                for (const JournalChange& change : entry.changes) {
                    Located at = locate(seen, entry, change, drives_);
                    if (covered(at)) continue;
                    if (!seen.own) changed_.insert(at.path);   // this process's own are known already
                    if (!seen.gone) live.push_back(at);
                    else if (again) needed.push_back(at);
                }
            }
        }
        std::stable_sort(needed.begin(), needed.end(),
                         [](const Located& a, const Located& b) { return a.number < b.number; });
        for (const Located& at : needed) {
            const bool overtaken = std::any_of(live.begin(), live.end(), [&](const Located& later) {
                return later.number > at.number && overlap(at, later);
            });
            if (!overtaken) replay_change(*at.change, at.seen->folder, drives_);
        }
    }

    // After a restart a counter may have lost its last writes: it is put
    // past every number a gone program's journal holds. True when one was.
    bool raise_counters() {
        std::map<std::string, std::uint64_t> past;
        for (Seen& seen : seen_) {
            if (!seen.gone) continue;
            for (const JournalEntry& entry : seen.entries) {
                for (const JournalChange& change : entry.changes) {
                    const Located at = locate(seen, entry, change, drives_);
                    std::uint64_t& number = past[at.folder];
                    number = std::max(number, entry.number + 1);
                }
            }
        }
        bool raised = false;
        for (const auto& [path, number] : past) {
            auto it = folders_.find(path);
            if (it == folders_.end() || it->second.counter >= number) continue;
            it->second.journals->raise_counter(number);
            raised = true;
        }
        return raised;
    }

    void sync_changed_files() {
        for (ProcessJournal* own : own_journals(drives_)) {
            changed_.insert(own->changed_files().begin(), own->changed_files().end());
        }
        // Each file's writing started before the first is waited for, so
        // that they reach the disk together.
        std::vector<std::shared_ptr<HostFile>> files;
        for (const std::string& path : changed_) {
            try {
                files.push_back(HostFile::open(path, false));
            } catch (const RunTimeError& e) {
                if (e.code() == kFileNotFound) continue;   // removed since: nothing of it to keep
                throw;
            }
            files.back()->start_writing_back();
        }
        for (const std::shared_ptr<HostFile>& file : files) file->sync();
    }

    void move_marks_on() {
        std::uint64_t unapplied = kNone;   // an update a live program left, neither finished nor put back
        for (const Seen& seen : seen_) {
            if (seen.gone) continue;
            for (const JournalEntry& entry : seen.entries) {
                if (!entry.applied) unapplied = std::min(unapplied, entry.number);
            }
        }
        for (ProcessJournal* own : own_journals(drives_)) {
            if (own->unapplied()) unapplied = std::min(unapplied, *own->unapplied());
        }
        for (auto& [path, folder] : folders_) {
            const std::uint64_t mark = std::min(folder.counter, unapplied);
            if (mark <= folder.listing.mark) continue;
            folder.journals->sync_counter();
            folder.journals->set_mark(mark, folder.listing.marks);
            folder.mark = mark;
        }
    }

    void empty_spent_journals() {
        for (Seen& seen : seen_) {
            if (!seen.gone) continue;
            // Emptied before it is removed, so that a program that opened it
            // before the removal finds nothing to replay; and before the work
            // files it copied go, since replaying it without them would put
            // back records written before the copy over the copied file.
            seen.file->set_size(0);
            seen.file->sync();
            for (const JournalEntry& entry : seen.entries) {
                for (const JournalChange& change : entry.changes) {
                    if (change.kind != StagedChange::Kind::kCopy) continue;
                    if (auto work = change.work.host_path(seen.folder, drives_)) remove_if_there(*work);
                }
            }
            remove_if_there(seen.path);
            seen.file.reset();
        }
        for (ProcessJournal* own : own_journals(drives_)) {
            if (own->unapplied() || !marks_cover(*own)) continue;
            for (const std::string& work : own->work_files()) remove_if_there(work);
            own->emptied();
        }
    }

    bool marks_cover(const ProcessJournal& own) const {
        for (const std::string& path : own.changed_files()) {
            auto it = folders_.find(folder_of_path(path));
            if (it == folders_.end() || own.highest_number() >= it->second.mark) return false;
        }
        return true;
    }

    static void remove_if_there(const std::string& path) {
        try {
            remove_file(path);
        } catch (const RunTimeError& e) {
            if (e.code() != kFileNotFound) throw;
        }
    }

    const Drives& drives_;
    std::map<std::string, Folder> folders_;
    std::vector<Seen> seen_;
    std::vector<Seen> own_seen_;
    std::set<std::string> changed_;
};

bool own_journals_hold_updates(const Drives& drives) {
    for (ProcessJournal* own : own_journals(drives)) {
        if (own->holds_entries()) return true;
    }
    return false;
}

// Whether the journal belongs to a program that is gone and has not yet
// been completed. A commit in progress is waited out first.
bool left_by_a_gone_program(const std::string& path) {
    std::shared_ptr<HostFile> file;
    try {
        file = HostFile::open(path, false);
    } catch (const RunTimeError& e) {
        if (e.code() == kFileNotFound) return false;   // completed meanwhile by another program
        throw;
    }
    file->wait_lock(kJournalCommitByte, 1);
    const bool owner_gone = file->try_lock(kJournalOwnerByte, 1);
    const bool gone = owner_gone && file->linked();
    // Both bytes are let go here, not left to the descriptor's closing: the
    // descriptor may outlive this call (a process shares one per file, and a
    // forked child keeps its parent's), and a commit byte held while this
    // program goes on to wait for a record would stop that journal's owner
    // at its next commit.
    if (owner_gone) file->unlock(kJournalOwnerByte, 1);
    file->unlock(kJournalCommitByte, 1);
    return gone;
}

}  // namespace

void checkpoint(const Drives& drives) { Checkpoint(drives).run(); }

void recover_company(const Drives& drives) {
    for (const std::string& folder : company_folders(drives)) {
        ProcessJournal* own = ProcessJournal::open_in(folder);
        for (const std::string& path : JournalFolder::of(folder).journals()) {
            if (own && own->path() == path) continue;
            if (left_by_a_gone_program(path)) {
                checkpoint(drives);
                return;
            }
        }
    }
}

void recover_journals(const std::vector<std::string>& folders) {
    std::map<char, std::string> others;
    char letter = 'D';
    for (std::size_t i = 1; i < folders.size() && letter <= 'Z'; ++i) others[letter++] = folders[i];
    recover_company(Drives(folders.front(), others));
}

void remove_company_file(const Drives& drives, const std::string& host_path) {
    if (own_journals_hold_updates(drives)) checkpoint(drives);
    remove_file(host_path);
}

void checkpoint_at_end(const Drives& drives) {
    if (own_journals_hold_updates(drives)) checkpoint(drives);
    for (const std::string& folder : company_folders(drives)) ProcessJournal::close_in(folder);
}

}  // namespace daybook
