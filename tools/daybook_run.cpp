// daybook-run: starts any program of the suite by its chain name or
// deliverable name, with the common area filled exactly as start-up fills
// it for a run date and a ledger given on the command line. For scripts,
// batch jobs and tests; keys come from the terminal, or from standard input
// when that is not a terminal.
//
//   daybook-run --date DDMMYY --ledger S|P PROGRAM
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/run_time_error.h"
#include "programs/real_station.h"
#include "programs/registry.h"
#include "setup/common_area_fill.h"

namespace {

constexpr const char* kUsage = "usage: daybook-run --date DDMMYY --ledger S|P PROGRAM\n";

struct Arguments {
    std::string date;
    std::string ledger;
    std::string program;
};

bool parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if ((arg == "--date" || arg == "--ledger") && i + 1 < argc) {
            (arg == "--date" ? out.date : out.ledger) = argv[++i];
        } else if (!arg.starts_with("-") && out.program.empty()) {
            out.program = arg;
        } else {
            return false;
        }
    }
    return !out.date.empty() && !out.ledger.empty() && !out.program.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::fputs(kUsage, stderr);
        return 64;
    }
    if (args.ledger != "S" && args.ledger != "P") {
        std::fprintf(stderr, "daybook-run: the ledger must be S (sales) or P (purchase), not \"%s\"\n",
                     args.ledger.c_str());
        return 64;
    }
    if (!daybook::check_date(args.date).valid) {
        std::fprintf(stderr, "daybook-run: \"%s\" is not a run date typed as DDMMYY (for example 150387)\n",
                     args.date.c_str());
        return 64;
    }
    if (!daybook::suite_programs().contains(args.program)) {
        std::fprintf(stderr, "daybook-run: there is no program called \"%s\" in the suite\n", args.program.c_str());
        return 64;
    }
    daybook::RealStation real;
    try {
        daybook::fill_common_area(real.common, real.drives, args.ledger[0], args.date);
    } catch (const daybook::RunTimeError& error) {
        real.terminal.restore();
        std::fprintf(stderr, "daybook-run: %s\n", error.what());
        return 2;
    }
    return daybook::run_suite(real, args.program);
}
