// A random-access file of fixed-length records addressed from record 1.
// Opening never creates a missing file (that is run-time error 53) unless the
// caller asks to create it; a read beyond the end gives a record of NUL bytes,
// which every codec decodes as blanks-free zeros; a write beyond the end
// extends the file, filling any gap with NUL bytes. Every RandomFile of one
// host file shares the process's one descriptor of it (host_file.h).
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"

namespace daybook {

class RandomFile {
public:
    // kCreateWork: a work file, its name synced by the update that copies
    // it (platform/host_file.h NewName).
    enum class Mode { kExisting, kCreate, kCreateWork };
    RandomFile(std::string host_path, std::size_t record_length, Mode mode = Mode::kExisting);
    ~RandomFile();
    RandomFile(const RandomFile&) = delete;
    RandomFile& operator=(const RandomFile&) = delete;
    RandomFile(RandomFile&& other) noexcept;
    RandomFile& operator=(RandomFile&& other) noexcept;

    std::size_t record_length() const { return length_; }
    // Whole records in the file (a trailing partial record counts as one).
    long record_count() const;
    std::string read(long record_number) const;
    // The record is padded with NUL bytes or cut to the record length.
    void write(long record_number, const std::string& bytes);
    // Whole records from `first` on, written in one piece.
    void write_records(long first, const std::string& bytes);

    // Reads come from the whole file as it is now, read in one piece, until
    // the file is written through here, closed, or read_in_place() is
    // called: the file as it stood at that moment. Returns what was read.
    const std::string& read_whole();
    // What read_whole() took, while the reads still come from it.
    const std::string& whole_as_read() const;
    void read_in_place() { whole_.reset(); }
    bool read_whole_held() const { return whole_.has_value(); }
    void close();
    const std::string& path() const { return path_; }
    // The process's shared descriptor of the file (empty once closed).
    const std::shared_ptr<HostFile>& host() const { return host_; }

private:
    std::shared_ptr<HostFile> host_;
    std::string path_;
    std::size_t length_ = 0;
    std::optional<std::string> whole_;
};

// True when a file exists at the host path (a plain file).
bool host_file_exists(const std::string& host_path);
void delete_host_file(const std::string& host_path);
// The names (not paths) of the folder's entries that begin with `prefix`,
// in name order; none when the folder cannot be read.
std::vector<std::string> host_files_starting(const std::string& folder, std::string_view prefix);

}  // namespace daybook
