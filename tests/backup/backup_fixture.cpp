/*
 * Gives the backup tests predictable books and a way to compare results: keystrokes that post a
 * run of invoices, a folder read into a map so that two folders compare with ==, and a tool run
 * through the shell with its two output streams kept apart. Amounts and references follow from the
 * entry number alone.
 */
#include "tests/backup/backup_fixture.h"

#include <dirent.h>
#include <sys/stat.h>

#include "tests/support/road_company.h"
#include "tests/support/shell_command.h"

namespace daybook::testing {

namespace {

// A folder that cannot be opened adds nothing, so a missing one reads like an empty one; empty
// subfolders leave no trace either.
void read_tree(const std::string& folder, const std::string& prefix, std::map<std::string, std::string>& files) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (prefix.empty() && name == "JOURNALS")) continue;
        const std::string path = folder + "/" + name;
        // lstat does not follow links, so a link to a folder is not descended into.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) read_tree(path, prefix + name + "/", files);
        else files[prefix + name] = read_file(path);
    }
    ::closedir(dir);
}

std::string money_text(int pence) { return std::to_string(pence / 100) + "." + std::to_string(pence % 100 / 10) + std::to_string(pence % 10); }

}  // namespace

std::string entry_reference(int entry) {
    std::string number = std::to_string(entry);
    // The test on the size keeps 5 - size from wrapping round at six digits.
    return "R" + std::string(number.size() < 5 ? 5 - number.size() : 0, '0') + number;
}

double entry_gross(int entry) { return 11.50 * (1 + entry % 5); }

std::string invoice_run_keys(int first, int count, int accounts) {
    std::string keys = "{Enter}";   // the printer warning
    for (int n = first; n < first + count; ++n) {
        // Entry 4 is 57.50 with VAT 7.50; entry 5 is back at 11.50.
        const int step = 1 + n % 5;
        keys += "{Enter}" + std::to_string(1 + n % accounts) + "{Enter}{Enter}" + entry_reference(n) + "{Enter}" +
                money_text(1150 * step) + "{Enter}" + money_text(150 * step) + "{Enter}{Enter}{Enter}{Enter}";
    }
    return keys + "E{Enter}";
}

std::map<std::string, std::string> tree_bytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    read_tree(folder, "", files);
    return files;
}

ToolRun run_tool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& environment) {
    TempFolder errors;
    // The environment goes in unquoted so that the shell reads it as assignments.
    std::string command = environment + " " + built(tool);
    for (const std::string& argument : arguments) command += " " + shell_quote(argument);
    command += " 2>" + shell_quote(errors.file("stderr"));
    const CommandResult result = run_command(command);
    return {result.status, result.out, errors.read("stderr")};
}

}  // namespace daybook::testing
