#include "store/file_access.h"

#include "platform/run_time_error.h"

namespace daybook {

namespace {
std::string name_without_drive(const std::string& dos_name) {
    return dos_name.size() >= 2 && dos_name[1] == ':' ? dos_name.substr(2) : dos_name;
}
}  // namespace

void FileAccess::open(int file_number, const std::string& dos_name, std::size_t record_length) {
    if (files_.count(file_number)) throw RunTimeError(kFileAlreadyOpen, "file " + std::to_string(file_number) + " already open");
    files_.emplace(file_number, RandomFile(drives_.host_path(dos_name), record_length));
    names_[file_number] = name_without_drive(dos_name);
}

void FileAccess::create(int file_number, const std::string& dos_name, std::size_t record_length) {
    if (files_.count(file_number)) throw RunTimeError(kFileAlreadyOpen, "file " + std::to_string(file_number) + " already open");
    files_.emplace(file_number, RandomFile(drives_.host_path(dos_name), record_length, RandomFile::Mode::kCreate));
    names_[file_number] = name_without_drive(dos_name);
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

void FileAccess::close(int file_number) {
    files_.erase(file_number);
    names_.erase(file_number);
}
void FileAccess::close_all() {
    files_.clear();
    names_.clear();
}
long FileAccess::record_count(int file_number) const { return file(file_number).record_count(); }
std::string FileAccess::file_name(int file_number) const {
    file(file_number);   // error 52 when the number is not open
    return names_.at(file_number);
}

void FileAccess::lock_record(int file_number, long first, long last) {
    locks_.push_back({"LR", file_number, first, last});
}
void FileAccess::unlock_record(int file_number, long first, long last) {
    locks_.push_back({"UR", file_number, first, last});
}
void FileAccess::lock_file(int file_number) { locks_.push_back({"LF", file_number, 0, 0}); }
void FileAccess::unlock_file(int file_number) { locks_.push_back({"UF", file_number, 0, 0}); }

}  // namespace daybook
