// The installation's posting tables copied onto a data drive that lacks them.
#include "setup/posting_tables.h"

#include <string>
#include <string_view>

#include "platform/file_tree.h"
#include "platform/folders.h"
#include "platform/random_file.h"

namespace daybook {

namespace {

constexpr std::string_view kPostingTables[] = {"SDBSUMM.TAB", "PDBSUMM.TAB"};
// The copy's name until it is whole.
constexpr std::string_view kCopyingSuffix = ".NEW";

void copy_whole_unless_there(const std::string& from, const std::string& to) {
    const std::string copying = to + std::string(kCopyingSuffix);
    if (host_file_exists(copying)) remove_file(copying);   // left by a copy that was stopped
    write_new_host_file(copying, read_host_file(from), host_file_stamp(from).mode);
    if (!rename_unless_taken(copying, to)) remove_file(copying);   // another set-up placed it meanwhile
    sync_folder(folder_of_path(to));
}

}  // namespace

void place_posting_tables(const Drives& drives, char drive) {
    for (const std::string_view table : kPostingTables) {
        const std::string shipped = drives.host_path(table);   // a bare name: the installation's folder
        const std::string placed = drives.host_path(std::string(1, drive) + ":" + std::string(table));
        if (host_file_exists(placed) || !host_file_exists(shipped)) continue;
        copy_whole_unless_there(shipped, placed);
    }
}

}  // namespace daybook
