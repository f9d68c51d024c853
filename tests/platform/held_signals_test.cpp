// A step the signals that end a program wait for: a hang-up or a terminate
// raised inside it arrives only once the step is done, and then arrives.
#include <gtest/gtest.h>

#include <signal.h>

#include "platform/held_signals.h"

namespace daybook {
namespace {

volatile sig_atomic_t g_arrived = 0;
void count_arrival(int) { g_arrived = g_arrived + 1; }

TEST(HeldSignals, AHangUpOrTerminateWaitsForTheStepAndThenArrives) {
    for (int sig : {SIGHUP, SIGTERM}) {
        struct sigaction counting {}, before {};
        counting.sa_handler = count_arrival;
        sigemptyset(&counting.sa_mask);
        ASSERT_EQ(sigaction(sig, &counting, &before), 0);
        g_arrived = 0;
        {
            const HeldSignals held;
            ASSERT_EQ(raise(sig), 0);
            EXPECT_EQ(g_arrived, 0) << "held while the step runs";
        }
        EXPECT_EQ(g_arrived, 1) << "delivered once the step is done";
        sigaction(sig, &before, nullptr);
    }
}

TEST(HeldSignals, SignalsAlreadyHeldStayHeldAfterTheStep) {
    sigset_t hup, before;
    sigemptyset(&hup);
    sigaddset(&hup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hup, &before);
    { const HeldSignals held; }
    sigset_t now;
    sigprocmask(SIG_SETMASK, nullptr, &now);
    EXPECT_TRUE(sigismember(&now, SIGHUP));
    EXPECT_FALSE(sigismember(&now, SIGTERM));
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace
}  // namespace daybook
