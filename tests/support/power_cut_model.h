// A model of power cuts. A kill keeps every byte a process wrote; a power
// cut keeps only what was synced, and of the rest any part, in any order,
// the last writes torn. The model records a run's changes to a folder in
// order, as the platform makes them (every write, length, sync, name made,
// removed or renamed, and folder sync: platform/file_hooks.h), then rebuilds
// the states a power cut may leave between them:
//   - a file's writes and lengths are on the disk once the file is synced
//     after them; a name made, removed or renamed once its folder is synced
//     after it (a file whose name is not there is gone, whatever was synced
//     into it);
//   - of the changes not yet on the disk at the cut, any may have reached
//     it and any not; those that did land in the order they were made, and
//     the last write to a file may land only in part.
// A cut need only be taken just before each sync and at the end: a state of
// a cut anywhere between two syncs is also a state of the cut before the
// second. At a cut with at most 10 changes not on the disk every subset of
// them is tried; with more, a sample: all, none, each one alone and each one
// left out, each file's alone and each file's left out, every prefix in the
// order made, and 64 random subsets (the same every time); and for each
// write, the write torn in half with every change before it kept. States
// that come out the same are tried once.
//
// The run is recorded in a child process, so that its journals are left by
// a program that is gone, as after a real power cut; each state is then put
// in the folder and checked in a child process of its own, as on a machine
// started again (platform/machine.h), so that what the check's program does
// never reaches the next state.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace daybook::testing {

// A folder's files and sub-folders, by their paths inside it.
struct FolderState {
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    bool operator==(const FolderState& other) const { return files == other.files && folders == other.folders; }
};

FolderState read_folder_state(const std::string& folder);
// The folder made to hold exactly the state (everything else removed).
void put_folder_state(const std::string& folder, const FolderState& state);

class PowerCutModel {
public:
    struct Change {
        enum class Kind { kWrite, kSetSize, kSync, kSyncFolder, kCreate, kRemove, kRename, kMakeFolder };
        Kind kind = Kind::kWrite;
        std::string path;    // inside the folder
        long long offset = 0;
        std::string bytes;
        std::string to;      // a rename's new path
        int acknowledged = 0;   // what the run had told the user was done when it was made
    };
    // A state a power cut may leave: the changes made before the cut, of
    // which those not yet on the disk landed as `kept` says, one of them
    // perhaps torn.
    struct CrashState {
        std::size_t cut = 0;
        std::vector<std::size_t> open;   // the changes not yet on the disk
        std::vector<bool> kept;          // of them, those that landed
        std::size_t torn = kNoneTorn;
        int acknowledged = 0;            // told done before the cut
        std::string how;                 // the cut and the changes kept, for a failure's message
    };
    static constexpr std::size_t kNoneTorn = static_cast<std::size_t>(-1);

    // Runs `run` in a child process over the folder as it stands, recording
    // its changes to the folder; `acknowledged` says at each change how many
    // of the run's steps the user has been told are done (a daybook line
    // printed, say), and at the end, after `run` returned.
    static PowerCutModel record(const std::string& folder, const std::function<void()>& run,
                                const std::function<int()>& acknowledged);

    const FolderState& before() const { return before_; }
    const std::vector<Change>& changes() const { return changes_; }
    // The folder as the run left it at each write of a file whose path
    // `marks` accepts (a journal's: before and after each update), and at
    // the end, each state once, in order.
    std::vector<FolderState> states_at(const std::function<bool(const std::string& path)>& marks) const;
    std::vector<CrashState> crash_states() const;
    // The folder as the state has it.
    FolderState disk_of(const CrashState& state) const;

    // Puts each state in the folder and runs `check` on it in a child
    // process, as on a machine started again; `check` returns what is wrong
    // ("" when nothing is). The failures, each with its state's `how`.
    std::vector<std::string> check_each(const std::string& folder, const std::vector<CrashState>& states,
                                        const std::function<std::string(const CrashState&)>& check) const;

private:
    FolderState before_;
    std::vector<Change> changes_;
    int acknowledged_at_end_ = 0;
};

}  // namespace daybook::testing
