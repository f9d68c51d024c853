// Folders and whole files on the host.
#include "platform/file_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/folders.h"
#include "platform/host_file.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

[[noreturn]] void fail(int err, const std::string& path) { throw RunTimeError(error_code_from_errno(err), path); }

// Closes its descriptor on every way out, including a throw from fail() in the middle of a read or
// a write. A negative number from a failed open() is accepted and left alone, so the caller can
// test get() afterwards.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by then the number may belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::vector<FolderEntry> folder_entries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) fail(errno, folder);
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // Stays kOther when lstat() fails, as for an entry removed since the folder was read.
        FolderEntry found{name, FolderEntry::Kind::kOther};
        if (::lstat((folder + "/" + name).c_str(), &info) == 0) {
            if (S_ISREG(info.st_mode)) found.kind = FolderEntry::Kind::kFile;
            else if (S_ISDIR(info.st_mode)) found.kind = FolderEntry::Kind::kFolder;
        }
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    // readdir() promises no order; this one compares bytes, so "B" comes before "a".
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// Follows links, unlike folder_entries(): a link to a folder counts as one. A failed stat() gives
// false, whatever the reason.
bool host_folder_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void remove_host_folder(const std::string& path) {
    if (::rmdir(path.c_str()) != 0) fail(errno, path);
}

std::string read_host_file(const std::string& path) {
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail(errno, path);
    std::string bytes;
    char buffer[1 << 16];
    while (true) {
        // Reads until read() gives 0, not up to a size taken beforehand, so a file whose length
        // changes meanwhile is still read to its end.
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(errno, path);
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

void write_new_host_file(const std::string& path, std::string_view bytes, mode_t mode) {
    // O_EXCL makes a name already in use an error, and the mask cuts the mode to its permission
    // bits: 04755 becomes 0755.
    const Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777));
    // Outside the try block, since a file that was there already must not be removed by the
    // cleanup below.
    if (fd.get() < 0) fail(errno, path);
    try {
        check_file_fault(FileOperation::kWrite, path);
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote < 0) fail(errno, path);
            // write() may take fewer bytes than it was offered: when 4 of 10 go out, the next call
            // starts at byte 4 with 6 left.
            done += static_cast<std::size_t>(wrote);
        }
        if (syncing_to_disk()) {
            check_file_fault(FileOperation::kSync, path);
            if (::fsync(fd.get()) != 0) fail(errno, path);
        }
    } catch (...) {
        ::unlink(path.c_str());   // a part of a file is no use to anyone
        throw;
    }
}

void rename_host_file(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // A file system that cannot refuse to replace (some removable
        // disks' and network shares') is asked first.
        if (errno != EINVAL && errno != ENOSYS) fail(errno, to);
        struct stat info {};
        // lstat() and not stat(), so that a link whose target is gone still counts as a taken
        // name.
        if (::lstat(to.c_str(), &info) == 0) fail(EEXIST, to);
        if (::rename(from.c_str(), to.c_str()) != 0) fail(errno, to);
    }
    sync_folder(folder_of_path(to));
}

void forget_cached_pages(const std::string& path) {
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail(errno, path);
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_DONTNEED);
}

FileStamp host_file_stamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) fail(errno, path);
    return {static_cast<std::int64_t>(info.st_size), info.st_mode & 0777, static_cast<std::int64_t>(info.st_mtime)};
}

void set_host_file_modified(const std::string& path, std::int64_t modified) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; only the modification time is set, in whole seconds as
    // FileStamp holds it.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(modified);
    times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) fail(errno, path);
}

}  // namespace daybook
