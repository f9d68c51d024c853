// The process's lock files and its counted holds of their bytes.
#include "platform/byte_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <unistd.h>

#include "platform/folders.h"
#include "platform/host_file.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

// Holds byte locks for the whole process through one open descriptor per lock file, counting the
// shared and exclusive handles out on each byte. Handles keep their file's record alive through a
// shared pointer, while the table has only weak ones, so the descriptor closes when the last
// handle goes. Taking a lock goes to the system only when no hold of this process covers it, and
// releasing does so only when the counts call for a weaker lock or none. The counts belong to one
// process id and are cleared for a forked child.
struct Holds {
    int shared = 0;
    int exclusive = 0;
};

}  // namespace

struct ByteLock::LockFile {
    std::string path;
    int fd = -1;
    pid_t owner = 0;
    std::map<long, Holds> holds;

    ~LockFile() {
        if (fd >= 0) ::close(fd);
    }
    // A forked child holds none of its parent's locks.
    void forget_if_forked() {
        if (owner == current_pid()) return;
        holds.clear();
        owner = current_pid();
    }
};

namespace {

std::map<std::string, std::weak_ptr<ByteLock::LockFile>>& lock_files() {
    static std::map<std::string, std::weak_ptr<ByteLock::LockFile>> table;
    return table;
}

// The process's one descriptor of the lock file; a second descriptor
// would drop every lock of the file when it closed.
std::shared_ptr<ByteLock::LockFile> lock_file(const std::string& path) {
    const std::string key = resolved_path(path);
    auto& table = lock_files();
    // An entry may outlive its file's record; lock() then gives null and the file is opened again,
    // the new record replacing the old entry.
    if (auto it = table.find(key); it != table.end()) {
        if (auto existing = it->second.lock()) {
            existing->forget_if_forked();
            return existing;
        }
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw RunTimeError(error_code_from_errno(errno), path);
    auto file = std::make_shared<ByteLock::LockFile>();
    file->path = path;
    file->fd = fd;
    file->owner = current_pid();
    table[key] = file;
    return file;
}

// False when another process holds the byte (never for `wait`).
bool set_lock(const ByteLock::LockFile& file, long byte, short type, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    while (::fcntl(file.fd, wait ? F_SETLKW : F_SETLK, &fl) != 0) {
        if (errno == EINTR) continue;
        // POSIX lets a system report a conflicting lock with either of these codes.
        if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
        if (errno == EDEADLK) throw RunTimeError(kPermissionDenied, file.path + " is locked by a program waiting for this one");
        throw RunTimeError(error_code_from_errno(errno), file.path);
    }
    return true;
}

}  // namespace

// The pointer returned is dropped at once, which closes the file again unless a handle has it
// open; in that case no second descriptor was made, so its locks stay.
void make_lock_file(const std::string& host_path) { lock_file(host_path); }

ByteLock::ByteLock(std::shared_ptr<LockFile> file, long byte, LockKind kind)
    : file_(std::move(file)), byte_(byte), kind_(kind) {}

std::optional<ByteLock> ByteLock::try_take(const std::string& host_path, long byte, LockKind kind) {
    std::shared_ptr<LockFile> file = lock_file(host_path);
    Holds& holds = file->holds[byte];
    if (kind == LockKind::kExclusive) {
        // The system would let this process turn its own shared lock into an exclusive one, so the
        // refusal has to come from the count.
        if (holds.shared > 0) return std::nullopt;
        if (holds.exclusive == 0 && !set_lock(*file, byte, F_WRLCK, false)) return std::nullopt;
        ++holds.exclusive;
    } else {
        // An exclusive hold here already covers a shared one. Asking the system for F_RDLCK would
        // weaken that hold, so only the count goes up.
        if (holds.shared == 0 && holds.exclusive == 0 && !set_lock(*file, byte, F_RDLCK, false)) return std::nullopt;
        ++holds.shared;
    }
    return ByteLock(std::move(file), byte, kind);
}

ByteLock ByteLock::wait_shared(const std::string& host_path, long byte) {
    // Tried first so that a byte this process already holds, even exclusively, is just counted,
    // with no wait and no notice.
    if (std::optional<ByteLock> had = try_take(host_path, byte, LockKind::kShared)) return std::move(*had);
    std::shared_ptr<LockFile> file = lock_file(host_path);
    show_lock_wait(true);
    try {
        set_lock(*file, byte, F_RDLCK, true);
    } catch (...) {
        show_lock_wait(false);
        throw;
    }
    show_lock_wait(false);
    // Counted only once the system has granted the lock, so a wait that throws leaves no hold
    // behind.
    ++file->holds[byte].shared;
    return ByteLock(std::move(file), byte, LockKind::kShared);
}

ByteLock::ByteLock(ByteLock&& other) noexcept
    : file_(std::move(other.file_)), byte_(other.byte_), kind_(other.kind_) {}

ByteLock& ByteLock::operator=(ByteLock&& other) noexcept {
    if (this != &other) {
        // The old lock goes before the new one is taken over. If both handles share one byte, the
        // count falls from 2 to 1 and the system lock stays.
        release();
        file_ = std::move(other.file_);
        byte_ = other.byte_;
        kind_ = other.kind_;
    }
    return *this;
}

ByteLock::~ByteLock() { release(); }

void ByteLock::release() {
    if (!file_) return;
    std::shared_ptr<LockFile> file = std::move(file_);
    // A handle a forked child inherited holds nothing of the child's.
    if (file->owner != current_pid()) return;
    auto it = file->holds.find(byte_);
    if (it == file->holds.end()) return;
    Holds& holds = it->second;
    int& count = kind_ == LockKind::kShared ? holds.shared : holds.exclusive;
    if (count > 0) --count;
    // This runs in the destructor and in the noexcept move assignment, where an escaping exception
    // would end the program.
    try {
        if (holds.shared == 0 && holds.exclusive == 0) {
            set_lock(*file, byte_, F_UNLCK, false);
            file->holds.erase(it);
        } else if (kind_ == LockKind::kExclusive && holds.exclusive == 0) {
            set_lock(*file, byte_, F_RDLCK, false);   // still held shared here
        }
    } catch (...) {
        // Let go with the descriptor when the last handle of the file goes.
    }
}

}  // namespace daybook
