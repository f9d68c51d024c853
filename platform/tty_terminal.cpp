#include "platform/tty_terminal.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/held_output.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {
// The keyboard settings to put back, reachable from the signal handler.
struct termios g_saved;
int g_saved_fd = -1;

void restore_saved() {
    if (g_saved_fd >= 0) ::tcsetattr(g_saved_fd, TCSAFLUSH, &g_saved);
}

void at_exit() {
    send_held_output();
    restore_saved();
}

constexpr int kEscapeWaitMs = 40;   // a lone ESC: nothing follows within this time
}  // namespace

bool locale_is_utf8() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

TtyTerminal::TtyTerminal(int input_fd, int output_fd)
    : in_(input_fd), out_(output_fd),
      held_(HeldOutputSlot::kScreen, kHeldBytes, [](int) { throw RunTimeError(kDeviceIoError, "screen"); }) {
    utf8_ = locale_is_utf8();
    held_.send_to(out_);
    static const bool exit_handler = std::atexit(at_exit) == 0;
    (void)exit_handler;
    if (::isatty(in_)) {
        struct termios raw {};
        if (::tcgetattr(in_, &g_saved) == 0) {
            g_saved_fd = in_;
            set_restore_on_fatal_signal(restore_saved);
            send_held_output_on_fatal_signals();
            raw = g_saved;
            raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
            raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
            raw.c_cflag |= CS8;
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            raw_ = ::tcsetattr(in_, TCSAFLUSH, &raw) == 0;
        }
    }
}

TtyTerminal::~TtyTerminal() { restore(); }

void TtyTerminal::restore() {
    try {
        flush();
    } catch (const RunTimeError&) {
        // The screen is gone; the keyboard is still given back.
    }
    if (raw_) {
        restore_saved();
        g_saved_fd = -1;   // given back: nothing is left for a signal or the exit to restore
        raw_ = false;
    }
}

void TtyTerminal::write(std::string_view bytes) {
    const std::string translated = utf8_ ? cp437_to_utf8(bytes) : std::string();
    held_.write(utf8_ ? std::string_view(translated) : bytes);
}

void TtyTerminal::flush() { held_.flush(); }

bool TtyTerminal::input_ready(int timeout_ms) {
    struct pollfd p {in_, POLLIN, 0};
    int ready;
    do ready = ::poll(&p, 1, timeout_ms);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool TtyTerminal::key_waiting() {
    if (pending_ >= 0 || ahead_at_ < ahead_end_) return true;
    return input_ready(0);
}

int TtyTerminal::read_byte(int timeout_ms) {
    if (ahead_at_ < ahead_end_) return read_ahead_[ahead_at_++];
    if (timeout_ms >= 0 && !input_ready(timeout_ms)) return -1;
    // A terminal hands over what has arrived; other input one byte at a time.
    const std::size_t wanted = raw_ ? kReadAhead : 1;
    while (true) {
        const ssize_t got = ::read(in_, read_ahead_, wanted);
        if (got > 0) {
            ahead_at_ = 1;
            ahead_end_ = static_cast<std::size_t>(got);
            return read_ahead_[0];
        }
        if (got == 0) return -2;
        if (errno != EINTR) return -2;
    }
}

int TtyTerminal::read_key() {
    if (!key_waiting()) flush();
    int byte = pending_ >= 0 ? pending_ : read_byte(-1);
    pending_ = -1;
    if (byte == -2) throw InputEnded("input ended");
    if (!raw_) return byte;   // piped keys: every byte as it is
    if (byte == 127) return 8;
    if (byte == 27) {
        int next = read_byte(kEscapeWaitMs);
        if (next == '[' || next == 'O') {
            // The whole sequence is one key: parameter bytes up to the final
            // byte (ESC [ 1 5 ~, ESC O P, ESC O 2 P). The Linux console's
            // function keys add a second "[" before their final letter
            // (ESC [ [ A), which must not arrive as a typed "A".
            int b = read_byte(kEscapeWaitMs);
            if (next == '[' && b == '[') b = read_byte(kEscapeWaitMs);
            while (b >= 0 && !(b >= 0x40 && b <= 0x7E)) b = read_byte(kEscapeWaitMs);
            return kKeyFunction;
        }
        if (next >= 0) pending_ = next;   // ESC then an ordinary key
        return kKeyEscape;
    }
    return byte;
}

}  // namespace daybook
