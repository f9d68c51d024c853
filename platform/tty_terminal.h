// The real screen and keyboard. On a tty: raw mode without echo, restored on
// every way out (normal end, a run-time error, SIGTERM, SIGHUP); Backspace
// (127) arrives as 8; any escape sequence of a cursor or function key as the
// single code 0; a lone ESC as 27; Ctrl-C as an ordinary key. Output is CP437
// and is translated to UTF-8 when the locale says UTF-8. When standard input
// is not a terminal its bytes are the keys, and its end throws InputEnded.
//
// The screen is written a frame at a time: output is held until a key is to
// be read, and then sent in one write() unless another key is already
// waiting (as curses does with typeahead, the screen catches up when the
// keys do). Giving the keyboard back, the destructor and a fatal signal send
// whatever is held, so nothing written is ever lost.
//
// From a terminal, keys are read as they come, as many as have arrived in
// one read(), and only when none is left from the last read does the
// terminal ask (one poll) whether another is waiting. From a pipe or a file
// each key is read alone, so that the process takes no byte past its own
// last key from input it may share with whatever reads it next.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/held_output.h"
#include "platform/terminal.h"

namespace daybook {

class TtyTerminal : public Terminal {
public:
    TtyTerminal(int input_fd = 0, int output_fd = 1);
    ~TtyTerminal() override;
    TtyTerminal(const TtyTerminal&) = delete;
    TtyTerminal& operator=(const TtyTerminal&) = delete;
    void write(std::string_view bytes) override;
    int read_key() override;
    void flush() override;
    // Shows what is held and puts the keyboard back as it was; safe to call
    // more than once.
    void restore();

    // Output held at most: a frame of the 24 x 80 screen in UTF-8 with its
    // control strings is well inside it.
    static constexpr std::size_t kHeldBytes = 64 * 1024;

private:
    int read_byte(int timeout_ms);   // -1 on timeout, -2 at end of input
    bool key_waiting();
    bool input_ready(int timeout_ms);
    static constexpr std::size_t kReadAhead = 256;
    int in_;
    int out_;
    bool raw_ = false;
    bool utf8_ = false;
    int pending_ = -1;
    unsigned char read_ahead_[kReadAhead];
    std::size_t ahead_at_ = 0;
    std::size_t ahead_end_ = 0;
    HeldBytes held_;
};

// True when the locale's character set is UTF-8.
bool locale_is_utf8();

}  // namespace daybook
