// The process-wide table of open host files, their locks, and the hooks.
#include "platform/host_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/run_time_error.h"

namespace daybook {

namespace {

constexpr off_t kToEnd = std::numeric_limits<off_t>::max();

std::map<std::string, std::weak_ptr<HostFile>>& open_files() {
    static std::map<std::string, std::weak_ptr<HostFile>> table;
    return table;
}

std::function<void(bool)>& wait_notice() {
    static std::function<void(bool)> notice;
    return notice;
}

FileFault& file_fault() {
    static FileFault fault;
    return fault;
}

int& syncing() {
    static int on = -1;   // -1: not yet read from the environment
    return on;
}

std::string dos_style_name(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void fail(int err, const std::string& path) {
    throw RunTimeError(error_code_from_errno(err), path);
}


// The path with its links resolved, so that two names of one file share a
// descriptor; for a file still to be created, its folder's resolved path.
std::string resolved(const std::string& path) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string out(real);
        std::free(real);
        return out;
    }
    const std::string folder = folder_of_path(path);
    if (char* real = ::realpath(folder.c_str(), nullptr)) {
        std::string out(real);
        std::free(real);
        return out + "/" + dos_style_name(path);
    }
    return path;
}

bool set_lock(int fd, short type, off_t start, off_t end, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = end == kToEnd ? 0 : end - start;
    while (::fcntl(fd, wait ? F_SETLKW : F_SETLK, &fl) != 0) {
        if (errno == EINTR) continue;
        if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
        return false;
    }
    return true;
}

// The parts of [start, end) that none of `held` covers.
std::vector<std::pair<off_t, off_t>> uncovered(off_t start, off_t end, std::vector<std::pair<off_t, off_t>> held) {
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

}  // namespace

pid_t current_pid() {
    static pid_t pid = [] {
        ::pthread_atfork(nullptr, nullptr, [] { pid = ::getpid(); });
        return ::getpid();
    }();
    return pid;
}

std::string folder_of_path(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::shared_ptr<HostFile> HostFile::open(const std::string& path, bool create) {
    const std::string key = resolved(path);
    auto& table = open_files();
    if (auto it = table.find(key); it != table.end()) {
        if (auto existing = it->second.lock()) return existing;
    }
    int flags = O_RDWR | O_CLOEXEC;
    if (create) flags |= O_CREAT;
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        if (errno == ENOENT) throw RunTimeError(kFileNotFound, dos_style_name(path));
        fail(errno, path);
    }
    std::shared_ptr<HostFile> file(new HostFile(path, resolved(path), fd));
    table[file->resolved_path()] = file;
    return file;
}

HostFile::~HostFile() {
    if (fd_ >= 0) ::close(fd_);
    auto& table = open_files();
    for (auto it = table.begin(); it != table.end();) {
        it = it->second.expired() ? table.erase(it) : std::next(it);
    }
}

off_t HostFile::size() const {
    struct stat st {};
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
}

void HostFile::set_size(off_t size) {
    check_file_fault(FileOperation::kSetSize, path_);
    while (::ftruncate(fd_, size) != 0) {
        if (errno != EINTR) fail(errno, path_);
    }
}

void HostFile::sync() {
    if (!syncing_to_disk()) return;
    check_file_fault(FileOperation::kSync, path_);
    while (::fdatasync(fd_) != 0) {
        if (errno != EINTR) fail(errno, path_);
    }
}

bool HostFile::lock(off_t start, off_t length) {
    if (owner_ != current_pid()) {   // a forked child holds none of its parent's locks
        held_.clear();
        owner_ = current_pid();
    }
    const off_t end = length == 0 ? kToEnd : start + length;
    std::vector<std::pair<off_t, off_t>> held;
    for (const Range& r : held_) held.emplace_back(r.start, r.end);
    const bool covered = uncovered(start, end, held).empty();
    if (!covered && !set_lock(fd_, F_WRLCK, start, end, false)) {
        if (errno != EAGAIN && errno != EACCES) fail(errno, path_);
        if (wait_notice()) wait_notice()(true);
        const bool had = set_lock(fd_, F_WRLCK, start, end, true);
        const int err = errno;
        if (wait_notice()) wait_notice()(false);
        if (!had) {
            if (err == EDEADLK) throw RunTimeError(kPermissionDenied, dos_style_name(path_) + " is locked by a program waiting for this one");
            fail(err, path_);
        }
    }
    held_.push_back({start, end});
    return !covered;
}

bool HostFile::try_lock(off_t start, off_t length) {
    if (owner_ != current_pid()) {
        held_.clear();
        owner_ = current_pid();
    }
    const off_t end = length == 0 ? kToEnd : start + length;
    std::vector<std::pair<off_t, off_t>> held;
    for (const Range& r : held_) held.emplace_back(r.start, r.end);
    if (!uncovered(start, end, held).empty() && !set_lock(fd_, F_WRLCK, start, end, false)) {
        if (errno != EAGAIN && errno != EACCES) fail(errno, path_);
        return false;
    }
    held_.push_back({start, end});
    return true;
}

bool HostFile::linked() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail(errno, path_);
    return st.st_nlink > 0;
}

void HostFile::unlock(off_t start, off_t length) {
    if (owner_ != current_pid()) {
        held_.clear();
        owner_ = current_pid();
    }
    const off_t end = length == 0 ? kToEnd : start + length;
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Range& r) { return r.start == start && r.end == end; });
    if (it != held_.end()) held_.erase(it);
    std::vector<std::pair<off_t, off_t>> held;
    for (const Range& r : held_) held.emplace_back(r.start, r.end);
    for (const auto& [s, e] : uncovered(start, end, held)) set_lock(fd_, F_UNLCK, s, e, false);
}

std::string resolved_host_path(const std::string& path) { return resolved(path); }

void set_lock_wait_notice(std::function<void(bool waiting)> notice) { wait_notice() = std::move(notice); }
void show_lock_wait(bool waiting) {
    if (wait_notice()) wait_notice()(waiting);
}
void set_file_fault(FileFault fault) { file_fault() = std::move(fault); }

void check_file_fault(FileOperation operation, const std::string& path) {
    if (!file_fault()) return;
    if (int err = file_fault()(operation, path); err != 0) fail(err, path);
}

bool syncing_to_disk() {
    if (syncing() < 0) {
        const char* setting = std::getenv("DAYBOOK_SYNC");
        syncing() = setting && std::strcmp(setting, "0") == 0 ? 0 : 1;
    }
    return syncing() == 1;
}
void set_syncing_to_disk(bool on) { syncing() = on ? 1 : 0; }

void sync_folder(const std::string& folder) {
    if (!syncing_to_disk()) return;
    check_file_fault(FileOperation::kSync, folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(errno, folder);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0) fail(err, folder);
}

}  // namespace daybook
