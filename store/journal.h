// The redo journal of an update (see store/update.h) and the recovery of
// journals left by programs that stopped in the middle of a commit. A
// process keeps one journal per data folder, JOURNALS/JNL.<host>.<pid> in
// it, from its first update to its end.
//
// Journal file, little-endian:
//   8 bytes  "DBJNL001"
//   4        number of changes
//   each change:
//     1      kind: 1 record image, 2 file length, 3 copy of a work file
//     2      length of the target path, then the path (links resolved)
//     8      byte offset (1), new length in bytes (2), 0 (3)
//     4      length of the data, then the data: the image (1), nothing (2),
//            the work file's path (3)
//   8        FNV-1a checksum of every byte before it
//   8 bytes  "DBJEND01"
// A journal that is empty, shorter than its counts say, or whose checksum
// or end mark is wrong was never complete: nothing of it was written in
// place, and it is discarded. A spent journal has its start and end marks
// wiped.
// Bytes after the end mark (left by a longer earlier journal) are ignored.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host_file.h"

namespace daybook {

struct StagedChange {
    enum class Kind : unsigned char { kImage = 1, kLength = 2, kCopy = 3 };
    Kind kind = Kind::kImage;
    std::shared_ptr<HostFile> file;
    off_t offset = 0;     // kImage: where the image goes; kLength: the new length
    std::string bytes;    // kImage: the image; kCopy: the work file's path
};

std::string encode_journal(const std::vector<StagedChange>& changes);

// This process's journal in a folder, created on first use.
class ProcessJournal {
public:
    static ProcessJournal& in_folder(const std::string& folder);
    ~ProcessJournal();
    // Holds the commit lock (byte 1) and writes and syncs the journal.
    void begin(const std::string& content);
    // Marks the journal spent, syncs it and lets the commit lock go.
    void end();
    // Lets the commit lock go, leaving the journal as it is. The files of
    // the update stay open, and so keep this process's record locks, for as
    // long as the journal is this process's: were they closed, another
    // terminal could take the records, find the journal's owner alive and
    // leave it, and post over them, to have the journal replayed over its
    // postings once this process ends.
    void abandon(std::vector<std::shared_ptr<HostFile>> locked_files);
    const std::string& path() const { return path_; }
    // Whether the journal is the file `other` describes.
    bool is_file(const struct stat& other) const;

private:
    bool holds_update() const;
    void write_at_start(const std::string& bytes);   // and synced
    void write_at(off_t at, const std::string& bytes);
    ProcessJournal(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_;
    off_t length_ = 0;   // of the journal written last
    std::vector<std::shared_ptr<HostFile>> kept_;
};

// Applies a complete journal's changes in place and syncs the files.
void apply_changes(const std::vector<StagedChange>& changes);

// Replays or discards every journal in the folders' JOURNALS left by a program that
// is no longer running. Never asks a question; a failure to replay is the
// run-time error of the failing file.
void recover_journals(const std::vector<std::string>& folders);

}  // namespace daybook
