// Drive letters to host folders. A DOS file name "X:NAME" lives in drive X's
// folder; a bare "NAME" in the working folder. Every drive is the working
// folder unless the installation names another one for it.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace daybook {

class Drives {
public:
    explicit Drives(std::string working_folder, std::map<char, std::string> drive_folders = {});
    // Host path of a DOS file name. Back-slashes name sub-folders; a ".." part
    // is refused (run-time error 64), so no name reaches outside its drive.
    std::string host_path(std::string_view dos_name) const;
    const std::string& working_folder() const { return working_; }
    std::string folder_of(char drive) const;
    // Every folder a drive can name (the working folder first), each once.
    std::vector<std::string> all_folders() const;

private:
    std::string working_;
    std::map<char, std::string> folders_;
};

// Drive folders from settings of the form DAYBOOK_DRIVE_X=folder.
std::map<char, std::string> drive_folders_from_environment(char** environ);
// The same, from this process's environment.
std::map<char, std::string> drive_folders_from_environment();

}  // namespace daybook
