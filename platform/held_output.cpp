// The held output's slots, the exit handler and the fatal-signal handler.
#include "platform/held_output.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace daybook {

namespace {

// A null data means an empty slot. The size is a pointer so that the handlers read the owner's
// count at the moment they run, without being told of each write.
struct Held {
    const char* data = nullptr;
    const std::size_t* size = nullptr;
    int fd = -1;
};

// Reachable from the signal handler and the exit handler.
Held g_held[2];
void (*g_restore)() = nullptr;

Held& slot_of(HeldOutputSlot slot) { return g_held[slot == HeldOutputSlot::kScreen ? 0 : 1]; }

void send(Held& held) {
    const char* data = held.data;
    if (!data || !held.size) return;
    held.data = nullptr;   // sent once, even if a signal comes in the middle
    const std::size_t size = *held.size;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(held.fd, data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        // At exit or in a signal handler there is no one to report to, so a failure just ends the
        // sending.
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
}

void at_exit() { send_held_output(); }

void on_fatal_signal(int sig) {
    send_held_output();
    if (g_restore) g_restore();
    // Without the default action back in place, raise() would lead into this handler again instead
    // of ending the process.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void hold_output(HeldOutputSlot slot, const char* data, const std::size_t* size, int fd) {
    static const bool exit_handler = std::atexit(at_exit) == 0;
    (void)exit_handler;
    Held& held = slot_of(slot);
    held.size = size;
    held.fd = fd;
    // Set last, since a non-null data is what marks the slot as filled for send().
    held.data = data;
}

void release_held_output(HeldOutputSlot slot, const char* data) {
    Held& held = slot_of(slot);
    // If another buffer has taken the slot since, that one must stay registered.
    if (held.data == data) held.data = nullptr;
}

void send_held_output() {
    for (Held& held : g_held) send(held);
}

void set_restore_on_fatal_signal(void (*restore)()) { g_restore = restore; }

HeldBytes::HeldBytes(HeldOutputSlot slot, std::size_t capacity, std::function<void(int error)> fail)
    : slot_(slot), capacity_(capacity), fail_(std::move(fail)), held_(new char[capacity]) {}

// Runs before held_ is freed, so the handlers are not left with a pointer to freed memory.
HeldBytes::~HeldBytes() { release_held_output(slot_, held_.get()); }

void HeldBytes::send_to(int fd) {
    fd_ = fd;
    hold_output(slot_, held_.get(), &size_, fd);
}

void HeldBytes::write(std::string_view bytes) {
    // With a capacity of 100 and 80 bytes held, 30 more flush the 80 and are then held themselves;
    // 150 more flush the 80 and go straight out, so the order is kept.
    if (size_ + bytes.size() > capacity_) flush();
    if (bytes.size() >= capacity_) {
        send(bytes.data(), bytes.size());
        return;
    }
    std::memcpy(held_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void HeldBytes::flush() {
    const std::size_t size = size_;
    // Cleared before the sending, so that if fail_ throws, the exit handler does not send the same
    // bytes again.
    size_ = 0;
    send(held_.get(), size);
}

void HeldBytes::send(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd_, data + done, size - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            fail_(errno);
            return;
        }
        done += static_cast<std::size_t>(put);
    }
}

void send_held_output_on_fatal_signals() {
    static const bool installed = [] {
        for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) std::signal(sig, on_fatal_signal);
        return true;
    }();
    (void)installed;
}

}  // namespace daybook
