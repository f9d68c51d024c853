// Plain files outside the books: sizes, copies, folders made, renames.
#include "platform/plain_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/run_time_error.h"

namespace daybook {

std::uintmax_t host_file_size(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link gives the size of the file it leads to.
    if (::stat(path.c_str(), &info) != 0) throw RunTimeError(error_code_from_errno(errno), path);
    return static_cast<std::uintmax_t>(info.st_size);
}

bool copy_host_file_over(const std::string& from, const std::string& to) {
    std::error_code error;
    // Passing `error` keeps a file-system failure from being thrown; it comes back as false.
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error) && !error;
}

std::error_code make_folder_with_parents(const std::string& path) {
    std::error_code error;
    // The returned bool is ignored because it is also false when the folder exists already; only
    // `error` tells a failure.
    std::filesystem::create_directories(path, error);
    return error;
}

// A rename cannot cross file systems, so both names must be on the same one.
bool rename_file_over(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

void discard_file(const std::string& path) { std::remove(path.c_str()); }

}  // namespace daybook
