/*
 * Works a command from outside through the tmux program: keys go in by send-keys, the screen comes
 * back by capture-pane, and waits poll every 50 ms. The exit status takes another way, through a
 * file in the session's folder that the shell writes once the command ends.
 */
#include "tests/support/tmux_session.h"

#include "tests/support/shell_command.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace daybook::testing {

namespace {
int counter = 0;
}  // namespace

bool TmuxSession::available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& folder, const std::string& command, const std::string& environment) {
    // The process id separates test processes and the counter separates sessions within one.
    socket_ = "daybook-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    status_file_ = folder + "/.exit-status-" + socket_;
    std::remove(status_file_.c_str());
    // The sleep keeps the pane open after the command ends, so its last screen can still be
    // captured.
    std::string inner = "cd " + shell_quote(folder) + " && env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + environment + " " +
                        command + "; echo $? > " + shell_quote(status_file_) + "; sleep 600";
    // Quoted twice because two shells unwrap it: the one run_command uses and the one tmux starts.
    tmux("new-session -d -x 80 -y 24 -s main " + shell_quote("sh -c " + shell_quote(inner)));
}

TmuxSession::~TmuxSession() {
    tmux("kill-server");
    std::remove(status_file_.c_str());
}

std::string TmuxSession::tmux(const std::string& arguments) const {
    return run_command("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>&1").out;
}

// With -l the text "Enter" is typed as five letters instead of being taken as the key.
void TmuxSession::type(const std::string& text) { tmux("send-keys -t main -l " + shell_quote(text)); }

void TmuxSession::key(const std::string& tmux_key) { tmux("send-keys -t main " + tmux_key); }

std::string TmuxSession::capture() const { return tmux("capture-pane -p -t main"); }

bool TmuxSession::wait_for(const std::string& text, std::chrono::milliseconds deadline) const {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (capture().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int TmuxSession::wait_for_exit(std::chrono::milliseconds deadline) const {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(status_file_);
        int status;
        // The file can exist before the number is in it; the read then fails and the loop tries
        // again.
        if (in >> status) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

}  // namespace daybook::testing
