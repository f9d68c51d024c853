// A workstation for scripted runs of the suite's programs in-process: keys
// from a script, a libvterm screen, a captured printer, a temporary data
// folder and a fixed date. Running out of keys throws InputEnded with the
// screen in its message, so a test fails instead of hanging.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "tests/support/emulated_screen.h"
#include "tests/support/temp_folder.h"
#include "ui/station.h"

namespace daybook::testing {

// The configuration line of a test installation: drive C (the test folder),
// open item, stand-alone, IBM screen, hard disk, invoice production.
inline constexpr std::string_view kTestStatusLine = "COSNNNYNNIHNNNNNNNNNNMNNNNNNNNYCNYNNNNNNNNNNNNNNNN";
static_assert(kTestStatusLine.size() == 50);

class ScriptedTerminal : public Terminal {
public:
    explicit ScriptedTerminal(EmulatedScreen& screen) : screen_(screen) {}
    void write(std::string_view bytes) override;
    int read_key() override;
    void add_keys(std::string_view script);
    std::size_t keys_left() const { return keys_.size(); }
    const std::string& output() const { return output_; }   // every byte written, CP437
    void clear_output() { output_.clear(); }
    // Told every write after the screen has it (a test that stops the
    // process at a given screen).
    std::function<void(std::string_view bytes)> on_write;

private:
    EmulatedScreen& screen_;
    std::deque<int> keys_;
    std::string output_;
};

class CapturedPrinter : public Printer {
public:
    void write(std::string_view bytes) override { bytes_ += bytes; }
    const std::string& bytes() const { return bytes_; }
    // The printed lines without their line ends (a last unfinished line too).
    std::vector<std::string> lines() const;

private:
    std::string bytes_;
};

class Workstation {
public:
    explicit Workstation(CalendarDate today = {1987, 3, 15});
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // Fills the common area exactly as the start-up program does for the
    // given ledger and run date (DDMMYY), data in the folder. STATUS (drive
    // C, IBM screen), NAME ("TEST TRADING CO") and the ledger's daybook
    // transaction file are written first when the folder has none.
    void start_suite(char ledger = 'S', std::string_view run_date = "150387");
    void type(std::string_view script) { terminal.add_keys(script); }
    // Runs one program by name; returns the name it chains to.
    std::string run(std::string_view program);
    // Runs a chain from `first`; true when it reached `stop_before`.
    bool run_until(std::string_view first, std::string_view stop_before);
    std::string screen_dump() const { return screen.dump(); }

    TempFolder folder;
    EmulatedScreen screen;
    ScriptedTerminal terminal{screen};
    CapturedPrinter printer;
    Drives drives;
    FixedClock clock;
    CommonArea common;
    Station station;
};

// True when a program wrote `text` to the screen at some point (messages
// that a later screen covers).
bool output_contains(const Workstation& ws, std::string_view text);

}  // namespace daybook::testing
