// A real terminal for end-to-end tests: a detached tmux session of 80 x 24
// on its own server socket, running one command. Every wait has a deadline,
// so a test fails instead of hanging; the session is killed at the end.
#pragma once
#include <chrono>
#include <string>

namespace daybook::testing {

class TmuxSession {
public:
    // Runs `command` (a shell command line) in `folder` with `environment`
    // settings ("NAME=value ...") in front.
    TmuxSession(const std::string& folder, const std::string& command, const std::string& environment = "");
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Literal text, typed key by key.
    void type(const std::string& text);
    // A tmux key name: Enter, Escape, BSpace, Up, F1, C-c ...
    void key(const std::string& tmux_key);
    // The screen as text, one line per row.
    std::string capture() const;
    // Waits until the screen holds `text`; false at the deadline.
    bool wait_for(const std::string& text, std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;
    // Waits for the command to end; its exit status, or -1 at the deadline.
    int wait_for_exit(std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;
    static bool available();

private:
    std::string tmux(const std::string& arguments) const;
    std::string socket_;
    std::string status_file_;
};

}  // namespace daybook::testing
