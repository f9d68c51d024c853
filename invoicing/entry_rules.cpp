// Answer checks of the invoicing screens.
#include "invoicing/entry_rules.h"

#include "core/number_text.h"

namespace daybook {

// Turns typed answers into values or refuses them: a number with an optional leading minus, a
// whole number within limits, and a category code of one or two capital letters. A refusal is an
// empty optional or false.
std::optional<double> typed_number(std::string_view typed) {
    std::string_view rest = typed;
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
    // "5." and "-.5" pass; an empty answer, "-" and "." have no digit and fail.
    if (digits == 0 || points > 1) return std::nullopt;
    return number_value(typed);
}

std::optional<int> typed_whole_number(std::string_view typed, int lowest, int highest) {
    // Nine digits at most keep the sum below within a 32-bit int.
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
