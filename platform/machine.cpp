// The machine's name, its start, this process's id, folder and settings.
#include "platform/machine.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace daybook {

namespace {

// When the file cannot be opened, getline leaves `id` empty, and that empty text is the answer.
std::string read_boot_id() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

// Read once at first use; handing out the one string by reference lets set_boot_id() change what
// boot_id() returns from then on.
std::string& boot() {
    static std::string id = read_boot_id();
    return id;
}

}  // namespace

const std::string& host_name() {
    // Worked out once, so a machine renamed while the process runs keeps its earlier name here.
    static const std::string name = [] {
        char raw[256] = {};
        if (::gethostname(raw, sizeof raw - 1) != 0) return std::string("host");
        std::string out;
        for (char c : std::string(raw)) out += (c == '/' || c == '\\' || c == '.' || c == ':') ? '-' : c;
        return out.empty() ? std::string("host") : out;
    }();
    return name;
}

const std::string& boot_id() { return boot(); }
void set_boot_id(std::string id) { boot() = std::move(id); }

pid_t current_pid() {
    // The static lets the fork handler, which can capture nothing, store the child's own id;
    // without it a child would go on returning its parent's.
    static pid_t pid = [] {
        ::pthread_atfork(nullptr, nullptr, [] { pid = ::getpid(); });
        return ::getpid();
    }();
    return pid;
}

std::string current_folder() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

const char* environment_setting(const char* name) { return std::getenv(name); }

long long free_memory_bytes() {
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long page_size = ::sysconf(_SC_PAGESIZE);
    if (pages < 0 || page_size < 0) return 0;
    // Widened before multiplying: 2,000,000 pages of 4096 bytes make 8,192,000,000, too much for a
    // 32-bit long.
    return static_cast<long long>(pages) * page_size;
}

}  // namespace daybook
