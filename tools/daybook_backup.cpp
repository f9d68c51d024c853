// daybook-backup [--to DIR] [--keep N] [FOLDER]: one archive of the whole
// company whose STATUS is in FOLDER (the working folder when none is
// given), its data files on the drives that STATUS and the DAYBOOK_DRIVE_X
// settings name, written into DIR (the backup-folder setting when --to is
// not given), read back and checked against its manifest. With --keep N,
// all but the newest N archives of the company in DIR are then removed.
// Prints the archive's path. Exit status 0 when the archive was written,
// synced and read back whole; 1 when no backup was made (why on standard
// error); 2 for a wrong command line or a folder that holds no company.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "backup/company_backup.h"
#include "platform/drives.h"
#include "platform/file_tree.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "store/status_file.h"
#include "store/suite_settings.h"

namespace {

constexpr int kNotMade = 1;
constexpr int kUsageError = 2;
constexpr std::string_view kUsage =
    "usage: daybook-backup [--to DIR] [--keep N] [FOLDER]\n"
    "  --to DIR   the folder the archive goes to (the backup-folder setting when not given)\n"
    "  --keep N   then remove all but the newest N backups of the company in DIR\n";

int fail(const std::string& message, int status) {
    std::cerr << "daybook-backup: " << message << "\n";
    return status;
}

bool whole_number(std::string_view text, int& number) {
    if (text.empty() || text.size() > 6) return false;
    number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

std::string in_kilobytes(std::uint64_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    daybook::BackupRequest request;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--to" && i + 1 < argc) {
            request.to_folder = argv[++i];
        } else if (arg == "--keep" && i + 1 < argc) {
            if (!whole_number(argv[++i], request.keep) || request.keep < 1) {
                return fail("--keep needs a number of backups from 1\n" + std::string(kUsage), kUsageError);
            }
        } else if (folder.empty() && !arg.empty() && !arg.starts_with("-")) {
            folder = arg;
        } else {
            std::cerr << kUsage;
            return kUsageError;
        }
    }
    if (folder.empty()) folder = ".";
    if (!daybook::host_folder_exists(folder)) return fail(folder + ": not a folder", kUsageError);

    try {
        const daybook::Drives drives(folder, daybook::drive_folders_from_environment());
        if (!daybook::host_file_exists(drives.host_path(daybook::kStatusFile))) {
            return fail(folder + " holds no company (it has no STATUS)", kUsageError);
        }
        if (request.to_folder.empty()) request.to_folder = daybook::read_suite_settings(drives).backup_folder;
        if (request.to_folder.empty()) {
            return fail("no folder to back up to: give --to DIR, or set one once with daybook-config " + folder +
                            " backup-folder=DIR",
                        kUsageError);
        }
        request.taken = daybook::local_time_now();
        request.waiting = [](const std::string& file) {
            std::cerr << "daybook-backup: waiting for " << file << ", in use at another terminal\n";
        };
        const daybook::BackupResult result = daybook::take_backup(drives, request);
        std::cerr << "daybook-backup: " << result.files << " files, " << in_kilobytes(result.company_bytes)
                  << ", in an archive of " << in_kilobytes(result.archive_bytes) << ", read back and checked\n";
        for (const std::string& removed : result.removed) std::cerr << "daybook-backup: removed " << removed << "\n";
        std::cout << result.archive << "\n";
        return std::cout.flush() ? 0 : kNotMade;
    } catch (const daybook::BackupFailed& failed) {
        return fail(std::string(failed.what()) + "; no backup was made", kNotMade);
    } catch (const daybook::RunTimeError& e) {
        return fail(folder + ": " + e.subject() + ": " + daybook::error_text(e.code()), kUsageError);
    } catch (const std::exception& e) {
        return fail(std::string(e.what()) + "; no backup was made", kNotMade);
    }
}
