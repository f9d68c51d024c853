// Fixed-length record files on the host file system.
#include "platform/random_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/run_time_error.h"

namespace daybook {

namespace {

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
    if (length_ == 0) throw RunTimeError(kBadRecordNumber, path_);
    int flags = O_RDWR | O_CLOEXEC;
    if (mode == Mode::kCreate) flags |= O_CREAT;
    fd_ = ::open(path_.c_str(), flags, 0644);
    if (fd_ < 0) {
        if (errno == ENOENT) throw RunTimeError(kFileNotFound, dos_style_name(path_));
        fail(path_);
    }
}

RandomFile::~RandomFile() { close(); }

RandomFile::RandomFile(RandomFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), length_(other.length_) {
    other.fd_ = -1;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        length_ = other.length_;
        other.fd_ = -1;
    }
    return *this;
}

void RandomFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

long RandomFile::record_count() const {
    if (fd_ < 0) throw RunTimeError(kBadFileNumber, path_);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail(path_);
    return static_cast<long>((static_cast<std::size_t>(st.st_size) + length_ - 1) / length_);
}

std::string RandomFile::read(long record_number) const {
    if (fd_ < 0) throw RunTimeError(kBadFileNumber, path_);
    if (record_number < 1) throw RunTimeError(kBadRecordNumber, path_ + " record " + std::to_string(record_number));
    std::string bytes(length_, '\0');
    off_t offset = static_cast<off_t>(record_number - 1) * static_cast<off_t>(length_);
    std::size_t done = 0;
    while (done < length_) {
        ssize_t got = ::pread(fd_, bytes.data() + done, length_ - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(path_);
        }
        if (got == 0) break;   // past the end: the rest stays NUL
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

void RandomFile::write(long record_number, const std::string& bytes) {
    if (fd_ < 0) throw RunTimeError(kBadFileNumber, path_);
    if (record_number < 1) throw RunTimeError(kBadRecordNumber, path_ + " record " + std::to_string(record_number));
    std::string record = bytes;
    record.resize(length_, '\0');
    off_t offset = static_cast<off_t>(record_number - 1) * static_cast<off_t>(length_);
    std::size_t done = 0;
    while (done < length_) {
        ssize_t put = ::pwrite(fd_, record.data() + done, length_ - done, offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            fail(path_);
        }
        done += static_cast<std::size_t>(put);
    }
}

bool host_file_exists(const std::string& host_path) {
    struct stat st {};
    return ::stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void delete_host_file(const std::string& host_path) {
    if (::unlink(host_path.c_str()) != 0) {
        if (errno == ENOENT) throw RunTimeError(kFileNotFound, dos_style_name(host_path));
        fail(host_path);
    }
}

}  // namespace daybook
