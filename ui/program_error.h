// The error report of the two programs that trap run-time errors (the VAT
// memorandum and the file maintenance menu): the error's code and the source
// line that raised it, at the foot of the screen, before the program stops.
#pragma once
#include <string>

#include "platform/run_time_error.h"
#include "ui/console.h"

namespace daybook {

// "PROGRAM ERROR - CODE =" and the code as the run time prints a number
// (" 53"), then "LINE NO" and the source line in the same way, followed by
// the source file it is in, since the suite's lines are numbered per file.
std::string program_error_line(const RunTimeError& error);
std::string program_error_line_number(const RunTimeError& error);

// Shows the two lines on rows 22 and 23 (the rows below cleared) and leaves
// the cursor on row 24, column 1. The caller then stops the program by
// letting the error go on to the runner, which gives the keyboard back.
void show_program_error(Console& console, const RunTimeError& error);

}  // namespace daybook
