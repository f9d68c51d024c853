// daybook-config [FOLDER] [NAME=VALUE...]: the installation settings of the
// company whose STATUS is in FOLDER (the working folder when none is
// given), its data files on the drives that STATUS and the DAYBOOK_DRIVE_X
// settings name.
//   With no change: every setting, one "NAME=VALUE  meaning" line each.
//   With changes: all of them are made, in one all-or-nothing update, or
//   none (a bad name or value, or a change refused while the books do not
//   allow it, prints what the setting accepts or why, and changes no byte).
// Exit status 0 when done, 1 when a change was refused, 2 for a wrong
// command line or a folder whose STATUS or VAT file cannot be read.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "platform/file_tree.h"
#include "platform/run_time_error.h"
#include "setup/settings_update.h"

namespace {

constexpr int kRefused = 1;
constexpr int kUsageError = 2;
constexpr std::string_view kUsage =
    "usage: daybook-config [FOLDER] [NAME=VALUE...]\n"
    "  with no NAME=VALUE, lists every setting as NAME=VALUE and its meaning;\n"
    "  with them, makes all the changes or none\n";

int fail(const std::string& message, int status) {
    std::cerr << "daybook-config: " << message << "\n";
    return status;
}

std::string listing(const daybook::InstallationValues& values) {
    std::vector<std::pair<std::string, std::string_view>> lines;
    std::size_t width = 0;
    for (const daybook::Setting& setting : daybook::installation_settings()) {
        lines.emplace_back(std::string(setting.name) + "=" + daybook::setting_value(setting, values), setting.meaning);
        width = std::max(width, lines.back().first.size());
    }
    std::string out;
    for (const auto& [assignment, meaning] : lines)
        out += assignment + std::string(width + 2 - assignment.size(), ' ') + std::string(meaning) + "\n";
    return out;
}

// One line for each setting the change moved: "stock: off -> on".
std::string changed_lines(const daybook::SettingsOutcome& outcome) {
    std::string out;
    for (const daybook::Setting& setting : daybook::installation_settings()) {
        if (!daybook::setting_differs(setting, outcome.before, outcome.values)) continue;
        out += std::string(setting.name) + ": " + daybook::setting_value(setting, outcome.before) + " -> " +
               daybook::setting_value(setting, outcome.values) + "\n";
    }
    return out.empty() ? "daybook-config: nothing to change\n" : out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::vector<daybook::SettingChange> changes;
    std::vector<std::string> errors;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.find('=') != std::string_view::npos) {
            daybook::ParsedChange parsed = daybook::parse_setting_change(arg);
            if (parsed.change) changes.push_back(*parsed.change);
            else errors.push_back(parsed.error);
        } else if (i == 1 && !arg.empty() && !arg.starts_with("-")) {
            folder = arg;
        } else {
            std::cerr << kUsage;
            return kUsageError;
        }
    }
    if (!errors.empty()) {
        for (const std::string& error : errors) std::cerr << "daybook-config: " << error << "\n";
        return fail("nothing was changed", kRefused);
    }
    if (folder.empty()) folder = ".";
    if (!daybook::host_folder_exists(folder)) return fail(folder + ": not a folder", kUsageError);

    try {
        const daybook::Drives drives(folder, daybook::drive_folders_from_environment());
        std::string out;
        if (changes.empty()) {
            out = listing(daybook::read_installation_values(drives));
        } else {
            const daybook::SettingsOutcome outcome = daybook::change_installation_settings(drives, changes);
            if (!outcome.written()) {
                for (const std::string& refusal : outcome.refusals) std::cerr << "daybook-config: " << refusal << "\n";
                return fail("nothing was changed", kRefused);
            }
            out = changed_lines(outcome);
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : kUsageError;
    } catch (const daybook::RunTimeError& e) {
        return fail(folder + ": " + e.subject() + ": " + daybook::error_text(e.code()), kUsageError);
    }
}
