// The trapped error's two lines.
#include "ui/program_error.h"

namespace daybook {

namespace {
// PRINT of an integer: a blank in front of zero and positive numbers.
std::string printed_number(int number) { return number < 0 ? std::to_string(number) : " " + std::to_string(number); }
}  // namespace

std::string program_error_line(const RunTimeError& error) {
    return "PROGRAM ERROR - CODE =" + printed_number(error.code());
}

std::string program_error_line_number(const RunTimeError& error) {
    return "LINE NO" + printed_number(error.line()) + " (" + error.source_file() + ")";
}

void show_program_error(Console& console, const RunTimeError& error) {
    console.print(console.clear_below(22, 1) + program_error_line(error) + console.cursor(23, 1) +
                  program_error_line_number(error) + console.cursor(24, 1));
}

}  // namespace daybook
