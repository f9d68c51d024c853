// Committing an update: its journal entry appended and synced, the changes
// written in place, the entry marked applied; and putting the files back
// when a write in place fails.
#include "store/update.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "store/checkpoint.h"
#include "store/update_state.h"

namespace daybook {

namespace {

// What a changed file held before the update, to put back after a failed
// write in place.
struct Before {
    std::shared_ptr<HostFile> file;
    off_t size = 0;
    std::vector<std::pair<off_t, std::string>> images;   // within the old size
    std::string whole;                                   // for a file replaced
    bool keep_whole = false;
};

std::vector<Before> read_before(const std::vector<StagedChange>& changes) {
    std::vector<Before> before;
    std::map<const HostFile*, std::size_t> index;
    for (const StagedChange& change : changes) {
        auto [it, fresh] = index.try_emplace(change.file.get(), before.size());
        if (fresh) before.push_back({change.file, change.file->size(), {}, {}, false});
        Before& b = before[it->second];
        if (change.kind == StagedChange::Kind::kImage && change.offset < b.size) {
            std::string bytes(static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(change.bytes.size()),
                                                                         b.size - change.offset)),
                              '\0');
            change.file->read_at(change.offset, bytes.data(), bytes.size());
            b.images.emplace_back(change.offset, std::move(bytes));
        } else if (change.kind != StagedChange::Kind::kImage && !b.keep_whole) {
            b.whole.assign(static_cast<std::size_t>(b.size), '\0');
            change.file->read_at(0, b.whole.data(), b.whole.size());
            b.keep_whole = true;
        }
    }
    return before;
}

// The files as before the update, and synced, so that after a power cut no
// part of the update is found without its journal entry.
void put_back(const std::vector<Before>& before) {
    for (const Before& b : before) {
        if (b.keep_whole) b.file->write_at(0, b.whole);
        for (auto it = b.images.rbegin(); it != b.images.rend(); ++it) b.file->write_at(it->first, it->second);
        b.file->set_size(b.size);
        b.file->sync();
    }
}

void let_go(std::vector<HeldBackUnlock>& unlocks) {
    for (HeldBackUnlock& u : unlocks) u.file->unlock(u.start, u.length);
    unlocks.clear();
}

// The files an update that could be neither finished nor put back leaves
// locked: those it changed and those whose unlocks it held back.
std::vector<std::shared_ptr<HostFile>> files_of(const UpdateState& state) {
    std::vector<std::shared_ptr<HostFile>> files;
    for (const StagedChange& change : state.changes) files.push_back(change.file);
    for (const HeldBackUnlock& u : state.unlocks) files.push_back(u.file);
    return files;
}

bool changes_whole_files(const std::vector<StagedChange>& changes) {
    return std::any_of(changes.begin(), changes.end(),
                       [](const StagedChange& c) { return c.kind != StagedChange::Kind::kImage; });
}

// A failure after the entry is on the disk: the files are put back and the
// entry made incomplete. Should that fail too, the entry stays, with the
// records still locked, for whichever program next takes one of them.
void undo(UpdateState& state, const std::vector<Before>& before, ProcessJournal& journal) {
    try {
        put_back(before);
        journal.cancel();
    } catch (...) {
        journal.abandon(files_of(state));
        state.unlocks.clear();
    }
}

// The work files the update copies, and their names: on the disk before
// the journal that names them, so that a power cut after it leaves them
// to be copied. Each folder is synced once, after all its work files.
void make_work_files_durable(const UpdateState& state) {
    std::vector<std::shared_ptr<HostFile>> work_files;
    std::set<std::string> folders;
    for (const StagedChange& change : state.changes) {
        if (change.kind != StagedChange::Kind::kCopy) continue;
        work_files.push_back(HostFile::open(change.bytes, false));
        work_files.back()->start_writing_back();
        folders.insert(folder_of_path(change.bytes));
    }
    for (const std::shared_ptr<HostFile>& work : work_files) work->sync();
    for (const std::string& folder : folders) sync_folder(folder);
}

void write_changes(UpdateState& state, const Drives& drives) {
    if (state.changes.empty()) return;
    ProcessJournal& journal =
        ProcessJournal::in_folder(folder_of_path(state.changes.front().file->resolved_path()), drives);
    // The journal kept short. A failure here changed nothing of this update.
    if (journal.holds_entries() && journal.checkpoint_due()) checkpoint(drives);
    const std::vector<Before> before = read_before(state.changes);
    make_work_files_durable(state);         // a failure here changed nothing
    journal.begin(state.changes, drives);   // nor here
    try {
        apply_changes(state.changes);
        journal.applied();
    } catch (...) {
        undo(state, before, journal);
        throw;
    }
    journal.end(state.changes);
    // An update that cuts or replaces a whole file (a period's end) leaves
    // the books wholly on the disk, every terminal's updates before it
    // included; and the work files it copied in, removed only once a
    // checkpoint has made the update needless, go with it. A failure leaves
    // them, and the journal, for the next checkpoint: the update is done.
    if (changes_whole_files(state.changes)) {
        try {
            checkpoint(drives);
        } catch (...) {
        }
    }
}

}  // namespace

Update::Update(FileAccess& files) : files_(files) {
    if (!files_.update_) files_.update_ = std::make_unique<UpdateState>();
    ++files_.update_->depth;
}

Update::~Update() {
    if (committed_) return;
    UpdateState& state = *files_.update_;
    if (--state.depth > 0) {
        state.broken = true;   // the enclosing update must not write half of it
        return;
    }
    std::unique_ptr<UpdateState> dropped = std::move(files_.update_);
    let_go(dropped->unlocks);
}

void Update::commit() {
    UpdateState& state = *files_.update_;
    committed_ = true;
    if (state.depth > 1) {
        --state.depth;
        return;
    }
    std::unique_ptr<UpdateState> open = std::move(files_.update_);
    if (open->broken) {
        let_go(open->unlocks);
        throw std::logic_error("an update was committed after a part of it was dropped");
    }
    try {
        write_changes(*open, files_.drives_);
    } catch (...) {
        let_go(open->unlocks);   // none are left when the files could not be put back
        throw;
    }
    let_go(open->unlocks);
}

}  // namespace daybook
