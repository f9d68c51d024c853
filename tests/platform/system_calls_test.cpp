// The operating system is called only from platform/: every other folder of
// the suite (the programs, the store, the tools) reaches files, folders, the
// environment and the machine through platform/'s named functions. This
// reads every production source file and lists each line outside platform/
// that calls the system directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders that are not production code, or that are platform/ itself.
const std::set<std::string> kNotProduction = {"platform", "tests", "bench", "scripts", "install", "demo.d"};

// The source with comments and the contents of string and character
// literals blanked, line breaks kept, so a comment or a message that names a
// call is not taken for one.
std::string code_only(const std::string& text) {
    std::string out = text;
    enum class In { kCode, kLineComment, kBlockComment, kString, kChar } in = In::kCode;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (in) {
            case In::kCode:
                if (c == '/' && next == '/') in = In::kLineComment, out[i] = ' ';
                else if (c == '/' && next == '*') in = In::kBlockComment, out[i] = ' ';
                else if (c == '"') in = In::kString;
                else if (c == '\'') in = In::kChar;
                break;
            case In::kLineComment:
                if (c == '\n') in = In::kCode;
                else out[i] = ' ';
                break;
            case In::kBlockComment:
                if (c == '*' && next == '/') in = In::kCode, out[i] = out[i + 1] = ' ', ++i;
                else if (c != '\n') out[i] = ' ';
                break;
            case In::kString:
            case In::kChar:
                if (c == '\\') {
                    out[i] = ' ';
                    if (i + 1 < text.size()) out[++i] = ' ';
                } else if (c == (in == In::kString ? '"' : '\'')) {
                    in = In::kCode;
                } else {
                    out[i] = ' ';
                }
                break;
        }
    }
    return out;
}

// What a direct call of the system looks like: its headers, a call of a
// system function by its global name, and the standard library's own ways
// to files, folders and the environment.
const std::vector<std::regex>& system_call_patterns() {
    static const std::vector<std::regex> patterns = {
        std::regex(R"(#\s*include\s*<(fcntl\.h|unistd\.h|dirent\.h|sys/(stat|file|statfs|mman|wait)\.h|filesystem|fstream)>)"),
        std::regex(R"((^|[^\w:])::(open|close|read|write|pread|pwrite|fsync|fdatasync|fcntl|flock|rename|unlink|mkdir|)"
                   R"(rmdir|opendir|readdir|closedir|gethostname|getpid|stat|fstat|lstat|statfs|ftruncate|lseek|getcwd|)"
                   R"(sysconf|posix_fadvise|fopen|getenv)\s*\()"),
        std::regex(R"(std::(filesystem|fopen|getenv|rename|[io]?fstream)\b)"),
        std::regex(R"(std::remove\s*\(\s*\w+\.c_str\(\))"),
        std::regex(R"((^|[^\w:.>])(getenv|fopen|gethostname|getcwd|opendir)\s*\()"),
        std::regex(R"(extern\s+char\s*\*\s*\*\s*environ)"),
    };
    return patterns;
}

std::vector<std::string> system_calls_outside_platform() {
    std::vector<std::string> found;
    const fs::path root(DAYBOOK_SOURCE_DIR);
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string folder = top.path().filename().string();
        if (!top.is_directory() || folder.starts_with(".") || folder.starts_with("build") ||
            kNotProduction.count(folder) != 0) {
            continue;
        }
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(top.path())) {
            const std::string extension = file.path().extension().string();
            if (!file.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            std::ifstream in(file.path(), std::ios::binary);
            std::ostringstream all;
            all << in.rdbuf();
            std::istringstream code(code_only(all.str()));
            std::string line;
            for (int number = 1; std::getline(code, line); ++number) {
                for (const std::regex& pattern : system_call_patterns()) {
                    if (std::regex_search(line, pattern)) {
                        found.push_back(fs::relative(file.path(), root).string() + ":" + std::to_string(number) +
                                        ": " + line);
                        break;
                    }
                }
            }
        }
    }
    return found;
}

TEST(SystemCalls, TheCheckFindsEachFormOfDirectCall) {
    const std::vector<std::string> calls = {
        "#include <fcntl.h>",      "#include <filesystem>",          "    const int fd = ::open(p, O_RDONLY);",
        "    ::fsync(fd);",        "    std::filesystem::copy_file(a, b);", "    std::ifstream in(path);",
        "    std::getenv(\"X\");", "    std::remove(partial.c_str());", "extern char** environ;",
        "    if (::gethostname(raw, n) != 0)",
    };
    for (const std::string& call : calls) {
        bool matched = false;
        for (const std::regex& pattern : system_call_patterns()) matched = matched || std::regex_search(call, pattern);
        EXPECT_TRUE(matched) << call;
    }
    const std::vector<std::string> not_calls = {
        "    files.open(kStockFile, name, 1);", "    std::shared_ptr<HostFile> f = HostFile::open(path, true);",
        "    text.erase(std::remove(text.begin(), text.end(), ','), text.end());", "#include <sys/types.h>",
        "    StockFile::read(n);",
    };
    for (const std::string& line : not_calls) {
        for (const std::regex& pattern : system_call_patterns()) EXPECT_FALSE(std::regex_search(line, pattern)) << line;
    }
    EXPECT_EQ(code_only("x(); // ::fsync(fd)\n\"::open(\"; /* std::filesystem */ y();"),
              "x();" + std::string(15, ' ') + "\n\"" + std::string(7, ' ') + "\";" + std::string(23, ' ') + "y();");
}

TEST(SystemCalls, NoProductionFileOutsidePlatformCallsTheSystem) {
    const std::vector<std::string> found = system_calls_outside_platform();
    std::string listed;
    for (const std::string& line : found) listed += line + "\n";
    EXPECT_TRUE(found.empty()) << listed;
}

}  // namespace
