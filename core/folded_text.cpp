// Folding text at its blanks.
#include "core/folded_text.h"

namespace daybook {

// Packs words greedily into lines whose width depends on the line's index. The list form copies
// its widths into a vector for the other overload, which gathers finished lines in `lines` and the
// open one in `current`.
std::vector<std::string> folded(std::string_view text, std::initializer_list<std::size_t> widths) {
    return folded(text, std::vector<std::size_t>(widths));
}

std::vector<std::string> folded(std::string_view text, const std::vector<std::size_t>& widths) {
    std::vector<std::string> lines;
    if (widths.empty()) return lines;
    const auto width_of = [&](std::size_t line) {
        const std::size_t width = widths[line < widths.size() ? line : widths.size() - 1];
        return width > 0 ? width : 1;   // a line holds a character at least
    };
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        if (text[start] == ' ') {
            ++start;
            continue;
        }
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(start, end - start);
        start = end;
        // A word that does not fit closes the open line and is tried again at the next line's
        // width; on an empty line it is cut, so the loop ends. With widths 5 and 3, "ab cdefg"
        // gives "ab", "cde", "fg".
        while (!word.empty()) {
            const std::size_t width = width_of(lines.size());
            const std::size_t needed = current.empty() ? word.size() : current.size() + 1 + word.size();
            if (needed <= width) {
                if (!current.empty()) current += ' ';
                current += word;
                word = {};
            } else if (!current.empty()) {
                lines.push_back(current);
                current.clear();
            } else {
                lines.emplace_back(word.substr(0, width));   // a word wider than its line
                word = word.substr(width);
            }
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

}  // namespace daybook
