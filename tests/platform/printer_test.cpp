// The spooling printer: appends to its file, feeds a command, and reports a
// printer it cannot write to instead of losing the lines.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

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
        EXPECT_EQ(folder.read("printer.txt"), "EARLIER\r\nLINE 1\r\nLINE 2\r\n");  // each write goes out at once
    }
}

TEST(SpoolPrinter, FeedsTheCommandAfterTheBar) {
    TempFolder folder;
    {
        SpoolPrinter printer("|cat > " + folder.file("spooled.txt"));
        printer.write("PAGE ONE\r\n");
    }
    EXPECT_EQ(folder.read("spooled.txt"), "PAGE ONE\r\n");
}

int error_code_of_printing(SpoolPrinter& printer, const std::string& bytes, int times) {
    try {
        for (int n = 0; n < times; ++n) printer.write(bytes);
    } catch (const RunTimeError& e) {
        return e.code();
    }
    return 0;
}

TEST(SpoolPrinter, FullDiskIsARunTimeError) {
    SpoolPrinter printer("/dev/full");
    EXPECT_EQ(error_code_of_printing(printer, "ONE SHORT LINE\r\n", 1), kDiskFull);
}

TEST(SpoolPrinter, CommandThatStopsReadingIsARunTimeErrorNotASignal) {
    // "true" reads nothing and ends; once the pipe is full or closed the
    // write must fail, and the suite (here the test) must live to report it.
    SpoolPrinter printer("|true");
    EXPECT_EQ(error_code_of_printing(printer, std::string(4096, 'X'), 4096), kDeviceIoError);
}

}  // namespace
}  // namespace daybook
