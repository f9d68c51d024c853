// Writing this process's journals, and replaying or discarding the journals
// of programs that stopped while committing.
#include "store/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/run_time_error.h"
#include "store/checksum.h"

namespace daybook {

namespace {

constexpr char kStartMark[] = "DBJNL001";
constexpr char kEndMark[] = "DBJEND01";
constexpr std::size_t kMarkLength = 8;
constexpr std::string_view kJournalPrefix = "JNL.";
// Journals live in a folder of their own beside the data files, so that the
// look for them, made at every lock, reads a folder of a few names.
constexpr std::string_view kJournalFolder = "JOURNALS";
constexpr off_t kOwnerByte = 0, kCommitByte = 1;

[[noreturn]] void fail(int err, const std::string& path) { throw RunTimeError(error_code_from_errno(err), path); }

void put_le(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool set_byte_lock(int fd, short type, off_t byte, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    while (::fcntl(fd, wait ? F_SETLKW : F_SETLK, &fl) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

std::string host_name() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "host";
    std::string out;
    for (char c : std::string(name)) out += (c == '/' || c == '.') ? '-' : c;
    return out.empty() ? "host" : out;
}

std::string read_whole(int fd) {
    std::string out;
    char buffer[65536];
    off_t at = 0;
    while (true) {
        ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0) {
            if (errno == EINTR) continue;
            return out;
        }
        if (got == 0) return out;
        out.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

// A journal's changes, or nothing when it is not complete.
struct JournalChange {
    StagedChange::Kind kind;
    std::string path;
    std::uint64_t offset;
    std::string bytes;
};

std::optional<std::vector<JournalChange>> decode_journal(const std::string& content) {
    if (content.size() < 2 * kMarkLength + 12 || content.compare(0, kMarkLength, kStartMark) != 0) return std::nullopt;
    std::size_t at = kMarkLength;
    auto get = [&](int bytes) -> std::optional<std::uint64_t> {
        if (at + static_cast<std::size_t>(bytes) > content.size()) return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= std::uint64_t(static_cast<unsigned char>(content[at + i])) << (8 * i);
        at += static_cast<std::size_t>(bytes);
        return value;
    };
    auto get_text = [&](std::uint64_t length) -> std::optional<std::string> {
        if (at + length > content.size()) return std::nullopt;
        std::string text = content.substr(at, length);
        at += length;
        return text;
    };
    const auto count = get(4);
    if (!count) return std::nullopt;
    std::vector<JournalChange> changes;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto kind = get(1);
        const auto path_length = get(2);
        if (!kind || !path_length || *kind < 1 || *kind > 3) return std::nullopt;
        const auto path = get_text(*path_length);
        const auto offset = get(8);
        const auto data_length = get(4);
        if (!path || !offset || !data_length) return std::nullopt;
        const auto data = get_text(*data_length);
        if (!data) return std::nullopt;
        changes.push_back({static_cast<StagedChange::Kind>(*kind), *path, *offset, *data});
    }
    const std::size_t body_end = at;
    const auto checksum = get(8);
    if (!checksum || *checksum != fnv1a(std::string_view(content).substr(0, body_end))) return std::nullopt;
    // Bytes after the end mark are what a longer journal of an earlier
    // commit left; the checksum says where this one ends.
    if (at + kMarkLength > content.size() || content.compare(at, kMarkLength, kEndMark) != 0) return std::nullopt;
    return changes;
}

std::map<std::string, std::unique_ptr<ProcessJournal>>& journals() {
    static std::map<std::string, std::unique_ptr<ProcessJournal>> open;
    return open;
}

const std::string& own_journal_name() {
    static pid_t named_for = 0;
    static std::string name;
    if (named_for != current_pid()) {
        named_for = current_pid();
        name = std::string(kJournalPrefix) + host_name() + "." + std::to_string(named_for);
    }
    return name;
}

// Copies a synced work file over a data file, to the work file's length.
void copy_over(HostFile& target, const std::string& work_path) {
    std::shared_ptr<HostFile> work = HostFile::open(work_path, false);
    const off_t size = work->size();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    work->read_at(0, bytes.data(), bytes.size());
    target.write_at(0, bytes);
    target.set_size(size);
}

void apply_one(const JournalChange& change) {
    if (change.kind == StagedChange::Kind::kCopy) {
        struct stat st {};
        if (::stat(change.bytes.c_str(), &st) != 0) return;   // copied and removed already
    }
    std::shared_ptr<HostFile> target = HostFile::open(change.path, false);
    switch (change.kind) {
        case StagedChange::Kind::kImage: target->write_at(static_cast<off_t>(change.offset), change.bytes); break;
        case StagedChange::Kind::kLength: target->set_size(static_cast<off_t>(change.offset)); break;
        case StagedChange::Kind::kCopy: copy_over(*target, change.bytes); break;
    }
    target->sync();
}

// One journal found in a folder: replayed when its owner is gone and it is
// complete, discarded when incomplete, left alone while its owner lives.
void recover_journal(const std::string& path) {
    // A journal that is there but cannot be opened may hold an update half
    // in place: the files are not to be read as they stand.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;   // removed meanwhile by its owner or another program
        fail(errno, path);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Wait out a commit in progress, then see whether the owner lives.
    if (!set_byte_lock(fd, F_WRLCK, kCommitByte, true)) fail(errno, path);
    if (!set_byte_lock(fd, F_WRLCK, kOwnerByte, false)) {
        if (errno == EAGAIN || errno == EACCES) return;   // its owner is running
        fail(errno, path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(errno, path);
    if (st.st_nlink == 0) return;   // already recovered by another
    const std::string content = read_whole(fd);
    const auto changes = decode_journal(content);
    if (changes) {
        for (const JournalChange& change : *changes) apply_one(change);
    }
    // Emptied before it is removed, so that a program that opened it before
    // the removal finds nothing to replay; and before the work files it
    // copied go, since a replay with one of them gone would put back the
    // records written before the copy over the copied file.
    check_file_fault(FileOperation::kSetSize, path);
    if (::ftruncate(fd, 0) != 0) fail(errno, path);
    if (syncing_to_disk() && ::fdatasync(fd) != 0) fail(errno, path);
    if (changes) {
        for (const JournalChange& change : *changes) {
            if (change.kind == StagedChange::Kind::kCopy) ::unlink(change.bytes.c_str());
        }
    }
    ::unlink(path.c_str());
    sync_folder(folder_of_path(path));
}

}  // namespace

std::string encode_journal(const std::vector<StagedChange>& changes) {
    std::string out(kStartMark, kMarkLength);
    put_le(out, changes.size(), 4);
    for (const StagedChange& change : changes) {
        const std::string& path = change.file->resolved_path();
        put_le(out, static_cast<std::uint64_t>(change.kind), 1);
        put_le(out, path.size(), 2);
        out += path;
        put_le(out, static_cast<std::uint64_t>(change.kind == StagedChange::Kind::kCopy ? 0 : change.offset), 8);
        put_le(out, change.bytes.size(), 4);
        out += change.bytes;
    }
    put_le(out, fnv1a(out), 8);
    out.append(kEndMark, kMarkLength);
    return out;
}

ProcessJournal& ProcessJournal::in_folder(const std::string& folder) {
    auto& open = journals();
    auto& slot = open[folder];
    static pid_t owner = 0;
    if (owner != current_pid()) {
        // A forked child has none of its parent's locks: it keeps journals of its own.
        for (auto& [f, journal] : open) {
            if (journal) journal->fd_ = -1;
            journal.release();
        }
        owner = current_pid();
    }
    if (slot) return *slot;
    const std::string journals_folder = folder + "/" + std::string(kJournalFolder);
    if (::mkdir(journals_folder.c_str(), 0755) == 0) sync_folder(folder);
    else if (errno != EEXIST) fail(errno, journals_folder);
    const std::string path = journals_folder + "/" + own_journal_name();
    while (true) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) fail(errno, path);
        if (!set_byte_lock(fd, F_WRLCK, kOwnerByte, true)) {
            const int err = errno;
            ::close(fd);
            fail(err, path);
        }
        // A program recovering journals may have removed the file between
        // its creation and the lock: then it is made again.
        struct stat by_fd {}, by_name {};
        if (::fstat(fd, &by_fd) == 0 && ::stat(path.c_str(), &by_name) == 0 && by_fd.st_ino == by_name.st_ino &&
            by_fd.st_dev == by_name.st_dev) {
            sync_folder(journals_folder);
            slot.reset(new ProcessJournal(path, fd));
            return *slot;
        }
        ::close(fd);
    }
}

ProcessJournal::~ProcessJournal() {
    if (fd_ < 0) return;
    if (!holds_update()) ::unlink(path_.c_str());   // a spent journal goes with its owner
    ::close(fd_);
    // kept_ goes after the journal's owner byte: its files' record locks are
    // let go only once the journal is another program's to replay.
}

bool ProcessJournal::holds_update() const {
    char mark[kMarkLength] = {};
    return ::pread(fd_, mark, kMarkLength, 0) == static_cast<ssize_t>(kMarkLength) &&
           std::string_view(mark, kMarkLength) == std::string_view(kStartMark, kMarkLength);
}

void ProcessJournal::write_at_start(const std::string& bytes) {
    write_at(0, bytes);
    if (syncing_to_disk()) {
        check_file_fault(FileOperation::kSync, path_);
        if (::fdatasync(fd_) != 0) fail(errno, path_);
    }
}

void ProcessJournal::write_at(off_t at, const std::string& bytes) {
    check_file_fault(FileOperation::kWrite, path_);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            fail(errno, path_);
        }
        done += static_cast<std::size_t>(put);
    }
}

void ProcessJournal::begin(const std::string& content) {
    if (!set_byte_lock(fd_, F_WRLCK, kCommitByte, true)) fail(errno, path_);
    try {
        // A journal left by an earlier commit of this process whose files
        // could be neither finished nor put back: it is completed first.
        // Should that fail again, it stays for the next program.
        if (holds_update()) {
            if (auto changes = decode_journal(read_whole(fd_))) {
                for (const JournalChange& change : *changes) apply_one(change);
            }
        }
    } catch (...) {
        set_byte_lock(fd_, F_UNLCK, kCommitByte, false);
        throw;
    }
    try {
        length_ = 0;
        write_at_start(content);
        length_ = static_cast<off_t>(content.size());
    } catch (...) {
        // Never complete: nothing of the update was written in place.
        (void)!::pwrite(fd_, std::string(kMarkLength, '\0').data(), kMarkLength, 0);
        set_byte_lock(fd_, F_UNLCK, kCommitByte, false);
        throw;
    }
}

// The update is in place: its end mark and its start mark are wiped
// (cheaper than cutting the file), and with them the journal is no longer
// complete. The end mark goes too because the next journal is written over
// this one: should a power cut keep only the first sector of the next, whose
// start may be byte for byte this one's, the start mark would stand again
// over this journal's bytes and make it complete, to be replayed over
// whatever other terminals have posted since.
void ProcessJournal::end() {
    const std::string wiped(kMarkLength, '\0');
    if (length_ >= static_cast<off_t>(2 * kMarkLength)) write_at(length_ - static_cast<off_t>(kMarkLength), wiped);
    write_at_start(wiped);
    set_byte_lock(fd_, F_UNLCK, kCommitByte, false);
}

void ProcessJournal::abandon(std::vector<std::shared_ptr<HostFile>> locked_files) {
    kept_.insert(kept_.end(), locked_files.begin(), locked_files.end());
    set_byte_lock(fd_, F_UNLCK, kCommitByte, false);
}

void apply_changes(const std::vector<StagedChange>& changes) {
    std::vector<HostFile*> touched;
    for (const StagedChange& change : changes) {
        switch (change.kind) {
            case StagedChange::Kind::kImage: change.file->write_at(change.offset, change.bytes); break;
            case StagedChange::Kind::kLength: change.file->set_size(change.offset); break;
            case StagedChange::Kind::kCopy: copy_over(*change.file, change.bytes); break;
        }
        if (std::find(touched.begin(), touched.end(), change.file.get()) == touched.end()) {
            touched.push_back(change.file.get());
        }
    }
    for (HostFile* file : touched) file->sync();
}

namespace {

// This process's own journal, open: not one that merely bears its name,
// left by an earlier program given the same number (after a restart).
bool is_own_open_journal(const std::string& path) {
    if (path.substr(path.find_last_of('/') + 1) != own_journal_name()) return false;
    struct stat by_name {};
    if (::stat(path.c_str(), &by_name) != 0) return false;
    for (const auto& [folder, journal] : journals()) {
        if (journal && journal->is_file(by_name)) return true;
    }
    return false;
}

}  // namespace

bool ProcessJournal::is_file(const struct stat& other) const {
    struct stat mine {};
    return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

void recover_journals(const std::vector<std::string>& folders) {
    for (const std::string& data_folder : folders) {
        const std::string folder = data_folder + "/" + std::string(kJournalFolder);
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) continue;
        std::vector<std::string> found;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            if (name.substr(0, kJournalPrefix.size()) == kJournalPrefix) found.push_back(folder + "/" + std::string(name));
        }
        ::closedir(dir);
        for (const std::string& path : found) {
            if (!is_own_open_journal(path)) recover_journal(path);
        }
    }
}

}  // namespace daybook
