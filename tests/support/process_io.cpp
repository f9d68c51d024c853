// Reading /proc/self/io.
#include "tests/support/process_io.h"

#include <fstream>
#include <string>

namespace daybook::testing {

namespace {
long io_count(const std::string& field) {
    std::ifstream io("/proc/self/io");
    std::string name;
    long value = 0;
    // Each pass takes a pair such as "syscr: 42"; >> splits only at blanks, so the name keeps its
    // colon and callers pass it.
    while (io >> name >> value) {
        if (name == field) return value;
    }
    return -1;
}
}  // namespace

long read_calls() { return io_count("syscr:"); }
long write_calls() { return io_count("syscw:"); }

}  // namespace daybook::testing
