/*
 * Blocks four termination signals while an object lives, then restores the mask it found, so
 * holders can nest.
 */
#include "platform/held_signals.h"

#include <initializer_list>

namespace daybook {

HeldSignals::HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &before_);
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace daybook
