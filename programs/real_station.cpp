#include "programs/real_station.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "exchange/pdf_printer.h"
#include "platform/run_time_error.h"
#include "programs/registry.h"
#include "store/checkpoint.h"

extern char** environ;

namespace daybook {

namespace {
std::string working_folder() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string printer_destination(const std::string& folder) {
    const char* setting = std::getenv("DAYBOOK_PRINTER");
    return setting && *setting ? std::string(setting) : folder + "/printer.txt";
}

// "pdf:FILE" (or "pdf:LINES:FILE") makes a PDF document; anything else is
// the spooling printer's file or command.
std::unique_ptr<Printer> make_printer(const std::string& destination) {
    std::string path;
    int page_lines = 0;
    if (pdf_printer_setting(destination, path, page_lines)) return std::make_unique<PdfPrinter>(path, page_lines);
    return std::make_unique<SpoolPrinter>(destination);
}
}  // namespace

RealStation::RealStation()
    : printer(make_printer(printer_destination(working_folder()))),
      drives(working_folder(), drive_folders_from_environment(environ)),
      station{common, terminal, *printer, drives, clock, suite_programs()} {}

namespace {
// The journals of a suite that ended on an error are checkpointed too, if
// the disk allows; what it does not allow stays for the next program.
void checkpoint_quietly(const Drives& drives) {
    try {
        checkpoint_at_end(drives);
    } catch (...) {
    }
}
}  // namespace

int run_suite(RealStation& real, const std::string& first) {
    try {
        run_chain(real.station, first);
        real.terminal.restore();
        // The books wholly on the disk as the suite ends, its journals spent.
        checkpoint_at_end(real.drives);
        return 0;
    } catch (const RunTimeError& error) {
        real.terminal.restore();
        std::fprintf(stderr, "\n%s\n", error.what());
        checkpoint_quietly(real.drives);
        return 2;
    } catch (const InputEnded&) {
        real.terminal.restore();
        std::fprintf(stderr, "\ninput ended\n");
        checkpoint_quietly(real.drives);
        return 3;
    } catch (const std::exception& error) {
        // Any other failure still gives the keyboard back before it is reported.
        real.terminal.restore();
        std::fprintf(stderr, "\ninternal error: %s\n", error.what());
        checkpoint_quietly(real.drives);
        return 2;
    }
}

}  // namespace daybook
