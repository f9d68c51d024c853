// Files that are not the books: the printed PDF documents, the copies
// month-end leaves on the data drive, and what the tools ask of a path. None
// of these is a change an update makes, so none passes the fault hook or the
// trace (platform/file_hooks.h); the books' own files go through HostFile,
// platform/folders.h and platform/file_tree.h.
#pragma once
#include <cstdint>
#include <string>
#include <system_error>

namespace daybook {

// The size in bytes of the file at `path`; a run-time error when it cannot
// be asked (53 when it is missing).
std::uintmax_t host_file_size(const std::string& path);
// Copies the file at `from` over `to` (made or replaced); false when it
// could not, and `to` may then be missing or partly written.
bool copy_host_file_over(const std::string& from, const std::string& to);
// Makes the folder and any folder above it that is missing; the system's
// error when one could not be made.
std::error_code make_folder_with_parents(const std::string& path);
// Gives the finished file at `from` the name `to`, replacing what is there;
// false when it could not (and nothing was renamed).
bool rename_file_over(const std::string& from, const std::string& to);
// Removes the file if it is there; a failure is ignored (for a partial file
// that a failed write leaves behind).
void discard_file(const std::string& path);

}  // namespace daybook
