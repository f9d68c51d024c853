// The seams around every change the suite makes to files and folders: a
// fault a test injects just before one (or a stop of the process there), the
// switch that leaves out the syncs (test runs only), and a trace of each
// change once made, in order, from which a test rebuilds the states a power
// cut may leave. A real run has no fault and no trace, and syncs.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace daybook {

// Test hook: called with the file's path before every write, truncation and
// sync (a folder's sync too, with the folder's path; a removal as a
// truncation to nothing); an errno value returned makes that operation fail
// as the system would (ENOSPC, EIO), 0 lets it go ahead. The hook may also
// end the process there. None by default.
enum class FileOperation { kWrite, kSetSize, kSync };
using FileFault = std::function<int(FileOperation operation, const std::string& path)>;
void set_file_fault(FileFault fault);
// Raises the injected failure, if any, for an operation on `path`.
void check_file_fault(FileOperation operation, const std::string& path);

// Whether syncs reach the disk: on, unless DAYBOOK_SYNC=0 is in the
// environment (for test runs only) or a test turns it off.
bool syncing_to_disk();
void set_syncing_to_disk(bool on);

// One change made: the file or folder by its path with links resolved.
struct FileEvent {
    enum class Kind { kWrite, kSetSize, kSync, kSyncFolder, kCreate, kRemove, kRename, kMakeFolder };
    FileEvent(Kind kind, std::string path, off_t offset = 0, std::string bytes = {}, std::string to = {})
        : kind(kind), path(std::move(path)), offset(offset), bytes(std::move(bytes)), to(std::move(to)) {}
    Kind kind;
    std::string path;
    off_t offset;         // kWrite: where the bytes went; kSetSize: the new length
    std::string bytes;    // kWrite: the bytes
    std::string to;       // kRename: the new path
};
using FileTrace = std::function<void(const FileEvent& event)>;
// Test hook: told of every change once it is made. None by default.
void set_file_trace(FileTrace trace);
bool tracing_files();
void trace_file_event(const FileEvent& event);

}  // namespace daybook
