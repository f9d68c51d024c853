// Mapping of DOS file names to host paths.
#include "platform/drives.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/run_time_error.h"

// Turns DOS file names into host paths, using a working folder and a table of folders by drive
// letter that can be read from the environment. A name is split into drive and parts, and the
// parts are joined again with "/" under the drive's folder.
extern char** environ;

namespace daybook {

// The table's keys must be capital letters, since folder_of looks drives up in capitals.
Drives::Drives(std::string working_folder, std::map<char, std::string> drive_folders)
    : working_(std::move(working_folder)), folders_(std::move(drive_folders)) {}

std::string Drives::folder_of(char drive) const {
    auto it = folders_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(drive))));
    return it == folders_.end() ? working_ : it->second;
}

std::vector<std::string> Drives::all_folders() const {
    std::vector<std::string> folders{working_};
    for (const auto& [drive, folder] : folders_) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    return folders;
}

std::string Drives::host_path(std::string_view dos_name) const {
    std::string folder = working_;
    std::string_view rest = dos_name;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        folder = folder_of(rest[0]);
        rest.remove_prefix(2);
    }
    std::string relative;
    std::string part;
    auto flush_part = [&] {
        if (part == "..") throw RunTimeError(kBadFileName, std::string(dos_name));
        // Empty parts and "." are dropped, so a leading or doubled slash changes nothing:
        // "B:\DATA\\X" gives "DATA/X" under drive B's folder.
        if (!part.empty() && part != ".") {
            if (!relative.empty()) relative += '/';
            relative += part;
        }
        part.clear();
    };
    for (char ch : rest) {
        if (ch == '\\' || ch == '/') flush_part();
        else if (ch == '\0') throw RunTimeError(kBadFileName, std::string(dos_name));
        else part += ch;
    }
    // The loop ends a part only at a slash, so the last one is still waiting here.
    flush_part();
    // A name with no part left, such as "B:" or ".", would otherwise give the folder itself.
    if (relative.empty()) throw RunTimeError(kBadFileName, std::string(dos_name));
    return folder + "/" + relative;
}

std::map<char, std::string> drive_folders_from_environment(char** env) {
    std::map<char, std::string> folders;
    static const char kPrefix[] = "DAYBOOK_DRIVE_";
    for (char** e = env; e && *e; ++e) {
        if (std::strncmp(*e, kPrefix, sizeof kPrefix - 1) != 0) continue;
        const char* rest = *e + sizeof kPrefix - 1;
        // Takes one letter, "=" and a folder that is not empty. Tests run left to right, so none
        // reads past the end of a short setting.
        if (std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == '=' && rest[2])
            folders[static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])))] = rest + 2;
    }
    return folders;
}

std::map<char, std::string> drive_folders_from_environment() { return drive_folders_from_environment(environ); }

}  // namespace daybook
