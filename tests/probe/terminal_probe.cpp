// The probe program on the real terminal with the common area filled for an
// ANSI terminal, for the end-to-end terminal test.
#include "programs/real_station.h"
#include "ui/terminal_family.h"

int main() {
    daybook::RealStation real;
    daybook::set_terminal_strings(real.common, 'I');
    real.common.status_line = std::string(50, 'N');
    real.common.company_name = "PROBE COMPANY";
    real.common.run_date = "15.03.87";
    real.common.start_marker = "O.K.";
    return daybook::run_suite(real, "PROBE");
}
