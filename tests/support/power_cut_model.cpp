// Recording a run's changes, rebuilding the states a power cut may leave,
// and checking each in a process of its own.
#include "tests/support/power_cut_model.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/file_hooks.h"
#include "platform/machine.h"

namespace daybook::testing {

namespace fs = std::filesystem;

// Paths are kept relative to the folder: for "/tmp/co" the file "/tmp/co/JOURNALS/J1" is held as
// "JOURNALS/J1". The cut allows for one slash after the folder's name, so `folder` must be given
// without a slash at its end.
FolderState read_folder_state(const std::string& folder) {
    FolderState state;
    const std::size_t prefix = fs::path(folder).string().size() + 1;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string().substr(prefix);
        if (entry.is_directory()) {
            state.folders.insert(path);
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            state.files[path] = bytes.str();
        }
    }
    return state;
}

// Empties the folder first, so nothing of an earlier state is left beside the new one.
void put_folder_state(const std::string& folder, const FolderState& state) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    for (const std::string& sub : state.folders) fs::create_directories(fs::path(folder) / sub);
    for (const auto& [path, bytes] : state.files) {
        // A state may hold a file although the making of its folder was lost, so the parent folder
        // is made here in any case.
        fs::create_directories((fs::path(folder) / path).parent_path());
        std::ofstream out(fs::path(folder) / path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
}

namespace {

using Change = PowerCutModel::Change;

// --- the log a recorded child writes -------------------------------------

void put_number(std::string& out, long long value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }
// The length goes before the bytes, so a text may hold zeros or be empty. Numbers are in the
// machine's own layout, which serves because the same process image writes and reads the log.
void put_text(std::string& out, const std::string& text) {
    put_number(out, static_cast<long long>(text.size()));
    out += text;
}

// Takes back the fields that put_number and put_text wrote, and must be asked for them in the
// order they were written. A log that ends inside a field throws, so half a change is never
// returned.
class LogReader {
public:
    explicit LogReader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool done() const { return at_ >= bytes_.size(); }
    long long number() {
        long long value = 0;
        if (at_ + sizeof value > bytes_.size()) throw std::runtime_error("power-cut log cut short");
        std::copy_n(bytes_.data() + at_, sizeof value, reinterpret_cast<char*>(&value));
        at_ += sizeof value;
        return value;
    }
    std::string text() {
        const auto length = static_cast<std::size_t>(number());
        if (at_ + length > bytes_.size()) throw std::runtime_error("power-cut log cut short");
        std::string out = bytes_.substr(at_, length);
        at_ += length;
        return out;
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

constexpr long long kEndOfRun = -1;

// The path inside the folder ("" for the folder itself), or nothing for one outside it.
std::optional<std::string> inside(const std::string& path, const std::string& folder) {
    // For the folder "/tmp/co", "/tmp/co/STRAN" gives "STRAN", while "/tmp/company/STRAN" gives
    // nothing, because the character after the prefix is not a slash.
    if (path == folder) return std::string();
    if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/') {
        return std::nullopt;
    }
    return path.substr(folder.size() + 1);
}

Change::Kind kind_of(FileEvent::Kind kind) {
    switch (kind) {
        case FileEvent::Kind::kWrite: return Change::Kind::kWrite;
        case FileEvent::Kind::kSetSize: return Change::Kind::kSetSize;
        case FileEvent::Kind::kSync: return Change::Kind::kSync;
        case FileEvent::Kind::kSyncFolder: return Change::Kind::kSyncFolder;
        case FileEvent::Kind::kCreate: return Change::Kind::kCreate;
        case FileEvent::Kind::kRemove: return Change::Kind::kRemove;
        case FileEvent::Kind::kRename: return Change::Kind::kRename;
        case FileEvent::Kind::kMakeFolder: return Change::Kind::kMakeFolder;
    }
    return Change::Kind::kWrite;
}

// Indexed by the value of the kind, so the words must stand in the order in which Change::Kind
// declares its values.
const char* name_of(Change::Kind kind) {
    static const char* names[] = {"write", "length", "sync", "folder sync", "make", "remove", "rename", "make folder"};
    return names[static_cast<int>(kind)];
}

bool is_sync(const Change& c) { return c.kind == Change::Kind::kSync || c.kind == Change::Kind::kSyncFolder; }
// Changes to the entries of a folder. They reach the disk by a sync of the folder, where writes
// and lengths need a sync of the file.
bool is_name(const Change& c) {
    return c.kind == Change::Kind::kCreate || c.kind == Change::Kind::kRemove || c.kind == Change::Kind::kRename ||
           c.kind == Change::Kind::kMakeFolder;
}
// Gives "" for a file at the top, the same text `inside` gives for the folder itself, so a sync of
// the top folder finds the names in it.
std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// --- the disk a cut leaves -------------------------------------------------

// Applies one change; a write or length to a file that is not there is lost.
void land(FolderState& disk, const Change& c, bool torn) {
    switch (c.kind) {
        case Change::Kind::kWrite: {
            auto it = disk.files.find(c.path);
            if (it == disk.files.end()) return;
            // A torn write lands its first half only: of 5 bytes, 2. What the file held after them
            // stays as it was.
            const std::string bytes = torn ? c.bytes.substr(0, c.bytes.size() / 2) : c.bytes;
            std::string& file = it->second;
            const auto at = static_cast<std::size_t>(c.offset);
            // A write past the end leaves zeros in the gap, as when an earlier write that would
            // have filled it was lost.
            if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
            file.replace(at, bytes.size(), bytes);
            return;
        }
        case Change::Kind::kSetSize: {
            auto it = disk.files.find(c.path);
            // For this kind the offset carries the new length of the file.
            if (it != disk.files.end()) it->second.resize(static_cast<std::size_t>(c.offset), '\0');
            return;
        }
        case Change::Kind::kCreate:
            // A file that is already there keeps its bytes.
            disk.files.try_emplace(c.path);
            return;
        case Change::Kind::kRemove:
            disk.files.erase(c.path);
            return;
        case Change::Kind::kRename: {
            auto it = disk.files.find(c.path);
            if (it == disk.files.end()) return;
            // The bytes are moved out before the old entry is erased, since erasing ends the
            // iterator. A file already under the new name is replaced.
            std::string bytes = std::move(it->second);
            disk.files.erase(it);
            disk.files[c.to] = std::move(bytes);
            return;
        }
        case Change::Kind::kMakeFolder:
            disk.folders.insert(c.path);
            return;
        // A sync changes no bytes; its effect is worked out in synced_by.
        case Change::Kind::kSync:
        case Change::Kind::kSyncFolder:
            return;
    }
}

// For each change, the index of the first later sync that puts it on the
// disk (the file's own for a write or length, its folder's for a name), or
// the number of changes when none does.
std::vector<std::size_t> synced_by(const std::vector<Change>& changes) {
    std::vector<std::size_t> by(changes.size(), changes.size());
    std::map<std::string, std::size_t> next_file_sync, next_folder_sync;
    // Walks backwards, so the maps always hold the nearest sync after change i. For write A, sync
    // A, write A the first write gets 1 and the last gets 3, the number of changes, meaning no
    // sync covers it.
    for (std::size_t i = changes.size(); i-- > 0;) {
        const Change& c = changes[i];
        auto next = [&](std::map<std::string, std::size_t>& syncs, const std::string& path) {
            auto it = syncs.find(path);
            return it == syncs.end() ? changes.size() : it->second;
        };
        if (c.kind == Change::Kind::kSync) next_file_sync[c.path] = i;
        else if (c.kind == Change::Kind::kSyncFolder) next_folder_sync[c.path] = i;
        else if (c.kind == Change::Kind::kRename) {
            by[i] = std::max(next(next_folder_sync, folder_of(c.path)), next(next_folder_sync, folder_of(c.to)));
        } else if (is_name(c)) {
            by[i] = next(next_folder_sync, folder_of(c.path));
        } else {
            by[i] = next(next_file_sync, c.path);
        }
    }
    return by;
}

// The map and the set are sorted, so equal states are mixed in the same order and give the same
// hash.
std::size_t state_hash(const FolderState& s) {
    std::size_t h = 0;
    auto mix = [&](const std::string& text) { h = h * 1000003u ^ std::hash<std::string>{}(text); };
    for (const auto& [path, bytes] : s.files) {
        mix(path);
        mix(bytes);
    }
    for (const std::string& folder : s.folders) mix(folder);
    return h;
}

// Up to this many open changes every subset is tried, at most 1024 for one cut. Above it
// crash_states takes chosen subsets and kRandomChoices random ones.
constexpr std::size_t kEveryChoiceUpTo = 10;
constexpr int kRandomChoices = 64;

}  // namespace

// Runs `run` in a child whose file trace logs each change inside the folder, then reads the log
// back here. The changes are really made, so the folder is left as the run leaves it, while this
// process's memory stays as it was. before_ has to be read ahead of the fork, as the states are
// rebuilt from it.
PowerCutModel PowerCutModel::record(const std::string& folder, const std::function<void()>& run,
                                    const std::function<int()>& acknowledged) {
    PowerCutModel model;
    model.before_ = read_folder_state(folder);
    // `inside` compares paths as plain text, so the folder's name must be free of links and dots
    // to match the paths in the events.
    const std::string resolved = fs::canonical(folder).string();
    char log_path[] = "/tmp/daybook-power-cut-XXXXXX";
    const int log = ::mkstemp(log_path);
    if (log < 0) throw std::runtime_error("cannot make the power-cut log");
    const pid_t child = ::fork();
    if (child == 0) {
        std::string record;
        set_file_trace([&](const FileEvent& event) {
            const std::optional<std::string> path = inside(event.path, resolved);
            if (!path) return;
            record.clear();
            put_number(record, static_cast<long long>(event.kind));
            put_text(record, *path);
            put_number(record, static_cast<long long>(event.offset));
            put_text(record, event.bytes);
            put_text(record, inside(event.to, resolved).value_or(std::string()));
            // Asked in the child at each event, because the run moves the count there and this
            // process's copy does not change.
            put_number(record, acknowledged());
            (void)!::write(log, record.data(), record.size());
        });
        try {
            run();
        } catch (...) {
            ::_exit(3);
        }
        set_file_trace(nullptr);
        record.clear();
        // The end mark carries the count as it stood when the run returned, which crash_states
        // uses for the cut after the last change.
        put_number(record, kEndOfRun);
        put_number(record, acknowledged());
        (void)!::write(log, record.data(), record.size());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream in(log_path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ::close(log);
    ::unlink(log_path);
    // Checked after the log is closed and removed, so a failed run leaves no log behind. A run
    // that threw ends with exit code 3 and comes here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the recorded run did not end");
    LogReader reader(bytes.str());
    while (!reader.done()) {
        const long long kind = reader.number();
        // The mark stands where a change's kind would, so it is tested before the number is turned
        // into a kind.
        if (kind == kEndOfRun) {
            model.acknowledged_at_end_ = static_cast<int>(reader.number());
            break;
        }
        Change c;
        c.kind = kind_of(static_cast<FileEvent::Kind>(kind));
        // The fields are read in the order the child's trace put them: kind, path, offset, bytes,
        // new name, count.
        c.path = reader.text();
        c.offset = reader.number();
        c.bytes = reader.text();
        c.to = reader.text();
        c.acknowledged = static_cast<int>(reader.number());
        model.changes_.push_back(std::move(c));
    }
    return model;
}

// Lands every change in order with nothing lost, and keeps the folder as it stood just before each
// write to a file that `marks` picks, then once more at the end.
std::vector<FolderState> PowerCutModel::states_at(const std::function<bool(const std::string& path)>& marks) const {
    std::vector<FolderState> states;
    FolderState now = before_;
    auto keep = [&] {
        // Only neighbours are compared, so a state that comes back later is listed again.
        if (states.empty() || !(states.back() == now)) states.push_back(now);
    };
    for (const Change& c : changes_) {
        if (c.kind == Change::Kind::kWrite && marks(c.path)) keep();
        land(now, c, false);
    }
    keep();
    return states;
}

// For each cut, finds the changes no sync has yet put on the disk, chooses which of them survived,
// and lists each different disk that results. disk_of rebuilds the files from the choice, so a
// CrashState holds only positions and flags.
std::vector<PowerCutModel::CrashState> PowerCutModel::crash_states() const {
    const std::vector<std::size_t> by = synced_by(changes_);
    std::vector<CrashState> states;
    std::set<std::size_t> seen;
    for (std::size_t cut = 0; cut <= changes_.size(); ++cut) {
        // Cuts are taken just before each sync and after the last change. Between syncs the open
        // changes only grow in number, so a cut there leaves the same disk as one at the next sync
        // with the later changes lost.
        if (cut < changes_.size() && !is_sync(changes_[cut])) continue;
        // The changes made before the cut that are not yet on the disk.
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < cut; ++i) {
            // The sync at the cut has not happened, so a change waiting for that very sync is
            // still open. With a write at 0 and its sync at 1, the write is open for cut 1 and
            // settled for cut 2.
            if (!is_sync(changes_[i]) && by[i] >= cut) open.push_back(i);
        }
        const int acknowledged = cut < changes_.size() ? changes_[cut].acknowledged : acknowledged_at_end_;
        auto try_choice = [&](const std::vector<bool>& kept, std::size_t torn, const std::string& what) {
            CrashState state{cut, open, kept, torn, acknowledged, {}};
            // Different choices often leave the same files, for instance when a write is kept or
            // lost to a file whose making was lost, so a disk already listed is passed over.
            if (!seen.insert(state_hash(disk_of(state))).second) return;
            state.how = "cut before change " + std::to_string(cut) + " of " + std::to_string(changes_.size());
            if (cut < changes_.size()) {
                state.how += " (" + std::string(name_of(changes_[cut].kind)) + " " + changes_[cut].path + ")";
            }
            state.how += ", " + what + " of " + std::to_string(open.size()) + " not yet on the disk";
            states.push_back(std::move(state));
        };
        const std::size_t n = open.size();
        const std::size_t none = kNoneTorn;
        if (n <= kEveryChoiceUpTo) {
            // Each bit of the mask stands for one open change: with three of them, mask 5 keeps
            // the first and the third. With none open, the single mask 0 gives the disk as synced.
            for (std::size_t mask = 0; mask < (std::size_t(1) << n); ++mask) {
                std::vector<bool> kept(n);
                for (std::size_t b = 0; b < n; ++b) kept[b] = (mask >> b) & 1;
                try_choice(kept, none, "kept set " + std::to_string(mask));
            }
        } else {
            try_choice(std::vector<bool>(n, true), none, "all kept");
            try_choice(std::vector<bool>(n, false), none, "none kept");
            for (std::size_t b = 0; b < n; ++b) {
                std::vector<bool> one(n, false), but_one(n, true);
                one[b] = true;
                but_one[b] = false;
                try_choice(one, none, "only change " + std::to_string(open[b]) + " kept");
                try_choice(but_one, none, "change " + std::to_string(open[b]) + " lost");
            }
            std::map<std::string, std::vector<std::size_t>> by_file;
            for (std::size_t b = 0; b < n; ++b) {
                const Change& c = changes_[open[b]];
                // Names are grouped by their folder and writes by their file, since each group
                // reaches the disk by one sync. The word "folder" keeps the two sorts of key
                // apart.
                by_file[is_name(c) ? "folder " + folder_of(c.path) : c.path].push_back(b);
            }
            for (const auto& [file, members] : by_file) {
                std::vector<bool> only(n, false), without(n, true);
                for (std::size_t b : members) {
                    only[b] = true;
                    without[b] = false;
                }
                try_choice(only, none, "only " + file + " kept");
                try_choice(without, none, file + " lost");
            }
            // Open changes are in the order made, so these are the disks of a machine that wrote
            // strictly in order and stopped early. The ends, 0 and n, repeat choices made above
            // and are dropped as seen.
            for (std::size_t k = 0; k <= n; ++k) {
                std::vector<bool> prefix(n, false);
                std::fill(prefix.begin(), prefix.begin() + static_cast<long>(k), true);
                try_choice(prefix, none, "the first " + std::to_string(k) + " kept");
            }
            // Seeded with the cut, so a failure comes back with the same choices on the next run.
            std::mt19937 random(static_cast<unsigned>(cut));
            for (int r = 0; r < kRandomChoices; ++r) {
                std::vector<bool> kept(n);
                for (std::size_t b = 0; b < n; ++b) kept[b] = random() & 1;
                try_choice(kept, none, "random choice " + std::to_string(r));
            }
        }
        // Each write torn, with every change before it kept and none after.
        for (std::size_t b = 0; b < n; ++b) {
            // Half of a single byte is nothing, which would be the same as losing the write.
            if (changes_[open[b]].kind != Change::Kind::kWrite || changes_[open[b]].bytes.size() < 2) continue;
            std::vector<bool> kept(n, false);
            // The torn write is itself marked as kept, hence the + 1; otherwise disk_of would skip
            // it and no half would land.
            std::fill(kept.begin(), kept.begin() + static_cast<long>(b) + 1, true);
            try_choice(kept, open[b], "change " + std::to_string(open[b]) + " torn");
        }
    }
    return states;
}

// Replays the changes before the cut onto before_. With cut 5, open {2, 4} and kept {false, true},
// changes 0, 1, 3 and 4 land and 2 is skipped. `torn` is a position among all changes, like i, and
// not one in `open`.
FolderState PowerCutModel::disk_of(const CrashState& state) const {
    FolderState disk = before_;
    std::size_t o = 0;
    for (std::size_t i = 0; i < state.cut; ++i) {
        // `open` is in rising order, so one index walks it in step with i.
        const bool is_open = o < state.open.size() && state.open[o] == i;
        const bool lands = !is_open || state.kept[o];
        // Moved on only after kept[o] has been read for this change.
        if (is_open) ++o;
        if (lands) land(disk, changes_[i], i == state.torn);
    }
    return disk;
}

// Each state is put into the folder and checked in a child, so whatever the check changes in
// memory is gone before the next one. The folder itself is shared and is left as the last check
// leaves it. An empty text from `check` means the state passed.
std::vector<std::string> PowerCutModel::check_each(const std::string& folder, const std::vector<CrashState>& states,
                                                   const std::function<std::string(const CrashState&)>& check) const {
    std::vector<std::string> failures;
    for (const CrashState& state : states) {
        int said[2];
        if (::pipe(said) != 0) throw std::runtime_error("pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(said[0]);
            std::string wrong;
            try {
                put_folder_state(folder, disk_of(state));
                // Set in the child only: the check must see another boot than the one the recorded
                // run had.
                set_boot_id("the machine started again");
                wrong = check(state);
            } catch (const std::exception& e) {
                // An exception counts as a failure of this state, and the remaining states are
                // still checked.
                wrong = std::string("the next program stopped: ") + e.what();
            }
            (void)!::write(said[1], wrong.data(), wrong.size());
            ::_exit(0);
        }
        ::close(said[1]);
        std::string wrong;
        char buffer[4096];
        // Read to the end before waiting for the child, which could otherwise block on a long
        // message.
        ssize_t got;
        while ((got = ::read(said[0], buffer, sizeof buffer)) > 0) wrong.append(buffer, static_cast<std::size_t>(got));
        ::close(said[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A check that crashed may have sent nothing; the added words make its text non-empty, so
        // it is still reported.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) wrong += " (the check's process ended abnormally)";
        if (!wrong.empty()) failures.push_back(state.how + ": " + wrong);
    }
    return failures;
}

}  // namespace daybook::testing
