// Output the process holds in memory before it writes it out: the screen's
// frame (platform/tty_terminal) and the printer's pages (platform/printer).
// Whatever is held is sent when the process exits and when a fatal signal
// ends it, with the one plain write() a signal handler may use, so that a
// program stopped by a signal, or one that calls exit(), still shows and
// prints everything it wrote. A signal then puts the keyboard back (when a
// terminal has said how) and ends the process as the signal would have.
#pragma once
#include <cstddef>

namespace daybook {

enum class HeldOutputSlot { kScreen, kPrinter };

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
