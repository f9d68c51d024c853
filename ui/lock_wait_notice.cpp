// The record-in-use notice on the bottom row.
#include "ui/lock_wait_notice.h"

#include "platform/host_file.h"

namespace daybook {

namespace {

struct Installed {
    explicit Installed(int g) : generation(g) {}
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
    ~Installed();
    int generation;
};

int& current_generation() {
    static int generation = 0;
    return generation;
}

Installed::~Installed() {
    if (current_generation() == generation) set_lock_wait_notice(nullptr);
}

}  // namespace

std::shared_ptr<void> show_lock_waits(Terminal& terminal, Printer& printer, std::string at_bottom,
                                      std::string clear_line) {
    const int generation = ++current_generation();
    set_lock_wait_notice([&terminal, &printer, at = at_bottom + clear_line](bool waiting) {
        if (waiting) printer.flush();
        terminal.write(waiting ? at + std::string(kRecordInUseNotice) : at);
        // The screen is sent a frame at a time, before a key is read: the
        // notice must reach it before the wait, not after.
        terminal.flush();
    });
    return std::make_shared<Installed>(generation);
}

}  // namespace daybook
