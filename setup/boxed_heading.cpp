/*
 * Draws a three-row box around a text, centred on 80 columns: 20 characters inside make a box 22
 * wide starting at column 30.
 */
#include "setup/boxed_heading.h"

#include "ui/console.h"

namespace daybook {

int boxed_text_column(std::size_t inside_length) { return static_cast<int>((80 - (inside_length + 2)) / 2) + 1; }

void boxed_text(Console& console, int top, std::string_view inside) {
    const int column = boxed_text_column(inside.size());
    console.print(console.cursor(top, column) + box_top(inside.size()) + console.cursor(top + 1, column) +
                  box_middle(inside) + console.cursor(top + 2, column) + box_bottom(inside.size()));
}

}  // namespace daybook
