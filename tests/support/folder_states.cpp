#include "tests/support/folder_states.h"

#include <dirent.h>

namespace daybook::testing {

bool is_run_file(const std::string& name) { return name.compare(0, 4, "RUN.") == 0; }

Snapshot snapshot(const Workstation& ws) {
    Snapshot files;
    DIR* dir = ::opendir(ws.folder.path().c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || name == "JOURNALS" || is_run_file(name)) continue;
        files[name] = ws.folder.read(name);
    }
    ::closedir(dir);
    return files;
}

std::vector<std::string> run_files(const Workstation& ws) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(ws.folder.path().c_str());
    while (const dirent* entry = ::readdir(dir)) {
        if (is_run_file(entry->d_name)) names.push_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

void restore(const Workstation& ws, const Snapshot& files) {
    for (const auto& [name, bytes] : files) ws.folder.write(name, bytes);
}

int matching_state(const Snapshot& now, const std::vector<Snapshot>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i] == now) return static_cast<int>(i);
    }
    return -1;
}

std::string differing(const Snapshot& now, const Snapshot& state) {
    std::string out;
    for (const auto& [name, bytes] : state) {
        auto it = now.find(name);
        if (it == now.end() || it->second != bytes) out += name + " ";
    }
    return out;
}

}  // namespace daybook::testing
