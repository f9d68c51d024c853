// Output the process holds in memory before it writes it out: the screen's
// frame (platform/tty_terminal) and the printer's pages (platform/printer).
// Whatever is held is sent when the process exits and when a fatal signal
// ends it, with the one plain write() a signal handler may use, so that a
// program stopped by a signal, or one that calls exit(), still shows and
// prints everything it wrote. A signal then puts the keyboard back (when a
// terminal has said how) and ends the process as the signal would have.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace daybook {

enum class HeldOutputSlot { kScreen, kPrinter };

// Bytes held for a descriptor, up to `capacity`, in the slot given: sent in
// one write() when the next bytes would not fit (bytes as large as the
// buffer go at once, after what is held), at flush(), and by the exit and
// fatal-signal handlers. A failed write() calls `fail` with its errno,
// which throws the owner's run-time error.
class HeldBytes {
public:
    HeldBytes(HeldOutputSlot slot, std::size_t capacity, std::function<void(int error)> fail);
    ~HeldBytes();
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;

    // From now on the bytes go to `fd`, and the handlers know of them.
    void send_to(int fd);
    void write(std::string_view bytes);
    void flush();

private:
    void send(const char* data, std::size_t size);
    HeldOutputSlot slot_;
    std::size_t capacity_;
    std::function<void(int)> fail_;
    std::unique_ptr<char[]> held_;
    std::size_t size_ = 0;
    int fd_ = -1;
};

// From now on the `*size` bytes at `data` are held for `fd`. The buffer
// must stay where it is until released.
void hold_output(HeldOutputSlot slot, const char* data, const std::size_t* size, int fd);
// The slot no longer holds anything, if it still holds `data`.
void release_held_output(HeldOutputSlot slot, const char* data);

// Sends what every slot holds and forgets it; safe in a signal handler.
void send_held_output();

// Called after the held output is sent when a fatal signal arrives; none by
// default. The terminal sets the keyboard's restoring here.
void set_restore_on_fatal_signal(void (*restore)());

// SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS and SIGFPE
// send what is held, restore, and end the process by the same signal.
// Installed once; later calls do nothing.
void send_held_output_on_fatal_signals();

}  // namespace daybook
