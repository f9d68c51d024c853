// The title box of the set-up and start-up screens: a text centred in a
// double-line box on three rows.
#pragma once
#include <string_view>

namespace daybook {
class Console;

// Draws the box with `inside` (blanks included) on rows top..top+2, centred.
void boxed_text(Console& console, int top, std::string_view inside);
// The box's left column for an inside text of this length.
int boxed_text_column(std::size_t inside_length);

}  // namespace daybook
