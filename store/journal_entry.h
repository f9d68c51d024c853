// One update as a journal holds it, and a journal file read back into its
// updates. A journal (store/journal.h) is the entries of its program's
// updates one after another from its start, each written whole and synced
// before anything of the update is written in place:
//
// Entry, little-endian:
//   offset width form   field
//        0     8 text   start      "DBJNL001"
//        8     8 int    number     the update's number (store/journal_folder.h)
//       16    36 text   boot       the machine's start it was written in (platform/machine.h)
//       52     4 int    count      changes that follow
//       56     . bytes  changes    each:
//                                    1  kind: 1 record image, 2 file length, 3 copy of a work file
//                                    1  place, then 2 the name's length and the name (below)
//                                    8  byte offset (1), new length in bytes (2), 0 (3)
//                                    4  the data's length, then the data: the image (1),
//                                       nothing (2), the work file's place, length and name (3)
//        .     8 int    checksum   FNV-1a of every byte of the entry before it
//        .     8 text   end        "DBJEND01"
//        .     1 text   applied    NUL; "A" once the update is wholly in place
//
// Files are named relative to the company, never by a host path, so that a
// company moved, restored elsewhere or reached at another path is completed
// from where it is found, and no journal writes outside it: a place is "."
// for the folder the journal is in, "@" for the working folder, or a drive
// letter; the name is the file's own, never a path.
//
// An entry whose start or end mark, checksum or length is wrong, or whose
// number is not above the one before it, was never complete, and neither is
// anything after it: the journal ends there. The bytes after that are what
// earlier entries left (a journal is written again from its start once a
// checkpoint has made its entries needless).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/host_file.h"

namespace daybook {

struct StagedChange {
    enum class Kind : unsigned char { kImage = 1, kLength = 2, kCopy = 3 };
    Kind kind = Kind::kImage;
    std::shared_ptr<HostFile> file;
    off_t offset = 0;     // kImage: where the image goes; kLength: the new length
    std::string bytes;    // kImage: the image; kCopy: the work file's host path
};

// A file as a journal names it.
struct JournalName {
    static constexpr char kJournalFolder = '.';
    static constexpr char kWorkingFolder = '@';
    char place = kJournalFolder;
    std::string name;
    // The host path it stands for, to a program with these drives that
    // found the journal in `journal_folder` (its data folder); nothing when
    // the name is not a plain file name.
    std::optional<std::string> host_path(const std::string& journal_folder, const Drives& drives) const;
};

struct JournalChange {
    StagedChange::Kind kind;
    JournalName file;
    std::uint64_t offset;
    std::string bytes;   // kImage: the image
    JournalName work;    // kCopy: the work file
};

struct JournalEntry {
    std::uint64_t number = 0;
    std::string boot;
    bool applied = false;
    off_t start = 0;    // where it lies in its journal
    off_t length = 0;   // to its applied byte, included
    std::vector<JournalChange> changes;
    bool copies_work_files() const;
};

// The changes of an update as the entry numbered `number` of a journal of
// the data folder `journal_folder`; files of other folders are named by the
// drive (of `drives`) whose folder they are in. A file in none of the
// company's folders is a logic error: every file of an update is one.
std::string encode_entry(const std::vector<StagedChange>& changes, std::uint64_t number, const std::string& boot,
                         const std::string& journal_folder, const Drives* drives);
// Where the applied byte of an entry of `length` bytes lies, from its start.
inline off_t applied_byte_of(off_t length) { return length - 1; }
inline constexpr char kAppliedMark = 'A';

// The complete entries of a journal's content, from its start.
std::vector<JournalEntry> decode_entries(const std::string& content);
// Whether the content is a journal of the suite's earlier form (one update,
// files named by host path, complete), which this one will not replay.
bool is_earlier_journal(const std::string& content);

}  // namespace daybook
