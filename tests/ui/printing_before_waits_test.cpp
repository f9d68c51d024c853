// What a program prints is on the printer before it waits: for a key, for
// a record another terminal holds, and when the program ends and the next
// one starts; the spooling printer otherwise holds it for large writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/host_file.h"
#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workstation.h"
#include "ui/console.h"
#include "ui/lock_wait_notice.h"
#include "ui/station.h"

namespace daybook {
namespace {

using testing::TempFolder;

// A keyboard and screen that, when a key is asked for or the screen shows
// the record-in-use notice, notes what the printer's file holds.
class WatchingTerminal : public Terminal {
public:
    explicit WatchingTerminal(std::function<std::string()> printed) : printed_(std::move(printed)) {}
    void write(std::string_view bytes) override {
        if (bytes.find(kRecordInUseNotice) != std::string_view::npos) printed_at_notice = printed_();
    }
    // Enter each time; a test that asks for more keys than it means to fails.
    int read_key() override {
        printed_at_keys.push_back(printed_());
        if (printed_at_keys.size() > 10) throw InputEnded("more keys asked for than the test types");
        return kKeyEnter;
    }
    std::vector<std::string> printed_at_keys;
    std::string printed_at_notice;

private:
    std::function<std::string()> printed_;
};

struct PrintingStation {
    TempFolder folder;
    SpoolPrinter printer{folder.file("printer.txt")};
    WatchingTerminal terminal{[this] { return folder.exists("printer.txt") ? folder.read("printer.txt") : ""; }};
    Drives drives{folder.path()};
    FixedClock clock{{1987, 3, 15}};
    CommonArea common;
    Registry programs{{}};
    Station station{common, terminal, printer, drives, clock, programs};
};

TEST(PrintingBeforeWaits, TheLinesArePrintedBeforeTheProgramWaitsForAKey) {
    PrintingStation s;
    Console console(s.station);
    s.printer.write("DAYBOOK LINE 1\r\n");
    console.read_key();
    s.printer.write("DAYBOOK LINE 2\r\n");
    console.field_entry(1);
    ASSERT_EQ(s.terminal.printed_at_keys.size(), 2u);
    EXPECT_EQ(s.terminal.printed_at_keys[0], "DAYBOOK LINE 1\r\n");
    EXPECT_EQ(s.terminal.printed_at_keys[1], "DAYBOOK LINE 1\r\nDAYBOOK LINE 2\r\n");
}

TEST(PrintingBeforeWaits, TheLinesArePrintedBeforeWaitingForARecordAnotherTerminalHolds) {
    PrintingStation s;
    s.folder.write("CUSTCTRL", std::string(256, ' '));
    const std::string path = s.folder.file("CUSTCTRL");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {   // the other terminal holds record 1 for a fifth of a second
        ::close(ready[0]);
        std::shared_ptr<HostFile> file = HostFile::open(path, false);
        file->lock(0, 128);
        (void)!::write(ready[1], "L", 1);
        ::usleep(200 * 1000);
        ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    {
        Console console(s.station);   // installs the notice
        s.printer.write("STATEMENT PAGE\r\n");
        std::shared_ptr<HostFile> file = HostFile::open(path, false);
        file->lock(0, 128);
        file->unlock(0, 128);
    }
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_EQ(s.terminal.printed_at_notice, "STATEMENT PAGE\r\n");
}

std::string print_and_chain(Station& station) {
    station.printer.write("PRINTED BY THE FIRST\r\n");
    return "SECOND";
}

std::string look_at_the_printer(Station& station) {
    station.terminal.read_key();   // the terminal notes the printer's file; nothing here flushes it
    return "";
}

TEST(PrintingBeforeWaits, WhatAProgramPrintedIsOnThePrinterWhenTheNextOneStarts) {
    PrintingStation s;
    const Registry programs({{"FIRST", "first", "", print_and_chain}, {"SECOND", "second", "", look_at_the_printer}});
    Station station{s.common, s.terminal, s.printer, s.drives, s.clock, programs};
    run_chain(station, "FIRST");
    ASSERT_EQ(s.terminal.printed_at_keys.size(), 1u);
    EXPECT_EQ(s.terminal.printed_at_keys[0], "PRINTED BY THE FIRST\r\n");
}

}  // namespace
}  // namespace daybook
