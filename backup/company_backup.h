// Taking a backup: the company held still for the moments its files are
// read (backup/held_company.h), then, with the terminals free again, one
// archive written into the backup folder as a ".part", synced, renamed to
// its name, read back from the disk and checked against its manifest;
// then, when asked, all but the newest archives of the company removed.
// Used by daybook-backup and by "BACK UP THE BOOKS" on start-up's
// configuration menu.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "backup/held_company.h"
#include "platform/clock.h"
#include "platform/drives.h"

namespace daybook {

struct BackupRequest {
    std::string to_folder;         // the folder the archive goes to
    int keep = 0;                  // above 0: the newest `keep` archives of the company are kept
    LocalTime taken;               // names the archive
    HeldCompany::Waiting waiting;  // told of a file another terminal holds
};

struct BackupResult {
    std::string archive;           // its host path
    std::size_t files = 0;
    std::uint64_t company_bytes = 0;
    std::uint64_t archive_bytes = 0;
    std::vector<std::string> removed;   // older archives --keep removed
};

// Why no backup was made, in words; no archive of it is left behind.
class BackupFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

BackupResult take_backup(const Drives& drives, const BackupRequest& request);

}  // namespace daybook
