// Looking at what a program printed: the lines that hold a text, lines
// without their trailing blanks, and texts placed at or taken from columns.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/workstation.h"

namespace daybook::testing {

// The printed lines that contain `text`.
std::vector<std::string> printed_lines_with(const Workstation& ws, std::string_view text);
// Printed lines without their trailing blanks.
std::vector<std::string> trimmed(const std::vector<std::string>& lines);
// A line of texts at their columns (1-based), as a trimmed printed line.
std::string at(std::initializer_list<std::pair<int, std::string>> fields);
// Text of a printed line from a column (1-based), `width` characters.
std::string columns(const std::string& line, int column, int width);

}  // namespace daybook::testing
