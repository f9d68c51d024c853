// Every random file of a program is opened, read, written and closed here,
// by file number, as the programs' one file-access routine does. The lock
// requests mark the critical sections for a multi-user build; today they
// only leave a trace that tests can read.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/random_file.h"
#include "store/record_bytes.h"

namespace daybook {

struct LockRequest {
    std::string operation;   // "LR", "UR", "LF", "UF"
    int file_number;
    long first;              // records; 0 for whole-file requests
    long last;
};

class FileAccess {
public:
    explicit FileAccess(const Drives& drives) : drives_(drives) {}
    ~FileAccess() = default;

    // "O": a missing file is run-time error 53.
    void open(int file_number, const std::string& dos_name, std::size_t record_length);
    // Creates the file when missing (data set-up only).
    void create(int file_number, const std::string& dos_name, std::size_t record_length);
    Record read(int file_number, long record_number) const;            // "R"
    void write(int file_number, long record_number, const Record& r);  // "W"
    void close(int file_number);                                        // "C"
    void close_all();
    long record_count(int file_number) const;
    // The name the file was opened by, without its drive ("SDBTRANS" for
    // "C:SDBTRANS"), for the run-time errors that name a damaged file.
    std::string file_name(int file_number) const;
    bool is_open(int file_number) const { return files_.count(file_number) != 0; }

    void lock_record(int file_number, long first, long last);           // "LR"
    void lock_record(int file_number, long record) { lock_record(file_number, record, record); }
    void unlock_record(int file_number, long first, long last);         // "UR"
    void unlock_record(int file_number, long record) { unlock_record(file_number, record, record); }
    void lock_file(int file_number);                                    // "LF"
    void unlock_file(int file_number);                                  // "UF"
    const std::vector<LockRequest>& lock_requests() const { return locks_; }

private:
    const RandomFile& file(int file_number) const;
    RandomFile& file(int file_number);
    const Drives& drives_;
    std::map<int, RandomFile> files_;
    std::map<int, std::string> names_;
    std::vector<LockRequest> locks_;
};

}  // namespace daybook
