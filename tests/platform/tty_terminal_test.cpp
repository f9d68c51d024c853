// The real terminal's key decoding, raw mode and character translation, on
// a pseudo-terminal: the test types at the master side as a user's terminal
// would send the keys, and reads what the suite shows there.
#include "platform/tty_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/run_time_error.h"
#include "tests/support/process_io.h"

namespace daybook {
namespace {

// A pseudo-terminal pair. A blocked read fails the test through the alarm
// instead of hanging it.
class PseudoTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ::alarm(20);
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
    }
    void TearDown() override {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
        ::unsetenv("LC_ALL");
        std::setlocale(LC_CTYPE, "C");
        ::alarm(0);
    }
    void send(const std::string& bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the terminal shows: the bytes at the master side, waiting up to
    // two seconds for `count` of them.
    std::string shown(std::size_t count) const {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (out.size() < count && std::chrono::steady_clock::now() < end) {
            struct pollfd p {master, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buffer[256];
            ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }
    int master = -1;
    int slave = -1;
};

TEST_F(PseudoTerminal, KeysArriveAsTheFieldEditorExpects) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"printable keys", "aZ5 ", {'a', 'Z', '5', ' '}},
        {"Backspace", "\x7f", {8}},
        {"Enter", "\r", {13}},
        {"Ctrl-C is an ordinary key", "\x03", {3}},
        {"cursor keys", "\x1b[A\x1b[D", {0, 0}},
        {"application cursor key", "\x1bOA", {0}},
        {"F1 as ESC O P", "\x1bOP", {0}},
        {"F5 as ESC [ 1 5 ~", "\x1b[15~", {0}},
        {"shifted F1 as ESC [ 1 ; 2 P", "\x1b[1;2P", {0}},
        {"shifted F1 as ESC O 2 P", "\x1bO2P", {0}},
        {"Linux console F1 as ESC [ [ A", "\x1b[[A", {0}},
        {"ESC and a key at once", "\x1bx", {27, 'x'}},
        {"a key after a function key", "\x1b[B7", {0, '7'}},
    };
    TtyTerminal terminal(slave, slave);
    for (const Case& c : cases) {
        send(c.bytes);
        for (int expected : c.keys) EXPECT_EQ(terminal.read_key(), expected) << c.what;
    }
    // Nothing else is waiting: the next key is the one sent now.
    send("Q");
    EXPECT_EQ(terminal.read_key(), 'Q');
}

TEST_F(PseudoTerminal, LoneEscapeIsTwentySeven) {
    TtyTerminal terminal(slave, slave);
    send("\x1b");
    EXPECT_EQ(terminal.read_key(), 27);
    send("[");   // typed later by itself, it is only a "["
    EXPECT_EQ(terminal.read_key(), '[');
}

TEST_F(PseudoTerminal, RawModeWhileRunningAndGivenBackAfter) {
    struct termios before {};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    ASSERT_TRUE(before.c_lflag & ICANON);
    {
        TtyTerminal terminal(slave, slave);
        struct termios during {};
        ASSERT_EQ(::tcgetattr(slave, &during), 0);
        EXPECT_FALSE(during.c_lflag & (ICANON | ECHO | ISIG));
        EXPECT_FALSE(during.c_iflag & (ICRNL | IXON));
    }
    struct termios after {};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST_F(PseudoTerminal, BoxAndPoundSignShowAsUtf8InAUtf8Locale) {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    TtyTerminal terminal(slave, slave);
    terminal.write("\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC0\xD9 \x9C" "5");
    terminal.flush();
    const std::string expected = "╔═╗║╚╝┌─┐│└┘ £5";
    EXPECT_EQ(shown(expected.size()), expected);
}

TEST_F(PseudoTerminal, BytesPassUnchangedInAnotherLocale) {
    ::setenv("LC_ALL", "C", 1);
    TtyTerminal terminal(slave, slave);
    const std::string bytes = "\xC9\xCD\xBB\x9C\x1b[1m";
    terminal.write(bytes);
    terminal.flush();
    EXPECT_EQ(shown(bytes.size()), bytes);
}

// Nothing arrives at the master side within a tenth of a second.
bool nothing_shown(int master) {
    struct pollfd p {master, POLLIN, 0};
    return ::poll(&p, 1, 100) == 0;
}

TEST_F(PseudoTerminal, TheScreenIsSentWhenTheProgramWaitsForAKey) {
    TtyTerminal terminal(slave, slave);
    send("x");
    terminal.write("ABC");
    EXPECT_TRUE(nothing_shown(master));
    // A key already waiting: it is read at once, and the screen is held.
    EXPECT_EQ(terminal.read_key(), 'x');
    EXPECT_TRUE(nothing_shown(master));
    terminal.write("DEF");
    // No key waiting: everything held is shown before the wait for one.
    std::string seen;
    std::thread typist([&] {
        seen = shown(6);
        send("y");
    });
    EXPECT_EQ(terminal.read_key(), 'y');
    typist.join();
    EXPECT_EQ(seen, "ABCDEF");
}

TEST_F(PseudoTerminal, KeysThatArriveTogetherAreReadTogether) {
    using testing::read_calls;
    if (read_calls() < 0) GTEST_SKIP() << "no /proc/self/io here";
    TtyTerminal terminal(slave, slave);
    send(std::string(100, 'a') + "\x1b[A" + "z");
    ASSERT_EQ(terminal.read_key(), 'a');   // the first read takes what has arrived
    const long before = read_calls();
    for (int n = 1; n < 100; ++n) ASSERT_EQ(terminal.read_key(), 'a') << n;
    EXPECT_EQ(terminal.read_key(), kKeyFunction);   // a sequence that arrived whole is still one key
    EXPECT_EQ(terminal.read_key(), 'z');
    EXPECT_LE(read_calls() - before, 1);
}

TEST_F(PseudoTerminal, WhatIsHeldIsShownWhenTheKeyboardIsGivenBack) {
    {
        TtyTerminal terminal(slave, slave);
        terminal.write("RUN TIME ERROR");
        EXPECT_TRUE(nothing_shown(master));
        terminal.restore();
        EXPECT_EQ(shown(14), "RUN TIME ERROR");
        terminal.write("LAST");
    }
    EXPECT_EQ(shown(4), "LAST");   // by the destructor
}

TEST_F(PseudoTerminal, WhatIsHeldIsShownOnAFatalSignalOrAnExit) {
    const struct {
        const char* what;
        void (*end)();
    } cases[] = {
        {"a fatal signal", [] { ::raise(SIGTERM); }},
        {"an exit with the terminal still alive", [] { std::exit(0); }},
    };
    for (const auto& c : cases) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            static TtyTerminal* terminal = nullptr;
            terminal = new TtyTerminal(slave, slave);   // never destroyed
            terminal->write("HELD");
            c.end();
            ::_exit(9);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << c.what;
        EXPECT_NE(WIFEXITED(status) && WEXITSTATUS(status) == 9, true) << c.what;
        EXPECT_EQ(shown(4), "HELD") << c.what;
        struct termios after {};
        ASSERT_EQ(::tcgetattr(slave, &after), 0);
        EXPECT_TRUE(after.c_lflag & ICANON) << c.what;
    }
}

// Piped keys are taken one at a time: the bytes after the last key read
// are left in the pipe for whatever reads it next.
TEST(PipedKeys, NoByteIsTakenPastTheLastKeyRead) {
    ::alarm(20);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "ABCDEF", 6), 6);
    ::close(fds[1]);
    const int screen = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    {
        TtyTerminal terminal(fds[0], screen);
        EXPECT_EQ(terminal.read_key(), 'A');
        EXPECT_EQ(terminal.read_key(), 'B');
        EXPECT_EQ(terminal.read_key(), 'C');
    }
    char rest[8] = {};
    EXPECT_EQ(::read(fds[0], rest, sizeof rest), 3);
    EXPECT_EQ(std::string(rest), "DEF");
    ::close(screen);
    ::close(fds[0]);
    ::alarm(0);
}

TEST(PipedKeys, BytesAreTheKeysAndTheirEndEndsTheInput) {
    ::alarm(20);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string bytes = "A\x7f\x1b[A\r";
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    const int screen = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    {
        TtyTerminal terminal(fds[0], screen);
        for (unsigned char expected : bytes) EXPECT_EQ(terminal.read_key(), expected);
        EXPECT_THROW(terminal.read_key(), InputEnded);
    }
    ::close(screen);
    ::close(fds[0]);
    ::alarm(0);
}

}  // namespace
}  // namespace daybook
