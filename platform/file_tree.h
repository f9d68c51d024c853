// A company's tree of folders and the whole files in it, for the backup and
// the restore: what a folder holds and of what kind, removing an empty
// folder, a whole file read or written at once (written new, synced),
// renaming without replacing, and the times and permissions a file keeps.
// A failure is the run-time error of its errno, naming the path.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace daybook {

struct FolderEntry {
    enum class Kind { kFile, kFolder, kOther };   // kOther: a link, a device, a socket ...
    std::string name;
    Kind kind = Kind::kOther;
};

// What the folder holds, by name, without "." and ".."; links are not
// followed (a link is kOther). A run-time error when it is not a folder.
std::vector<FolderEntry> folder_entries(const std::string& folder);
bool host_folder_exists(const std::string& path);
// Removes an empty folder.
void remove_host_folder(const std::string& path);

// The whole file. Error 53 when it is missing.
std::string read_host_file(const std::string& path);
// A new file holding the bytes, with the permissions `mode` (less the
// process's umask), synced before this returns; a run-time error when a
// file of that name is there already. A file that could not be written
// whole is removed again.
void write_new_host_file(const std::string& path, std::string_view bytes, mode_t mode);
// Gives the file a new name (replacing none: a run-time error when `to` is there),
// and syncs the folder that holds both.
void rename_host_file(const std::string& from, const std::string& to);
// Drops the file's pages from the system's cache, so that the next read of
// it comes from the disk.
void forget_cached_pages(const std::string& path);

struct FileStamp {
    std::int64_t size = 0;
    mode_t mode = 0644;          // the permission bits
    std::int64_t modified = 0;   // seconds since 1970
};
FileStamp host_file_stamp(const std::string& path);
void set_host_file_modified(const std::string& path, std::int64_t modified);

}  // namespace daybook
