// Reading and writing the configuration line of the STATUS file.
#include "store/status_file.h"

#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "platform/sequential_file.h"

namespace daybook {

namespace {

// STATUS read as one record of this length: room for any configuration
// line, of which only the first 50 characters are used.
constexpr std::size_t kStatusReadLength = 512;
// The replacement line is written here, synced, and copied over STATUS at
// the commit.
constexpr std::string_view kStatusWorkFile = "STATUS.NEW";

// The first line of the file's bytes: a DOS end-of-file mark ends the text,
// and so do the NUL bytes a read past the end of a short file gives.
std::string first_line(std::string text) {
    const std::size_t end = text.find_first_of(std::string_view("\x1a\0", 2));
    if (end != std::string::npos) text.resize(end);
    if (text.empty()) throw RunTimeError(kInputPastEnd, std::string(kStatusFile));
    return SequentialReader::from_text(std::move(text)).read_line();
}

}  // namespace

std::string pad_status_line(const std::string& line) {
    std::string padded = line.substr(0, kStatusLineLength);
    padded.resize(kStatusLineLength, 'N');
    return padded;
}

std::string read_status_line(const std::string& host_path) {
    // The file is named STATUS whatever its host path looks like.
    if (!host_file_exists(host_path)) throw RunTimeError(kFileNotFound, "STATUS");
    SequentialReader reader(host_path);
    // An empty file is "Input past end" (62), as reading a line of it is in the run time.
    return pad_status_line(reader.read_line());
}

void write_status_line(const std::string& host_path, const std::string& line) {
    SequentialWriter writer(host_path);
    writer.write_line(pad_status_line(line));
    writer.close();
}

std::string read_status_line(const Drives& drives) {
    constexpr int kStatus = 1;
    FileAccess files(drives);
    const StatusFile status(files, drives, kStatus);
    return status.line();
}

StatusFile::StatusFile(FileAccess& files, const Drives& drives, int file_number)
    : files_(files), drives_(drives), file_number_(file_number) {
    files_.open(file_number_, std::string(kStatusFile), kStatusReadLength);
    files_.lock_file(file_number_);
}

StatusFile::~StatusFile() {
    try {
        files_.unlock_file(file_number_);   // held back until the update's commit, inside one
        files_.close(file_number_);
    } catch (...) {
    }
}

std::string StatusFile::line() const {
    if (files_.record_count(file_number_) == 0) throw RunTimeError(kInputPastEnd, std::string(kStatusFile));
    return pad_status_line(first_line(files_.read(file_number_, 1)));
}

void StatusFile::replace(const std::string& line) {
    write_status_line(drives_.host_path(kStatusWorkFile), line);
    files_.replace_from(file_number_, std::string(kStatusWorkFile));
}

}  // namespace daybook
