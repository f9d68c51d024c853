// Runs stopped at a write.
#include "tests/period_end/stopped_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/host_file.h"

namespace daybook::testing {

int writes_of_run(Workstation& ws, std::string_view program, const std::string& keys) {
    int writes = 0;
    set_file_fault([&](FileOperation operation, const std::string&) {
        if (operation != FileOperation::kSync) ++writes;
        return 0;
    });
    ws.printer = CapturedPrinter();
    ws.type(keys);
    try {
        ws.run(std::string(program));
    } catch (...) {
        set_file_fault(nullptr);
        throw;
    }
    set_file_fault(nullptr);
    return writes;
}

StoppedRun run_stopped_at(Workstation& ws, std::string_view program, const std::string& keys, int stop_at,
                          std::string_view printed_text) {
    ws.printer = CapturedPrinter();
    int told[2];
    if (::pipe(told) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        int count = 0;
        set_file_fault([&](FileOperation operation, const std::string&) {
            if (operation == FileOperation::kSync || ++count < stop_at) return 0;
            const char printed = ws.printer.bytes().find(printed_text) != std::string::npos ? 'Y' : 'N';
            (void)!::write(told[1], &printed, 1);
            ::raise(SIGKILL);
            return 0;
        });
        ws.type(keys);
        try {
            ws.run(std::string(program));
        } catch (...) {
        }
        ::_exit(4);   // the run ended without reaching the write
    }
    ::close(told[1]);
    char printed = '?';
    const bool told_parent = ::read(told[0], &printed, 1) == 1;
    ::close(told[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {told_parent && WIFSIGNALED(status), printed == 'Y'};
}

}  // namespace daybook::testing
