// The STATUS file: one line of text, the 50-character
// configuration line. Read by start-up and data set-up, written by them only.
#pragma once
#include <cstddef>
#include <string>

namespace daybook {

inline constexpr std::size_t kStatusLineLength = 50;

// A line as every reader uses it: cut to 50 characters, or padded on the
// right with "N" to 50.
std::string pad_status_line(const std::string& line);

// Opens STATUS at its host path for sequential input, reads one line and
// pads it. A missing file is run-time error 53 naming STATUS; a file with no
// line at all is error 62 (input past end), as in the run time; an empty line
// reads as 50 "N".
std::string read_status_line(const std::string& host_path);

// Replaces the file with the line (padded or cut to 50 characters) and a
// carriage return and line feed.
void write_status_line(const std::string& host_path, const std::string& line);

}  // namespace daybook
