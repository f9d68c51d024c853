// The JOURNALS folder beside a company's data files. It holds the journals of
// the programs that update the files (JNL.<host>.<pid>, store/journal.h), the
// counter that numbers every update made to the folder's files, and the
// checkpoint mark, which says up to which number the updates are wholly on
// the disk (store/checkpoint.h).
//
// SEQUENCE, 8 bytes, little-endian: the number the next update takes. An
//   update takes it under a lock of those bytes and leaves it one higher;
//   an update that changes files of several folders takes one more than the
//   highest of their counters and leaves each of them past it, so that of
//   two updates that changed one file the later always has the higher
//   number. Synced by every checkpoint before its mark is made.
// MARKS/CKPT.<n>, n as 16 hexadecimal digits, empty: every update numbered
//   below n that changed a file of this folder is in place and synced. The
//   mark is the file's name (made and synced into its folder without a write
//   that a power cut could tear); the highest stands, older ones are
//   removed. The marks have a folder of their own so that the JOURNALS
//   folder's names change only when a program starts or ends, and the look
//   for journals made at every lock can keep its listing until they do.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_file.h"

namespace daybook {

inline constexpr std::string_view kJournalFolderName = "JOURNALS";
inline constexpr std::string_view kJournalPrefix = "JNL.";

class JournalFolder {
public:
    // The JOURNALS folder of a data folder (its path with links resolved),
    // the same object for the whole process.
    static JournalFolder& of(const std::string& data_folder);

    const std::string& data_folder() const { return data_folder_; }
    const std::string& path() const { return path_; }
    // Made when missing, its name synced into the data folder.
    void make();

    struct Listing {
        std::vector<std::string> journals;   // paths of the JNL.* files
        std::uint64_t mark = 0;              // the highest checkpoint mark; 0 when none
        std::vector<std::string> marks;      // paths of every MARKS/CKPT.* file
    };
    Listing list() const;
    // The journals in it for the look made at every lock: listed again only
    // when its names may have changed since (platform/folders.h).
    const std::vector<std::string>& journals();
    // Goes up whenever the folder is found to be another than before (gone,
    // or made again): what this process kept of the old one is dropped.
    unsigned generation() const { return generation_; }

    // The number the next update will take, read under the counter's lock.
    std::uint64_t counter();
    // The counter made at least `number` (after a restart, which may have
    // lost the counter's last writes).
    void raise_counter(std::uint64_t number);
    void sync_counter();
    // Makes `mark` the folder's checkpoint mark (on the disk before this
    // returns) and removes the older marks listed.
    void set_mark(std::uint64_t mark, const std::vector<std::string>& older);

    // Takes one number for an update that changes files of all the folders:
    // one more than the highest counter, each counter left past it.
    static std::uint64_t take_number(std::vector<JournalFolder*> folders);

private:
    explicit JournalFolder(std::string data_folder);
    HostFile& counter_file();
    std::uint64_t read_counter();
    void write_counter(std::uint64_t next);

    std::string data_folder_;
    std::string path_;
    std::shared_ptr<HostFile> counter_;
    pid_t counter_owner_ = 0;
    bool network_share_;
    FolderStamp stamp_;
    bool listed_ = false;
    std::vector<std::string> journals_;
    unsigned generation_ = 0;
};

}  // namespace daybook
