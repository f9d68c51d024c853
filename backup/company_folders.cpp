// Finding a company's folders and files.
#include "backup/company_folders.h"

#include <set>

#include "backup/archive_names.h"
#include "platform/file_tree.h"
#include "platform/folders.h"
#include "platform/random_file.h"
#include "store/journal_folder.h"

namespace daybook {

namespace {

// Turns the status line into a list of folders, and the folders into a list of files.
// company_folders starts with the installation and adds a drive only if its resolved path is not
// there yet; company_files then sends one Walk through them all, which gathers each file's host
// path with its name in the archive. Folders are compared by resolved path throughout, not by the
// name they were reached by.
std::string drive_folder_name(char drive) { return std::string("drive-") + drive; }

bool is_drive_letter(char c) { return c >= 'A' && c <= 'Z'; }

class Walk {
public:
    Walk(const std::vector<CompanyFolder>& folders, const std::string& leave_out) {
        // Filled before any walking starts. If drive D's folder lies inside the installation, its
        // files are then listed once, under "drive-D/", and not a second time under the
        // installation. Only sub-folders are tested against the set, so each company folder is
        // still walked from its own top.
        for (const CompanyFolder& folder : folders) not_walked_.insert(resolved_path(folder.host));
        if (!leave_out.empty()) not_walked_.insert(resolved_path(leave_out));
    }

    void folder(const std::string& host, const std::string& archived, bool top) {
        for (const FolderEntry& entry : folder_entries(host)) {
            const std::string path = host + "/" + entry.name;
            const std::string name = archived.empty() ? entry.name : archived + "/" + entry.name;
            switch (entry.kind) {
                case FolderEntry::Kind::kFolder:
                    // Only at the top of a company folder; one of the same name further down is
                    // walked like any other.
                    if (top && entry.name == kJournalFolderName) break;
                    if (not_walked_.count(resolved_path(path))) break;
                    folder(path, name, false);
                    break;
                case FolderEntry::Kind::kFile:
                case FolderEntry::Kind::kOther:
                    if (looks_like_archive(entry.name)) break;
                    if (entry.kind == FolderEntry::Kind::kOther && !host_file_exists(path)) break;
                    files.push_back({name, path});
                    break;
            }
        }
    }

    std::vector<CompanyFile> files;

private:
    std::set<std::string> not_walked_;
};

}  // namespace

std::vector<CompanyFolder> company_folders(const Drives& drives, const std::string& status_line) {
    std::vector<CompanyFolder> folders{{0, drives.working_folder(), ""}};
    std::set<std::string> seen{resolved_path(drives.working_folder())};
    // The data drive (character 1) and the drive every data file path is
    // built on (character 32; "N" is the data drive).
    const char data = status_line.size() > 0 ? status_line[0] : ' ';
    // A line of fewer than 32 characters falls back to the data drive, and an empty one to a
    // blank, which the letter test below passes over.
    const char common = status_line.size() > 31 && status_line[31] != 'N' ? status_line[31] : data;
    for (char drive : {data, common}) {
        if (!is_drive_letter(drive)) continue;
        const std::string host = drives.folder_of(drive);
        // With both characters 'D' the second insert fails, so the drive is listed once. A drive
        // that leads to the installation folder is not listed at all, and its files keep their
        // names without a prefix.
        if (!seen.insert(resolved_path(host)).second) continue;
        folders.push_back({drive, host, drive_folder_name(drive)});
    }
    return folders;
}

std::vector<CompanyFile> company_files(const std::vector<CompanyFolder>& folders, const std::string& leave_out) {
    Walk walk(folders, leave_out);
    for (const CompanyFolder& folder : folders) walk.folder(folder.host, folder.archived, true);
    return walk.files;
}

}  // namespace daybook
