// Restoring a backup into a new or empty folder: the archive checked whole
// against its manifest before any file is placed (backup/archive_check.h),
// then every file written and synced, each drive's files in their own
// folder under the new one ("drive-D"). Refused, with nothing written, for
// a folder that holds anything, and for a damaged, cut or incomplete
// archive; should a file fail to be written, everything placed is removed
// again. What the restored company then needs (its open runs completed,
// its books checked) is the caller's: daybook-restore.
#pragma once
#include <map>
#include <stdexcept>
#include <string>

#include "backup/manifest.h"
#include "platform/drives.h"

namespace daybook {

// Why nothing was restored, in words.
class RestoreRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RestoreResult {
    Manifest manifest;
    std::map<char, std::string> drive_folders;   // each drive letter with its own folder: its host path
};

RestoreResult restore_backup(const std::string& archive_path, const std::string& folder);

// The drives of the restored company: its folder, and each drive that had
// a folder of its own at that folder under the new one. Never the
// DAYBOOK_DRIVE_X settings, which name the original company's folders.
Drives restored_drives(const std::string& folder, const RestoreResult& restored);

}  // namespace daybook
