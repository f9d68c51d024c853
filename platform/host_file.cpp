// The process-wide table of open host files and their locks.
#include "platform/host_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/run_time_error.h"

namespace daybook {

namespace {

// Stands for the end of the file, however long it grows; set_lock() turns it into the length 0 by
// which fcntl() means the same.
constexpr off_t kToEnd = std::numeric_limits<off_t>::max();

// Never destroyed: a program's last checkpoint, at its very end, still opens files.
std::map<std::string, std::weak_ptr<HostFile>>& open_files() {
    static auto* table = new std::map<std::string, std::weak_ptr<HostFile>>;
    return *table;
}

std::function<void(bool)>& wait_notice() {
    static auto* notice = new std::function<void(bool)>;
    return *notice;
}

[[noreturn]] void fail(int err, const std::string& path) {
    throw RunTimeError(error_code_from_errno(err), path);
}

bool set_lock(int fd, short type, off_t start, off_t end, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = end == kToEnd ? 0 : end - start;
    // Only an interruption by a signal is retried. On false, errno still holds the reason, which
    // take_lock() reads.
    while (::fcntl(fd, wait ? F_SETLKW : F_SETLK, &fl) != 0) {
        if (errno == EINTR) continue;
        return false;
    }
    return true;
}

// The parts of [start, end) that none of `held` covers.
std::vector<std::pair<off_t, off_t>> uncovered(off_t start, off_t end, std::vector<std::pair<off_t, off_t>> held) {
    // Sorted by start, the held ranges can be walked once, with `at` as the first byte not yet
    // accounted for. For [0, 100) with [10, 20), [15, 40) and [60, 200) held, `at` moves from 0 to
    // 20, 40 and 200, and the gaps are [0, 10) and [40, 60).
    std::sort(held.begin(), held.end());
    std::vector<std::pair<off_t, off_t>> gaps;
    off_t at = start;
    for (const auto& [s, e] : held) {
        if (e <= at || s >= end) continue;
        if (s > at) gaps.emplace_back(at, s);
        at = std::max(at, e);
        if (at >= end) break;
    }
    if (at < end) gaps.emplace_back(at, end);
    return gaps;
}

// Opens the file; when `create`, makes it if missing and says so.
int open_descriptor(const std::string& path, bool create, bool& made) {
    made = false;
    // Tried first without creating, and then with O_EXCL, so that `made` is true only when this
    // very call made the file.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT || !create) return fd;
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        made = true;
        return fd;
    }
    if (errno != EEXIST) return fd;
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC);   // made meanwhile by another program
}

}  // namespace

std::shared_ptr<HostFile> HostFile::open(const std::string& path, bool create, NewName new_name) {
    const std::string key = daybook::resolved_path(path);
    auto& table = open_files();
    // A file already open is shared, not opened again: closing any descriptor of a file drops all
    // of the process's fcntl() locks on it, so a second descriptor, once closed, would lose the
    // locks taken through the first.
    if (auto it = table.find(key); it != table.end()) {
        if (auto existing = it->second.lock()) return existing;
    }
    bool made = false;
    const int fd = open_descriptor(path, create, made);
    if (fd < 0) {
        if (errno == ENOENT) throw RunTimeError(kFileNotFound, file_name_of_path(path));
        fail(errno, path);
    }
    // The key of a missing file was joined from its folder and its name; once made, the file is
    // resolved whole. A new "/a" had the key "//a" and is now filed as "/a".
    std::shared_ptr<HostFile> file(new HostFile(path, made ? daybook::resolved_path(path) : key, fd));
    table[file->resolved_path()] = file;
    if (made) {
        // Its name on the disk before any update can name the file.
        if (tracing_files()) trace_file_event({FileEvent::Kind::kCreate, file->resolved_path()});
        if (new_name == NewName::kSyncedNow) sync_folder(folder_of_path(path));
    }
    return file;
}

bool HostFile::rename_unless_taken(const std::string& to) {
    if (!daybook::rename_unless_taken(path_, to)) return false;
    auto& table = open_files();
    // The entry under the old name is dropped only while it is this object's own; another file may
    // have been filed there since.
    if (auto it = table.find(resolved_); it != table.end() && it->second.lock().get() == this) table.erase(it);
    path_ = to;
    resolved_ = daybook::resolved_path(to);
    // Any other descriptor filed by that name is of a file no longer there.
    table[resolved_] = weak_from_this();
    return true;
}

HostFile::~HostFile() {
    if (fd_ >= 0) ::close(fd_);
    auto& table = open_files();
    // The last shared_ptr is gone by now, so this file's own entry counts as expired too and goes
    // with the sweep, whatever name it is filed under.
    for (auto it = table.begin(); it != table.end();) {
        it = it->second.expired() ? table.erase(it) : std::next(it);
    }
}

off_t HostFile::size() const {
    struct stat st {};
    // Asks the descriptor and not the path, so the answer still fits this file after its name has
    // changed.
    if (::fstat(fd_, &st) != 0) fail(errno, path_);
    return st.st_size;
}

std::size_t HostFile::read_at(off_t offset, char* into, std::size_t length) const {
    std::size_t done = 0;
    while (done < length) {
        ssize_t got = ::pread(fd_, into + done, length - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(errno, path_);
        }
        // The end of the file: the count returned is then less than `length`, and the rest of
        // `into` is left as it was.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void HostFile::write_at(off_t offset, const std::string& bytes) {
    check_file_fault(FileOperation::kWrite, path_);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            fail(errno, path_);
        }
        done += static_cast<std::size_t>(put);
    }
    if (tracing_files()) trace_file_event({FileEvent::Kind::kWrite, resolved_, offset, bytes});
}

void HostFile::set_size(off_t size) {
    check_file_fault(FileOperation::kSetSize, path_);
    while (::ftruncate(fd_, size) != 0) {
        if (errno != EINTR) fail(errno, path_);
    }
    if (tracing_files()) trace_file_event({FileEvent::Kind::kSetSize, resolved_, size});
}

void HostFile::sync() {
    if (!syncing_to_disk()) return;
    check_file_fault(FileOperation::kSync, path_);
    // fdatasync() also flushes a changed length, which is needed to read the data back, but not
    // such things as the modification time.
    while (::fdatasync(fd_) != 0) {
        if (errno != EINTR) fail(errno, path_);
    }
    if (tracing_files()) trace_file_event({FileEvent::Kind::kSync, resolved_});
}

// Sets the system writing changed pages without waiting for them, so that a later sync() has less
// left to do. It does not take the place of that sync().
void HostFile::start_writing_back() {
    if (!syncing_to_disk()) return;
#ifdef SYNC_FILE_RANGE_WRITE
    // Only a head start: a failure here is the sync's to report.
    (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

// fork() copies held_ but not the locks themselves; with the old list a child would skip asking
// the system for ranges it does not have.
void HostFile::forget_locks_of_parent() {
    if (owner_ != current_pid()) {   // a forked child holds none of its parent's locks
        held_.clear();
        owner_ = current_pid();
    }
}

// Takes the range from the system where this process does not hold it yet;
// false when it could not (held elsewhere and not waited for).
bool HostFile::take_lock(off_t start, off_t length, bool wait, bool notice) {
    forget_locks_of_parent();
    const off_t end = length == 0 ? kToEnd : start + length;
    std::vector<std::pair<off_t, off_t>> held;
    for (const Range& r : held_) held.emplace_back(r.start, r.end);
    // Tried without waiting first, so that the notice appears only when another process really is
    // in the way. A range that held_ covers already asks nothing of the system.
    if (!uncovered(start, end, held).empty() && !set_lock(fd_, F_WRLCK, start, end, false)) {
        if (errno != EAGAIN && errno != EACCES) fail(errno, path_);
        if (!wait) return false;
        if (notice && wait_notice()) wait_notice()(true);
        const bool had = set_lock(fd_, F_WRLCK, start, end, true);
        // Kept before the notice is called, which may change errno.
        const int err = errno;
        if (notice && wait_notice()) wait_notice()(false);
        if (!had) {
            // The system refuses a wait that would close a circle, as when two programs each wait
            // for a range the other holds.
            if (err == EDEADLK) {
                throw RunTimeError(kPermissionDenied,
                                   file_name_of_path(path_) + " is locked by a program waiting for this one");
            }
            fail(err, path_);
        }
    }
    // Added even when the range was covered already, so that nested locks of one range each need
    // their own unlock().
    held_.push_back({start, end});
    return true;
}

bool HostFile::lock(off_t start, off_t length) {
    // Asked before take_lock() adds the range, after which the answer would be yes every time. The
    // result is thus true when some part of the range was newly taken.
    const bool covered = holds_lock(start, length);
    take_lock(start, length, true, true);
    return !covered;
}

bool HostFile::wait_lock(off_t start, off_t length) {
    const bool covered = holds_lock(start, length);
    take_lock(start, length, true, false);
    return !covered;
}

bool HostFile::try_lock(off_t start, off_t length) { return take_lock(start, length, false, false); }

bool HostFile::holds_lock(off_t start, off_t length) const {
    // A const method cannot clear the parent's list, so in a forked child it just answers no.
    if (owner_ != current_pid()) return false;
    const off_t end = length == 0 ? kToEnd : start + length;
    std::vector<std::pair<off_t, off_t>> held;
    for (const Range& r : held_) held.emplace_back(r.start, r.end);
    return uncovered(start, end, held).empty();
}

bool HostFile::linked() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail(errno, path_);
    // The count falls to 0 when the file's last name is removed, although the open descriptor goes
    // on working.
    return st.st_nlink > 0;
}

void HostFile::unlock(off_t start, off_t length) {
    forget_locks_of_parent();
    const off_t end = length == 0 ? kToEnd : start + length;
    // Drops one entry with exactly these ends, so a range locked twice stays locked after the
    // first unlock().
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Range& r) { return r.start == start && r.end == end; });
    if (it != held_.end()) held_.erase(it);
    std::vector<std::pair<off_t, off_t>> held;
    for (const Range& r : held_) held.emplace_back(r.start, r.end);
    // Only what no remaining entry covers is given back: with [0, 100) and [50, 60) taken,
    // unlocking the first releases [0, 50) and [60, 100).
    for (const auto& [s, e] : uncovered(start, end, held)) set_lock(fd_, F_UNLCK, s, e, false);
}

// There is one notice for the whole process: a new one replaces the last, and an empty function
// turns it off.
void set_lock_wait_notice(std::function<void(bool waiting)> notice) { wait_notice() = std::move(notice); }
void show_lock_wait(bool waiting) {
    if (wait_notice()) wait_notice()(waiting);
}

}  // namespace daybook
