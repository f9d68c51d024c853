// Fixed-length record files on the host file system.
#include "platform/random_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/run_time_error.h"

namespace daybook {

namespace {

// Reads errno, so call it straight after the failed system call, before anything else can change
// it.
[[noreturn]] void fail(const std::string& path) {
    throw RunTimeError(error_code_from_errno(errno), path);
}

std::string dos_style_name(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

RandomFile::RandomFile(std::string host_path, std::size_t record_length, Mode mode)
    : path_(std::move(host_path)), length_(record_length) {
    // Refused before the open, so a bad length creates no file, and record_count() can divide by
    // it.
    if (length_ == 0) throw RunTimeError(kBadRecordNumber, path_);
    host_ = HostFile::open(path_, mode != Mode::kExisting,
                           mode == Mode::kCreateWork ? NewName::kSyncedByItsUpdate : NewName::kSyncedNow);
}

RandomFile::~RandomFile() { close(); }

// The move leaves the source's host_ null, so its reads and writes then raise error 52.
RandomFile::RandomFile(RandomFile&& other) noexcept
    : host_(std::move(other.host_)), path_(std::move(other.path_)), length_(other.length_),
      whole_(std::move(other.whole_)) {}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
    if (this != &other) {
        // Lets go of this object's earlier share of a HostFile, which closes that descriptor if no
        // one else holds it.
        host_ = std::move(other.host_);
        path_ = std::move(other.path_);
        length_ = other.length_;
        whole_ = std::move(other.whole_);
    }
    return *this;
}

// Gives up only this object's share; the path stays for later error messages, and a second call
// does nothing.
void RandomFile::close() {
    host_.reset();
    whole_.reset();
}

long RandomFile::record_count() const {
    if (!host_) throw RunTimeError(kBadFileNumber, path_);
    const std::size_t size = whole_ ? whole_->size() : static_cast<std::size_t>(host_->size());   // as read whole
    // Rounds up: 300 bytes in records of 128 give (300 + 127) / 128 = 3, the last one partial.
    return static_cast<long>((size + length_ - 1) / length_);
}

std::string RandomFile::read(long record_number) const {
    if (!host_) throw RunTimeError(kBadFileNumber, path_);
    if (record_number < 1) throw RunTimeError(kBadRecordNumber, path_ + " record " + std::to_string(record_number));
    // Records count from 1, so record 3 of length 128 starts at byte 256.
    const std::size_t offset = static_cast<std::size_t>(record_number - 1) * length_;
    if (whole_) {
        // The size test comes first because substr throws when the offset lies beyond the text.
        // With 300 bytes held, record 3 gets 44 bytes and is then padded with 84 NULs.
        std::string bytes = offset < whole_->size() ? whole_->substr(offset, length_) : std::string();
        bytes.resize(length_, '\0');   // past the end: NUL
        return bytes;
    }
    std::string bytes(length_, '\0');
    host_->read_at(static_cast<off_t>(offset), bytes.data(), length_);
    return bytes;   // past the end: the rest stays NUL
}

const std::string& RandomFile::read_whole() {
    if (!host_) throw RunTimeError(kBadFileNumber, path_);
    std::string bytes(static_cast<std::size_t>(host_->size()), '\0');
    // Cut to what was really read, in case the file shrank after its size was asked.
    bytes.resize(host_->read_at(0, bytes.data(), bytes.size()));
    // Stored only once the read has succeeded, so an error leaves any earlier copy in use. The
    // reference returned lasts until that copy is dropped or replaced.
    whole_ = std::move(bytes);
    return *whole_;
}

const std::string& RandomFile::whole_as_read() const {
    // A mistake of the caller rather than a failure of the file, so it is not a RunTimeError and
    // handlers of those do not catch it.
    if (!whole_) throw std::logic_error(path_ + " is not read whole");
    return *whole_;
}

void RandomFile::write_records(long first, const std::string& bytes) {
    if (!host_) throw RunTimeError(kBadFileNumber, path_);
    // A partial record is refused here, where write() would pad it; empty `bytes` pass, as 0
    // divides evenly.
    if (first < 1 || bytes.size() % length_ != 0) {
        throw RunTimeError(kBadRecordNumber, path_ + " record " + std::to_string(first));
    }
    // Dropped before the write, so later reads go to the file even if the write fails part way.
    whole_.reset();
    host_->write_at(static_cast<off_t>(first - 1) * static_cast<off_t>(length_), bytes);
}

void RandomFile::write(long record_number, const std::string& bytes) {
    if (!host_) throw RunTimeError(kBadFileNumber, path_);
    if (record_number < 1) throw RunTimeError(kBadRecordNumber, path_ + " record " + std::to_string(record_number));
    whole_.reset();
    std::string record = bytes;
    // Exactly one record goes out: 130 bytes for a length of 128 lose their last 2, which would
    // otherwise overwrite the start of the next record.
    record.resize(length_, '\0');
    host_->write_at(static_cast<off_t>(record_number - 1) * static_cast<off_t>(length_), record);
}

bool host_file_exists(const std::string& host_path) {
    struct stat st {};
    // A folder or device of that name gives false; a link is judged by what it leads to.
    return ::stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void delete_host_file(const std::string& host_path) {
    if (::unlink(host_path.c_str()) != 0) {
        // A missing file is reported by its bare name, other failures by the full path.
        if (errno == ENOENT) throw RunTimeError(kFileNotFound, dos_style_name(host_path));
        fail(host_path);
    }
}

std::vector<std::string> host_files_starting(const std::string& folder, std::string_view prefix) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // An empty prefix matches every entry, "." and ".." included.
        if (name.starts_with(prefix)) names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir promises no order, so the names are sorted to give the same list each time.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace daybook
