/*
 * Runs a command through the shell and gathers its standard output, and quotes text for use in
 * such a command.
 */
#include "tests/support/shell_command.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace daybook::testing {

CommandResult run_command(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    // With no pipe the result keeps its defaults, status -1 and no output.
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string shell_quote(const std::string& text) {
    std::string out = "'";
    // A single quote cannot stand inside single quotes, so each closes the quoting, adds an
    // escaped quote and reopens it.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace daybook::testing
