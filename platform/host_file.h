// One open descriptor per host file for the whole process, with the
// process's POSIX record locks on it. POSIX locks belong to the process and
// the file, and closing ANY descriptor of a file drops all of the process's
// locks on it; so every RandomFile of a host path shares the one descriptor
// kept here (found by the path with its links resolved), and it is closed
// only when the last user lets go. Nested lock requests of this process are
// counted here, because the kernel would merge them: unlocking a record
// inside a range still held never gives that record up.
//
// Every write, truncation and sync of a data file or a journal passes
// through here, so a test can inject a failure (or stop the process) just
// before any one of them, and trace each one made (platform/file_hooks.h).
// A file made here has its name synced into its folder before it is used,
// so no update can name a file a power cut would take away: at once, or by
// the update that names it (a work file).
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_hooks.h"
#include "platform/folders.h"
#include "platform/machine.h"

namespace daybook {

// When the name of a file made by HostFile::open reaches the disk: at once
// (its folder synced), or, for a work file that an update copies over a
// data file, with its content, before the update's journal names it
// (store/update.h); nothing else may use such a file in the meantime.
enum class NewName { kSyncedNow, kSyncedByItsUpdate };

class HostFile : public std::enable_shared_from_this<HostFile> {
public:
    // The process's one descriptor of the file at `path` (opened read and
    // write; created when missing if `create`, and then its folder synced
    // as `new_name` says). A missing file is error 53.
    static std::shared_ptr<HostFile> open(const std::string& path, bool create,
                                          NewName new_name = NewName::kSyncedNow);
    ~HostFile();
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    // Gives the file the name `to`, unless a file has that name already
    // (false, nothing changed), and files this descriptor under it: every
    // later open of `to` in this process shares it and its locks, so that
    // none opens and closes a second descriptor of the file, which would
    // let those locks go.
    bool rename_unless_taken(const std::string& to);

    const std::string& path() const { return path_; }
    // The path with its links resolved: the same for every name of the file.
    const std::string& resolved_path() const { return resolved_; }
    off_t size() const;
    // Bytes read at `offset`; fewer than asked at the end of the file.
    std::size_t read_at(off_t offset, char* into, std::size_t length) const;
    void write_at(off_t offset, const std::string& bytes);
    void set_size(off_t size);
    // Flushes the file's data to the disk (skipped when syncing is off).
    void sync();
    // Starts writing the file's data to the disk without waiting for it
    // (nothing is sure to be there until sync()), so that several files
    // synced one after another travel to the disk together.
    void start_writing_back();

    // An exclusive lock of bytes [start, start + length), length 0 meaning
    // to the end of the file and beyond. Tries without waiting first; when
    // the lock is held elsewhere the waiting notice is shown, the lock
    // waited for, and the notice cleared. Returns true when a lock was
    // newly taken from the system (not already held by this process).
    bool lock(off_t start, off_t length);
    // The same lock, never waited for: false at once when another process
    // holds any of it.
    bool try_lock(off_t start, off_t length);
    // The same lock, waited for without the notice: for the suite's own
    // files, which another program holds only for a moment.
    bool wait_lock(off_t start, off_t length);
    // Gives up one earlier lock of exactly that range; what no other lock of
    // this process still covers is released.
    void unlock(off_t start, off_t length);
    bool holds_locks() const { return !held_.empty(); }
    // Whether this process holds a lock covering the whole of the range.
    bool holds_lock(off_t start, off_t length) const;
    // False once the file has been removed from its folder (by this
    // process or another) while this descriptor still had it open.
    bool linked() const;

private:
    HostFile(std::string path, std::string resolved, int fd)
            : path_(std::move(path)), resolved_(std::move(resolved)), fd_(fd), owner_(current_pid()) {}
    bool take_lock(off_t start, off_t length, bool wait, bool notice);
    void forget_locks_of_parent();
    struct Range {
        off_t start;
        off_t end;   // one past the last byte; kToEnd for the whole file
    };
    std::string path_;
    std::string resolved_;
    int fd_ = -1;
    pid_t owner_;
    std::vector<Range> held_;
};

// Shown while this process waits for a lock another holds: called with
// true before waiting and false once the lock is had. Set by the program's
// console; none by default.
void set_lock_wait_notice(std::function<void(bool waiting)> notice);
// The same notice for a wait on a lock taken outside HostFile
// (platform/byte_lock.h).
void show_lock_wait(bool waiting);

}  // namespace daybook
