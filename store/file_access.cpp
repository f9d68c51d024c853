#include "store/file_access.h"

#include "platform/run_time_error.h"

namespace daybook {

void FileAccess::open(int file_number, const std::string& dos_name, std::size_t record_length) {
    if (files_.count(file_number)) throw RunTimeError(kFileAlreadyOpen, "file " + std::to_string(file_number) + " already open");
    files_.emplace(file_number, RandomFile(drives_.host_path(dos_name), record_length));
}

void FileAccess::create(int file_number, const std::string& dos_name, std::size_t record_length) {
    if (files_.count(file_number)) throw RunTimeError(kFileAlreadyOpen, "file " + std::to_string(file_number) + " already open");
    files_.emplace(file_number, RandomFile(drives_.host_path(dos_name), record_length, RandomFile::Mode::kCreate));
}

const RandomFile& FileAccess::file(int file_number) const {
    auto it = files_.find(file_number);
    if (it == files_.end()) throw RunTimeError(kBadFileNumber, "file " + std::to_string(file_number));
    return it->second;
}

RandomFile& FileAccess::file(int file_number) {
    auto it = files_.find(file_number);
    if (it == files_.end()) throw RunTimeError(kBadFileNumber, "file " + std::to_string(file_number));
    return it->second;
}

Record FileAccess::read(int file_number, long record_number) const { return file(file_number).read(record_number); }

void FileAccess::write(int file_number, long record_number, const Record& r) {
    file(file_number).write(record_number, r);
}

void FileAccess::close(int file_number) { files_.erase(file_number); }
void FileAccess::close_all() { files_.clear(); }
long FileAccess::record_count(int file_number) const { return file(file_number).record_count(); }

void FileAccess::lock_record(int file_number, long first, long last) {
    locks_.push_back({"LR", file_number, first, last});
}
void FileAccess::unlock_record(int file_number, long first, long last) {
    locks_.push_back({"UR", file_number, first, last});
}
void FileAccess::lock_file(int file_number) { locks_.push_back({"LF", file_number, 0, 0}); }
void FileAccess::unlock_file(int file_number) { locks_.push_back({"UF", file_number, 0, 0}); }

}  // namespace daybook
