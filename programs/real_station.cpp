#include "programs/real_station.h"

#include "exchange/printer_setting.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "programs/registry.h"
#include "store/checkpoint.h"

namespace daybook {

RealStation::RealStation()
    : printer(make_printer(printer_destination(environment_setting("DAYBOOK_PRINTER"), current_folder()))),
      drives(current_folder(), drive_folders_from_environment()),
      station{common, terminal, *printer, drives, clock, suite_programs()} {}

// What the stopped program printed still reaches the printer; a printer
// that fails now as well is not reported over the error that stopped it.
void print_what_is_held(RealStation& real) {
    try {
        real.printer->flush();
    } catch (const RunTimeError&) {
    }
}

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
        print_what_is_held(real);
        real.terminal.restore();
        std::fprintf(stderr, "\n%s\n", error.what());
        checkpoint_quietly(real.drives);
        return 2;
    } catch (const InputEnded&) {
        print_what_is_held(real);
        real.terminal.restore();
        std::fprintf(stderr, "\ninput ended\n");
        checkpoint_quietly(real.drives);
        return 3;
    } catch (const std::exception& error) {
        // Any other failure still gives the keyboard back before it is reported.
        print_what_is_held(real);
        real.terminal.restore();
        std::fprintf(stderr, "\ninternal error: %s\n", error.what());
        checkpoint_quietly(real.drives);
        return 2;
    }
}

}  // namespace daybook
