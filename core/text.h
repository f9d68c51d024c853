// Texts fitted to fixed widths, as the screens, the printed lines and the
// record fields keep them, and the checks of typed text that the entry
// screens share: a number as typed, a whole number in a range, a category
// code. Every program and the store use these; none keeps a copy.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace daybook {

// The text cut or blank-padded to `width` characters.
std::string fixed_text(std::string_view text, std::size_t width);
inline std::string left_aligned(std::string_view text, std::size_t width) { return fixed_text(text, width); }
// The number's digits blank-padded on the right to `width`; a longer
// number is kept whole.
std::string left_aligned(long long number, std::size_t width);
// The number's digits right-aligned in `width` blanks ("  24" for 24 in 4);
// a longer number is kept whole.
std::string right_aligned(long long number, std::size_t width);
// The right-hand `width` characters of the text (all of it when shorter).
std::string right_part(std::string_view text, std::size_t width);
// The text without its trailing blanks.
std::string trim_right(std::string_view text);

// A number as typed: an optional leading "-", digits with at most one
// point, at least one digit, nothing else ("12.5", ".5", "-3"; not "1e5",
// "12,00", "-" or ""), and its value as VAL reads it.
std::optional<double> typed_number(std::string_view typed);
// Digits only, with a value from `lowest` to `highest`.
std::optional<int> typed_whole_number(std::string_view typed, int lowest, int highest);
// One or two capital letters.
bool is_category_code(std::string_view typed);

}  // namespace daybook
