// Running a shell command from a test and reading what it printed.
#pragma once
#include <string>

namespace daybook::testing {

struct CommandResult {
    int status = -1;    // the exit status, or -1 when it did not exit normally
    std::string out;    // standard output
};

CommandResult run_command(const std::string& command);
// The text as one shell word, quoted.
std::string shell_quote(const std::string& text);

}  // namespace daybook::testing
