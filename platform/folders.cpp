// Folder calls of the operating system.
#include "platform/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/file_hooks.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

[[noreturn]] void fail(int err, const std::string& path) { throw RunTimeError(error_code_from_errno(err), path); }

// Empty when the path cannot be resolved. realpath() allocates its result when given no buffer,
// hence the free().
std::string real(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string out(resolved);
    std::free(resolved);
    return out;
}

void sync_descriptor_of(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) fail(errno, path);
    int rc;
    // O_DIRECTORY in the flags marks a folder, which takes fsync(); a file takes fdatasync(),
    // which leaves out metadata not needed to read the data back.
    while ((rc = (flags & O_DIRECTORY) ? ::fsync(fd) : ::fdatasync(fd)) != 0 && errno == EINTR) {
    }
    // close() may change errno, so the sync's own error is kept first.
    const int err = errno;
    ::close(fd);
    if (rc != 0) fail(err, path);
}

}  // namespace

// "a/b.dat" gives "a", "/b.dat" gives "/", and "b.dat", having no slash, gives ".", so the result
// is never empty.
std::string folder_of_path(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string file_name_of_path(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string resolved_path(const std::string& path) {
    if (std::string whole = real(path); !whole.empty()) return whole;
    if (std::string folder = real(folder_of_path(path)); !folder.empty()) return folder + "/" + file_name_of_path(path);
    return path;
}

std::vector<std::string> list_folder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        // The next readdir() may overwrite the entry, so the name is copied out.
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool on_network_share(const std::string& folder) {
    struct statfs fs {};
    // A folder that cannot be asked counts as shared; passed on to folder_stamp(), that answer
    // keeps the stamp unsettled.
    if (::statfs(folder.c_str(), &fs) != 0) return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x6969:       // NFS
        case 0x517B:       // SMB
        case 0xFF534D42:   // CIFS
        case 0xFE534D42:   // SMB2
        case 0x65735546:   // FUSE (sshfs and the like)
        case 0x01021997:   // 9P
        case 0x00C36400:   // Ceph
        case 0x5346414F:   // AFS
            return true;
        default:
            return false;
    }
}

namespace {
// The system stamps a folder's changes from a clock kept to the tick (a few
// milliseconds): a change made within a tick of a listing may leave the
// stamp as it was. A tenth of a second is many ticks.
constexpr long long kSettledAfterNs = 100'000'000;
}  // namespace

FolderStamp folder_stamp(const std::string& folder, bool network_share) {
    FolderStamp stamp;
    struct stat st {};
    // When stat() fails the stamp keeps its defaults, so two stamps of a missing folder compare
    // equal.
    if (::stat(folder.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.changed_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long now_ns = static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    // A change 50 ms ago is 50'000'000 ns, under the limit, and so not settled; one 200 ms ago is,
    // on a local disk. A change time ahead of the clock gives a negative difference and is not
    // settled either.
    stamp.settled = !network_share && now_ns - stamp.changed_ns > kSettledAfterNs;
    return stamp;
}

bool make_folder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) != 0) {
        // Whatever holds the name gives false, a plain file too, so false alone does not prove
        // that a folder is there.
        if (errno == EEXIST) return false;
        fail(errno, path);
    }
    // Traced before the sync, so that the trace shows the folder made first and its name flushed
    // after.
    if (tracing_files()) trace_file_event({FileEvent::Kind::kMakeFolder, resolved_path(path)});
    sync_folder(folder_of_path(path));
    return true;
}

void sync_folder(const std::string& folder) {
    // With syncs off, neither the fault hook nor the trace hears of this call.
    if (!syncing_to_disk()) return;
    check_file_fault(FileOperation::kSync, folder);
    sync_descriptor_of(folder, O_RDONLY | O_DIRECTORY);
    if (tracing_files()) trace_file_event({FileEvent::Kind::kSyncFolder, resolved_path(folder)});
}

void remove_file(const std::string& path) {
    // Resolved while the name is still there; after the removal only its folder could be resolved.
    const std::string traced = tracing_files() ? resolved_path(path) : std::string();
    check_file_fault(FileOperation::kSetSize, path);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) throw RunTimeError(kFileNotFound, file_name_of_path(path));
        fail(errno, path);
    }
    if (tracing_files()) trace_file_event({FileEvent::Kind::kRemove, traced});
}

bool rename_unless_taken(const std::string& from, const std::string& to) {
    const std::string traced_from = tracing_files() ? resolved_path(from) : std::string();
    check_file_fault(FileOperation::kWrite, to);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return false;
        // These two say that the file system or the kernel does not know the no-replace flag; any
        // other error is a real failure.
        if (errno != EINVAL && errno != ENOSYS) fail(errno, to);
        // A file system that cannot rename without replacing: a second name,
        // then the first one taken away, comes to the same.
        if (::link(from.c_str(), to.c_str()) != 0) {
            // link() itself refuses a name in use, so there is no gap between a check and the
            // change for another program to slip into.
            if (errno == EEXIST) return false;
            fail(errno, to);
        }
        if (::unlink(from.c_str()) != 0) fail(errno, from);
    }
    if (tracing_files()) trace_file_event({FileEvent::Kind::kRename, traced_from, 0, {}, resolved_path(to)});
    return true;
}

void replace_file(const std::string& from, const std::string& to) {
    if (syncing_to_disk()) {
        check_file_fault(FileOperation::kSync, from);
        // The contents go first: without this the rename could reach the disk before the bytes,
        // and a power cut could leave `to` naming an incomplete file.
        sync_descriptor_of(from, O_RDONLY);
        if (tracing_files()) trace_file_event({FileEvent::Kind::kSync, resolved_path(from)});
    }
    const std::string traced_from = tracing_files() ? resolved_path(from) : std::string();
    check_file_fault(FileOperation::kWrite, to);
    if (std::rename(from.c_str(), to.c_str()) != 0) fail(errno, to);
    if (tracing_files()) trace_file_event({FileEvent::Kind::kRename, traced_from, 0, {}, resolved_path(to)});
    sync_folder(folder_of_path(to));
}

}  // namespace daybook
