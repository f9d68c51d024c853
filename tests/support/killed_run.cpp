// The child's printer comes back through a pipe, written before the kill.
#include "tests/support/killed_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace daybook::testing {

namespace {

// write may take fewer bytes than it is given, so the rest is sent from where it stopped. A
// failure ends the sending without a message.
void write_all(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (wrote <= 0) return;
        at += static_cast<std::size_t>(wrote);
    }
}

}  // namespace

std::string run_killed_when_shown(Workstation& ws, std::string_view program, std::string_view text) {
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        ::close(report[0]);
        // The text must arrive within a single write to the terminal; one split over two writes is
        // not noticed.
        ws.terminal.on_write = [&](std::string_view bytes) {
            if (bytes.find(text) == std::string_view::npos) return;
            write_all(report[1], ws.printer.bytes());
            ::close(report[1]);
            ::raise(SIGKILL);
        };
        try {
            ws.run(program);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(4);
    }
    ::close(report[1]);
    std::string printed;
    char buffer[4096];
    // The pipe is read to its end before the child is waited for. A child with more to send than
    // the pipe holds would otherwise block and never reach its kill.
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (ws.terminal.keys_left() > 0) ws.terminal.read_key();   // the child's to use

    // Exit codes 3 (the program threw) and 4 (it returned) both end up here.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        throw std::runtime_error(std::string(program) + " ended without showing \"" + std::string(text) + "\"");
    }
    return printed;
}

}  // namespace daybook::testing
