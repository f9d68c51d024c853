// A text cut or blank-padded to a fixed width, as the record codecs keep
// their text fields (the view of a field is always its full stored width).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace daybook {

inline std::string fixed_text(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// A whole number's digits right-aligned in `width` blanks; a longer
// number is kept whole.
inline std::string right_aligned_number(int number, std::size_t width) {
    const std::string digits = std::to_string(number);
    return digits.size() < width ? std::string(width - digits.size(), ' ') + digits : digits;
}

}  // namespace daybook
