// Taking a backup of a whole company.
#include "backup/company_backup.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "backup/archive_check.h"
#include "backup/archive_names.h"
#include "backup/manifest.h"
#include "backup/sha256.h"
#include "backup/tar_gz.h"
#include "platform/file_tree.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "store/company_record.h"
#include "store/company_wide_files.h"
#include "store/file_access.h"
#include "store/status_file.h"
#include "ui/console.h"

namespace daybook {

namespace {

// Works in two stages: copy_company reads the whole company into memory under its locks, and
// everything slower (digests, compression, writing, checking) then runs on that copy. take_backup
// leads the way from the status line to the company's name, the copy, its manifest, a free archive
// name, the part file, the rename and the read-back. Its `written` follows the file on the disk
// through those steps, so that a failure can remove it. Older archives are pruned last, when the
// new one has passed its check, so a backup that fails before then costs none of them.
std::string taken_text(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year, t.date.month, t.date.day, t.hour,
                  t.minute, t.second);
    return text;
}

// The company's name from NAME on the drive every data file is on.
std::string company_name(const Drives& drives, const std::string& status_line) {
    // With 'D' at index 0 and 'N' at index 31 the file is looked for on "D:"; with 'E' at index
    // 31, on "E:".
    const char common = status_line[31] != 'N' ? status_line[31] : status_line[0];
    FileAccess files(drives);
    return trim_right(read_stored_company_details(files, company_file_name(std::string(1, common) + ":")).company_name);
}

// The company's files as read while it is held, each with its manifest line.
struct Copy {
    std::vector<TarMember> files;
    Manifest manifest;
};

Copy copy_company(const Drives& drives, const std::vector<CompanyFolder>& folders, const BackupRequest& request) {
    Copy copy;
    {
        // The inner block sets how long the terminals are kept waiting: `held` lets its locks go
        // at the closing brace, before any digest is computed. Keep slow work out of it.
        const HeldCompany held(drives, folders, request.to_folder, request.waiting);
        for (const CompanyFile& file : held.files()) {
            const FileStamp stamp = held.stamp(file);
            copy.files.push_back({file.archived, held.read(file), stamp.mode, stamp.modified});
        }
    }
    for (const TarMember& file : copy.files) {
        // The manifest gives each file one line, so a line end in a name would break it, and
        // parse_manifest would refuse the archive on the read-back. Testing here, by the same
        // rule, lets the message name the file.
        if (!is_safe_relative_path(file.path)) {
            throw BackupFailed("the file name \"" + file.path + "\" cannot be kept in a backup (it holds a line end)");
        }
        // Size and digest are taken from the bytes copied, not from the stamp, so they describe
        // exactly what goes into the archive.
        copy.manifest.files.push_back({file.path, file.bytes.size(), sha256_hex(file.bytes)});
    }
    for (const CompanyFolder& folder : folders) {
        if (folder.drive != 0) copy.manifest.drives.push_back({folder.drive, folder.archived});
    }
    return copy;
}

// The name for the moment: a sequence number above every one already
// there for it, so a later backup never sorts before an earlier one, even
// once --keep has removed the earlier (a part being written counts too).
std::string free_base_name(const std::string& folder, const std::string& stem, const LocalTime& taken) {
    // For sequence 1 the name has no "-N", so it ends in the bare "YYYYMMDD-HHMMSS" that the loop
    // compares with each stamp.
    const std::string first = archive_base_name(stem, taken, 1);
    int highest = 0;
    for (const FolderEntry& entry : folder_entries(folder)) {
        std::string name = entry.name;
        if (name.ends_with(kPartExtension)) name.resize(name.size() - kPartExtension.size());
        const std::optional<ArchiveStamp> stamp = archive_stamp(stem, name);
        // With archives numbered 1 and 3 there for this second, `highest` is 3 and the new one
        // gets "-4"; the gap at 2 is not filled. With none there it stays 0 and the name is the
        // plain one.
        if (stamp && first.ends_with(stamp->taken)) highest = std::max(highest, stamp->sequence);
    }
    return archive_base_name(stem, taken, highest + 1);
}

// Called while another error is being reported, so an error of its own is swallowed rather than
// put in that one's place. An empty path means nothing was written yet.
void remove_quietly(const std::string& path) {
    try {
        if (!path.empty() && host_file_exists(path)) delete_host_file(path);
    } catch (...) {
    }
}

}  // namespace

BackupResult take_backup(const Drives& drives, const BackupRequest& request) {
    if (request.to_folder.empty()) throw BackupFailed("no folder to put the backup in");
    if (!host_folder_exists(request.to_folder)) throw BackupFailed(request.to_folder + ": there is no such folder");
    if (!host_file_exists(drives.host_path(kStatusFile))) {
        throw BackupFailed(drives.working_folder() + " holds no company (it has no STATUS)");
    }
    BackupResult result;
    // Declared outside the try because the pruning after it needs the stem too.
    std::string stem;
    // What of this backup is on the disk, to be removed should it fail.
    std::string written;
    try {
        const std::string status_line = read_status_line(drives);
        const std::string company = company_name(drives, status_line);
        Copy copy = copy_company(drives, company_folders(drives, status_line), request);
        copy.manifest.suite = std::string(kVersionLabel);
        copy.manifest.company = company;
        copy.manifest.taken = taken_text(request.taken);
        result.files = copy.files.size();
        for (const TarMember& file : copy.files) result.company_bytes += file.bytes.size();

        stem = archive_stem(company);
        const std::string base = free_base_name(request.to_folder, stem, request.taken);
        const std::string archive = request.to_folder + "/" + base + std::string(kArchiveExtension);
        const std::string part = archive + std::string(kPartExtension);
        // Kept apart from `copy` to be compared with what is read back. The next line moves the
        // files out of `copy`, which is why they are counted and totalled above.
        const Manifest manifest = copy.manifest;
        const std::string bytes = write_tar_gz(archive_members(base, encode_manifest(manifest), std::move(copy.files)));
        result.archive_bytes = bytes.size();
        write_new_host_file(part, bytes, 0644);
        written = part;
        rename_host_file(part, archive);
        // From here a failure must remove the file under its final name, as the part no longer
        // exists.
        written = archive;

        // Read back from the disk, not from what the system still holds of it.
        forget_cached_pages(archive);
        const CheckedArchive checked = check_archive(read_host_file(archive));
        // check_archive is given only the archive's bytes; this comparison ties them to the backup
        // just taken.
        if (!(checked.manifest == manifest)) throw ArchiveRefused("its manifest is not the one written");
        result.archive = archive;
    } catch (const ArchiveRefused& refused) {
        remove_quietly(written);
        throw BackupFailed(std::string("the archive read back is not the one written, and is removed: ") + refused.what());
    } catch (const RunTimeError& error) {
        remove_quietly(written);
        throw BackupFailed(error.subject() + ": " + error_text(error.code()));
    } catch (const BackupFailed&) {
        // Already worded for the user, so passed on unchanged. This handler has to stand before
        // the one for std::exception, which would catch a BackupFailed as well.
        remove_quietly(written);
        throw;
    } catch (const std::exception& other) {
        remove_quietly(written);
        throw BackupFailed(other.what());
    }
    // Outside the try above, so trouble with an old archive does not remove the new one. A `keep`
    // of 0 or less removes nothing.
    if (request.keep > 0) {
        try {
            result.removed = keep_newest_archives(request.to_folder, stem, request.keep);
        } catch (const RunTimeError& error) {
            throw BackupFailed(result.archive + " is made, but the older backups could not all be removed: " +
                               error.subject() + ": " + error_text(error.code()));
        }
    }
    return result;
}

}  // namespace daybook
