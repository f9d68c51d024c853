// The spooling printer: appends to its file, feeds a command, holds what is
// written and sends it in large pieces, and reports a printer it cannot
// write to instead of losing the lines.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/run_time_error.h"
#include "tests/support/process_io.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::write_calls;

TEST(SpoolPrinter, AppendsToItsFileAndTouchesNothingUntilItPrints) {
    TempFolder folder;
    folder.write("printer.txt", "EARLIER\r\n");
    {
        SpoolPrinter unused(folder.file("other.txt"));
    }
    EXPECT_FALSE(folder.exists("other.txt"));
    {
        SpoolPrinter printer(folder.file("printer.txt"));
        printer.write("LINE 1\r\n");
        printer.write("LINE 2\r\n");
        EXPECT_EQ(folder.read("printer.txt"), "EARLIER\r\n");   // held
        printer.flush();
        EXPECT_EQ(folder.read("printer.txt"), "EARLIER\r\nLINE 1\r\nLINE 2\r\n");
        printer.write("LINE 3\r\n");
    }
    EXPECT_EQ(folder.read("printer.txt"), "EARLIER\r\nLINE 1\r\nLINE 2\r\nLINE 3\r\n");   // by the destructor
}

TEST(SpoolPrinter, FeedsTheCommandAfterTheBar) {
    TempFolder folder;
    {
        SpoolPrinter printer("|cat > " + folder.file("spooled.txt"));
        printer.write("PAGE ONE\r\n");
    }
    EXPECT_EQ(folder.read("spooled.txt"), "PAGE ONE\r\n");
}

TEST(SpoolPrinter, ManySmallWritesGoOutInLargePiecesInTheirOrder) {
    if (write_calls() < 0) GTEST_SKIP() << "no /proc/self/io here";
    TempFolder folder;
    std::string expected;
    SpoolPrinter printer(folder.file("printer.txt"));
    const long before = write_calls();
    for (int line = 0; line < 5000; ++line) {   // about 400 KB in lines and pieces of lines
        const std::string text = "LINE " + std::to_string(line) + std::string(static_cast<std::size_t>(line % 70), '*');
        printer.write(text);
        printer.write("\r\n");
        expected += text + "\r\n";
    }
    printer.write(std::string(SpoolPrinter::kHeldBytes + 10, 'B'));   // larger than the buffer: sent as it is
    expected += std::string(SpoolPrinter::kHeldBytes + 10, 'B');
    printer.flush();
    const long writes = write_calls() - before;
    EXPECT_EQ(folder.read("printer.txt"), expected);
    EXPECT_LE(writes, static_cast<long>(expected.size() / SpoolPrinter::kHeldBytes) + 2);
    EXPECT_GE(static_cast<double>(expected.size()) / static_cast<double>(writes), 4096.0);
}

int error_code_of(const std::function<void()>& job) {
    try {
        job();
    } catch (const RunTimeError& e) {
        return e.code();
    }
    return 0;
}

TEST(SpoolPrinter, FullDiskIsARunTimeErrorWhenTheLinesGoOut) {
    SpoolPrinter printer("/dev/full");
    printer.write("ONE SHORT LINE\r\n");
    EXPECT_EQ(error_code_of([&] { printer.flush(); }), kDiskFull);
    // A buffer's worth of lines fails at the write that fills it.
    EXPECT_EQ(error_code_of([&] {
                  for (int n = 0; n < 10000; ++n) printer.write("ANOTHER LINE\r\n");
              }),
              kDiskFull);
}

TEST(SpoolPrinter, CommandThatStopsReadingIsARunTimeErrorNotASignal) {
    // "true" reads nothing and ends; once the pipe is full or closed the
    // write must fail, and the suite (here the test) must live to report it.
    SpoolPrinter printer("|true");
    EXPECT_EQ(error_code_of([&] {
                  for (int n = 0; n < 4096; ++n) printer.write(std::string(4096, 'X'));
                  printer.flush();
              }),
              kDeviceIoError);
}

TEST(SpoolPrinter, WhatIsHeldIsPrintedOnAFatalSignalOrAnExit) {
    const struct {
        const char* what;
        void (*end)();
    } cases[] = {
        {"SIGTERM", [] { ::raise(SIGTERM); }},
        {"SIGHUP", [] { ::raise(SIGHUP); }},
        {"exit()", [] { std::exit(0); }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("printer.txt");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            static SpoolPrinter* printer = nullptr;
            printer = new SpoolPrinter(path);   // never destroyed
            printer->write("STATEMENT PAGE\r\n");
            c.end();
            ::_exit(9);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << c.what;
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << c.what;
        EXPECT_EQ(folder.read("printer.txt"), "STATEMENT PAGE\r\n") << c.what;
    }
}

}  // namespace
}  // namespace daybook
