// Numbers and texts fitted to the fixed columns of the posting screens and
// printed lines.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace daybook {

// The number right-aligned in `width` characters ("  24" for 24 in 4).
inline std::string right_aligned(int number, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%*d", width, number);
    return text;
}

// The text cut or blank-padded to `width` characters.
inline std::string left_aligned(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The right-hand `width` characters of the text (all of it when shorter).
inline std::string right_part(std::string_view text, std::size_t width) {
    return std::string(text.size() <= width ? text : text.substr(text.size() - width));
}

}  // namespace daybook
