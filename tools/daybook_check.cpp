// daybook-check [--vat] [FOLDER]: checks the structure of the company whose
// STATUS is in FOLDER (the working folder when none is given), its data
// files found on the drives that STATUS and the DAYBOOK_DRIVE_X settings
// name. Prints one line per problem, naming the file and record, then a
// summary line. Exit status 0 when clean, 1 when any problem was found, 2
// for a wrong command line or a folder holding no readable STATUS.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/drives.h"
#include "platform/file_tree.h"
#include "store/company_check.h"

namespace {

constexpr int kProblemsFound = 1;
constexpr int kUsageError = 2;
constexpr std::string_view kUsage =
    "usage: daybook-check [--vat] [FOLDER]\n"
    "  --vat  also compare the VAT file with the VAT accounts (they agree while\n"
    "         neither the VAT figures nor the daybook summary has been zeroised)\n";

int fail(const std::string& message) {
    std::cerr << "daybook-check: " << message << "\n";
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    daybook::CheckOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--vat") {
            options.compare_vat = true;
        } else if (folder.empty() && !arg.empty() && !arg.starts_with("-")) {
            folder = arg;
        } else {
            std::cerr << kUsage;
            return kUsageError;
        }
    }
    if (folder.empty()) folder = ".";
    if (!daybook::host_folder_exists(folder)) return fail(folder + ": not a folder");

    try {
        const daybook::Drives drives(folder, daybook::drive_folders_from_environment());
        const daybook::CompanyCheck check = daybook::check_company(drives, options);
        std::string out;
        for (const std::string& line : check.lines()) out += line + "\n";
        out += "daybook-check: " + check.summary() + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (std::fflush(stdout) != 0) return kUsageError;
        return check.clean() ? 0 : kProblemsFound;
    } catch (const daybook::CheckUnreadable& unreadable) {
        return fail(unreadable.what());
    }
}
