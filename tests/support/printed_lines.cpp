/*
 * Picks out and lays out printed lines so that tests can compare them by text or by column.
 */
#include "tests/support/printed_lines.h"

#include "store/record_bytes.h"

namespace daybook::testing {

std::vector<std::string> printed_lines_with(const Workstation& ws, std::string_view text) {
    std::vector<std::string> out;
    for (const std::string& line : ws.printer.lines()) {
        if (line.find(text) != std::string::npos) out.push_back(line);
    }
    return out;
}

std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) out.push_back(trim_right(line));
    return out;
}

std::string at(std::initializer_list<std::pair<int, std::string>> fields) {
    std::string line;
    for (const auto& [column, text] : fields) {
        // Fields must come in column order, because resize() cuts as well as pads: "ABCDE" at 1
        // and "X" at 4 give "ABCX".
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

std::string columns(const std::string& line, int column, int width) {
    std::string padded = line;
    // Padding first keeps substr() in range, so columns("ABC", 5, 3) gives three blanks instead of
    // throwing.
    padded.resize(static_cast<std::size_t>(column - 1 + width), ' ');
    return padded.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
}

}  // namespace daybook::testing
