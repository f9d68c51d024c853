// Every random file of a program is opened, read, written and closed here,
// by file number, as the programs' one file-access routine does. The lock
// requests take effect: each is a POSIX record lock of the records' bytes
// (record n is bytes (n-1) x length to n x length - 1) or of the whole file,
// waited for when another terminal holds it, so several terminals can share
// one company folder. Writes made inside an Update (store/update.h) are
// staged and committed together; opening a file and
// taking a lock first complete or discard any update a stopped program left
// half done (store/checkpoint.h).
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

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

// Told of every lock request as it is made; tests install one to see the
// requests of a run. A real run has none and keeps nothing.
class LockObserver {
public:
    virtual ~LockObserver() = default;
    virtual void requested(const LockRequest& request) = 0;
};

struct UpdateState;

class FileAccess {
public:
    explicit FileAccess(const Drives& drives);
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

    // "O": a missing file is run-time error 53.
    void open(int file_number, const std::string& dos_name, std::size_t record_length);
    // Creates the file when missing (data set-up only).
    void create(int file_number, const std::string& dos_name, std::size_t record_length);
    // Creates a work file when missing, to be filled and then copied over a
    // data file by replace_from: its name reaches the disk with its content
    // at that update's commit.
    void create_work_file(int file_number, const std::string& dos_name, std::size_t record_length);
    Record read(int file_number, long record_number) const;            // "R"
    void write(int file_number, long record_number, const Record& r);  // "W"
    void close(int file_number);                                        // "C"
    void close_all();
    long record_count(int file_number) const;
    // The name the file was opened by, without its drive ("SDBTRANS" for
    // "C:SDBTRANS"), for the run-time errors that name a damaged file.
    std::string file_name(int file_number) const;
    bool is_open(int file_number) const { return files_.count(file_number) != 0; }
    std::size_t record_length(int file_number) const { return file(file_number).record_length(); }

    // Record n as it stands, which must lie wholly inside the file: a file
    // that ends before it is damage, RunTimeError(kCorruptChain,
    // "<file> record <n>"), never read as blanks and written back.
    Record read_existing(int file_number, long record_number) const;

    void lock_record(int file_number, long first, long last);           // "LR"
    void lock_record(int file_number, long record) { lock_record(file_number, record, record); }
    void unlock_record(int file_number, long first, long last);         // "UR"
    void unlock_record(int file_number, long record) { unlock_record(file_number, record, record); }
    // The whole file, as month-end and the zeroises take it: every record
    // lock of other terminals must be let go first, and none is had while
    // this is held.
    void lock_file(int file_number);                                    // "LF"
    void unlock_file(int file_number);                                  // "UF"
    // The whole file if no other terminal holds any of it, without waiting;
    // false when one does. Not one of the programs' lock requests: for
    // files of the suite's own that are held by their owner while it lives.
    bool try_lock_file(int file_number);
    // A record of one of the suite's own files (the entries file) locked and
    // let go as lock_record and unlock_record do, but not one of the
    // programs' lock requests: no observer is told of them.
    void hold_record(int file_number, long record);
    void let_go_record(int file_number, long record);
    // The same hold, by a program that reads nothing of the file under it
    // (it only waits while another holds the record): no journal is
    // recovered for it.
    void hold_record_unread(int file_number, long record);
    // Record n as the file holds it, whatever this update has staged for it.
    Record read_committed(int file_number, long record_number) const { return file(file_number).read(record_number); }
    // False once the open file has been removed from its folder.
    bool is_linked(int file_number) const { return file(file_number).host()->linked(); }
    void set_observer(LockObserver* observer) { observer_ = observer; }

    // Inside an update only: the file becomes `records` records long (cut
    // or extended with NUL bytes) at the commit.
    void set_record_count(int file_number, long records);
    // Inside an update only: at the commit the file's content becomes that
    // of the work file (written and complete), which is then removed. The
    // commit syncs the work file, and then its folder once for all the
    // update's work files, before its journal names them. The data file
    // keeps its name, descriptor and locks.
    void replace_from(int file_number, const std::string& work_dos_name);
    bool in_update() const { return update_ != nullptr; }
    const Drives& drives() const { return drives_; }

    // Large pieces, for the programs that read or rewrite whole files.
    // Reads of the file come from one read of all of it, taken now, until
    // read_in_place() or the file is closed: a program that only reads
    // (the reports, statements, validation) or holds the whole file locked
    // (month-end) sees it as it stood then, without a read per record. A
    // file read whole is never written inside an update (a logic error):
    // its image would no longer be the file. Returns what was read.
    const std::string& read_whole(int file_number) { return file(file_number).read_whole(); }
    // What read_whole() took, while the reads still come from it (a logic
    // error otherwise): the file as it stood then, without reading it again.
    const std::string& whole_as_read(int file_number) const { return file(file_number).whole_as_read(); }
    void read_in_place(int file_number) { file(file_number).read_in_place(); }
    // Record n's bytes inside what read_whole() took, without a copy: what
    // read() gives while the file is held whole. Empty when it is not held
    // whole or the record lies past the end of the image (read() it then).
    std::string_view held_record(int file_number, long record_number) const;
    // Outside an update: whole records from `first` on in one write (a work
    // file being filled).
    void write_records(int file_number, long first, const std::string& bytes);

private:
    friend class Update;
    const RandomFile& file(int file_number) const;
    RandomFile& file(int file_number);
    void notify(const std::string& operation, int file_number, long first, long last);
    void take_lock(int file_number, off_t start, off_t length);
    void give_up_lock(int file_number, off_t start, off_t length);
    void recover();
    UpdateState& staging(const char* what);

    const Drives& drives_;
    std::map<int, RandomFile> files_;
    std::map<int, std::string> names_;
    LockObserver* observer_ = nullptr;
    std::unique_ptr<UpdateState> update_;
};

}  // namespace daybook
