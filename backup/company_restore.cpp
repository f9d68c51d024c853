// Placing a checked archive's files in a new folder.
#include "backup/company_restore.h"

#include <vector>

#include "backup/archive_check.h"
#include "platform/file_tree.h"
#include "platform/folders.h"
#include "platform/host_file.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

// Does everything that can refuse a restore without writing first: the target folder is looked at,
// the archive read and then checked whole in memory. Only then does restore_backup make folders
// and files, noting each in a Placed, whose destructor takes them away again unless keep() was
// called. The drive folders it collects on the way are what restored_drives builds the new
// company's drives from.
void remove_quietly_folder(const std::string& path) {
    try {
        remove_host_folder(path);
    } catch (...) {
    }
}

// What a restore has made so far, removed again should it not finish.
class Placed {
public:
    explicit Placed(std::string root) : root_(std::move(root)) {}
    ~Placed() {
        if (kept_) return;
        // Files go first and then the folders, last made first, so "PDF/OLD" goes before "PDF".
        // Each error is swallowed so the rest are still tried, and because an exception leaving a
        // destructor would end the program.
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
            try {
                delete_host_file(*it);
            } catch (...) {
            }
        }
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) remove_quietly_folder(*it);
    }
    void folder(const std::string& path) {
        // Only a folder that make_folder answers true for is noted, and so only such a folder is
        // removed later.
        if (make_folder(path)) folders_.push_back(path);
    }
    // The sub-folders of a file's path below the root, made as needed.
    void folders_for(const std::string& relative) {
        // For "drive-D/PDF/a.pdf" this makes "drive-D" and then "drive-D/PDF"; what follows the
        // last slash is the file itself and is left alone.
        for (std::size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
            const std::string path = root_ + "/" + relative.substr(0, slash);
            if (!host_folder_exists(path)) folder(path);
        }
    }
    void file(const std::string& path) { files_.push_back(path); }
    const std::vector<std::string>& folders() const { return folders_; }
    void keep() { kept_ = true; }

private:
    std::string root_;
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
    bool kept_ = false;
};

}  // namespace

RestoreResult restore_backup(const std::string& archive_path, const std::string& folder_as_given) {
    std::string folder = folder_as_given;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Settled before anything is made, since it decides later whether the folder itself is
    // created, removed after a failure, and its parent synced. An empty folder that was already
    // there stays.
    const bool made_here = !host_folder_exists(folder);
    if (!made_here && !folder_entries(folder).empty()) {
        throw RestoreRefused(folder + " is not empty: a backup is restored only into a new or empty folder");
    }
    if (made_here && !host_folder_exists(folder_of_path(folder))) {
        throw RestoreRefused(folder + ": its parent folder is not there");
    }
    std::string bytes;
    try {
        bytes = read_host_file(archive_path);
    } catch (const RunTimeError& error) {
        throw RestoreRefused(archive_path + ": " + error_text(error.code()));
    }
    CheckedArchive checked;
    try {
        checked = check_archive(bytes);
    } catch (const ArchiveRefused& refused) {
        throw RestoreRefused(archive_path + ": " + refused.what() + "; nothing is restored");
    }

    RestoreResult result;
    result.manifest = checked.manifest;
    Placed placed(folder);
    try {
        if (made_here) placed.folder(folder);
        for (const ManifestDrive& drive : checked.manifest.drives) {
            // Entered for every drive in the manifest, even one without files, so that each drive
            // letter has a folder in the restored company.
            result.drive_folders[drive.letter] = folder + "/" + drive.folder;
            if (!host_folder_exists(result.drive_folders[drive.letter])) placed.folder(result.drive_folders[drive.letter]);
        }
        for (const TarMember& file : checked.files) {
            placed.folders_for(file.path);
            const std::string path = folder + "/" + file.path;
            write_new_host_file(path, file.bytes, file.mode);
            placed.file(path);
            // Set after the write, which would otherwise leave the time of the restore on the
            // file.
            set_host_file_modified(path, file.modified);
        }
        // Every name placed outlasts a power cut: each folder made, and the one it is in.
        sync_folder(folder);
        for (const std::string& made : placed.folders()) sync_folder(made);
        if (made_here) sync_folder(folder_of_path(folder));
    } catch (const RunTimeError& error) {
        // `placed` was declared outside the try, so its destructor clears up as this exception
        // leaves the function.
        throw RestoreRefused(error.subject() + ": " + error_text(error.code()) + "; nothing is left of the restore");
    }
    // Comes after the last sync: an error in any step before it still undoes the whole restore.
    placed.keep();
    return result;
}

Drives restored_drives(const std::string& folder, const RestoreResult& restored) {
    return Drives(folder, restored.drive_folders);
}

}  // namespace daybook
