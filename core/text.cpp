// Fixed-width texts and the checks of typed text.
#include "core/text.h"

#include "core/number_text.h"

namespace daybook {

// Lays texts and numbers out in columns and checks typed text, each function working on its
// arguments alone. fixed_text and right_part cut what is too long, while left_aligned and
// right_aligned let a long number overrun the width so that no digit is lost. The typed checks
// return nullopt or false on refusal.
std::string fixed_text(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string left_aligned(long long number, std::size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

std::string right_aligned(long long number, std::size_t width) {
    const std::string digits = std::to_string(number);
    return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

std::string right_part(std::string_view text, std::size_t width) {
    return std::string(text.size() <= width ? text : text.substr(text.size() - width));
}

std::string trim_right(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string(text.substr(0, end));
}

std::optional<double> typed_number(std::string_view typed) {
    std::string_view rest = typed;
    // The sign is dropped for the check only; number_value gets the whole text and applies it.
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    int digits = 0, points = 0;
    for (char c : rest) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    // number_value gives 0 for a text without digits, so "-" and "." must be refused here; "5."
    // and ".5" pass.
    if (digits == 0 || points > 1) return std::nullopt;
    return number_value(typed);
}

std::optional<int> typed_whole_number(std::string_view typed, int lowest, int highest) {
    // Nine digits reach at most 999999999, which keeps value within a 32-bit int; leading zeros
    // count towards the nine.
    if (typed.empty() || typed.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : typed) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

bool is_category_code(std::string_view typed) {
    if (typed.empty() || typed.size() > 2) return false;
    for (char c : typed) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

}  // namespace daybook
