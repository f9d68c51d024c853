// The store sits on the core values and the platform only: no file of
// store/ includes a screen, prompt or report-page header (ui/), nor any
// program's, so anything without a terminal (an import, a tool, a later
// front end) can use the books. The core values sit on the platform alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The includes of the folder's files that name a folder outside `allowed`.
std::vector<std::string> includes_outside(const std::string& folder, const std::vector<std::string>& allowed) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^/"]+)/)re");
    std::vector<std::string> found;
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(DAYBOOK_SOURCE_DIR) / folder)) {
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            bool ok = false;
            for (const std::string& a : allowed) ok = ok || m[1].str() == a;
            if (!ok) found.push_back(folder + "/" + file.path().filename().string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(StoreLayer, TheStoreIncludesOnlyTheCoreThePlatformAndItself) {
    const std::vector<std::string> found = includes_outside("store", {"store", "core", "platform"});
    EXPECT_TRUE(found.empty()) << listed(found);
}

TEST(StoreLayer, TheCoreIncludesOnlyThePlatformAndItself) {
    const std::vector<std::string> found = includes_outside("core", {"core", "platform"});
    EXPECT_TRUE(found.empty()) << listed(found);
}

}  // namespace
