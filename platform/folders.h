// Folders and the names in them: a folder listed, made, or synced (so that
// the names made or removed in it outlast a power cut), a file removed, and a
// file replaced whole by another through a rename. Every change passes the
// fault hook and the trace (platform/file_hooks.h).
#pragma once
#include <string>
#include <vector>

namespace daybook {

std::string folder_of_path(const std::string& path);
std::string file_name_of_path(const std::string& path);
// The path with its links resolved, the same for every name of a file; for a
// file still to be made, its folder's resolved path and its name.
std::string resolved_path(const std::string& path);

// The names in a folder (no "." or ".."), in no order; none when it is missing.
std::vector<std::string> list_folder(const std::string& folder);

// What says whether a folder's names may have changed since it was listed:
// the folder itself (made again, it is another) and the time its names last
// changed. A listing made when that time was well past still stands while
// the stamp is the same; on a network share, where another machine's
// changes reach the stamp late, or when the time is recent (the system
// keeps it to the tick, a few milliseconds), the folder is listed again.
struct FolderStamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0;
    long long changed_ns = 0;     // the folder's last change of names
    bool settled = false;         // listed well after that change, on a local disk
    bool operator==(const FolderStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               changed_ns == other.changed_ns;
    }
};
FolderStamp folder_stamp(const std::string& folder, bool network_share);
// Whether the folder is on a network share (NFS, SMB and the like).
bool on_network_share(const std::string& folder);
// Makes the folder when it is missing, and then syncs the folder it is in;
// true when it was made now.
bool make_folder(const std::string& path);
// Flushes a folder's entries (a file made, renamed or removed in it).
void sync_folder(const std::string& folder);
// Removes a file (error 53 when it is missing). Its folder is not synced.
void remove_file(const std::string& path);
// Gives the file at `from` the name `to` as one step, unless a file of that
// name is there already (then false, and nothing changed). The folder is not
// synced.
bool rename_unless_taken(const std::string& from, const std::string& to);
// Puts the file at `from` in the place of `to` as one step: `from` is synced
// first and the folder after, so that after a power cut `to` is wholly the
// old file or wholly the new one.
void replace_file(const std::string& from, const std::string& to);

}  // namespace daybook
