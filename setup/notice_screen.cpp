/*
 * Builds the whole screen as one string, a double-line box of fixed text with a reverse-video
 * prompt under it, and prints it in a single call. The missing-printers line and the bell come
 * after it, and the wait for a key comes last, so everything drawn stays up until the operator
 * answers.
 */
#include "setup/notice_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "ui/console.h"

namespace daybook {

namespace {
constexpr std::size_t kInsideWidth = 64;
constexpr int kBoxTop = 3;
constexpr std::array<std::string_view, 14> kNotice = {
    "",
    "                         N O T I C E",
    "",
    "  This software is supplied as it stands, without warranty of",
    "  any kind, express or implied, including any warranty that it",
    "  is fit for a particular purpose. The suppliers accept no",
    "  liability for any loss or damage, direct or consequential,",
    "  arising from its use, or from the loss or corruption of data.",
    "",
    "  It is licensed for use by one business on the condition that",
    "  its books are checked with the data validation program and",
    "  backed up regularly, and always before a month-end or a",
    "  year-end is run.",
    "",
};
constexpr std::string_view kPressAnyKey = " PRESS ANY KEY TO CONTINUE ";
constexpr std::string_view kPrintersMissing = "PRINTERS.DRV Not Found";
}  // namespace

void show_notice(Console& console, bool printers_missing) {
    // The two sides add 2 to the 64 columns inside, so (80 - 66) / 2 + 1 puts the box in columns 8
    // to 73.
    const int column = static_cast<int>((80 - (kInsideWidth + 2)) / 2) + 1;
    std::string out = console.clear_screen() + console.cursor(kBoxTop, column) + box_top(kInsideWidth);
    int row = kBoxTop + 1;
    for (std::string_view line : kNotice) {
        std::string inside(line);
        // Padding to the full width keeps the right-hand side straight; a line longer than 64
        // characters would be cut here.
        inside.resize(kInsideWidth, ' ');
        out += console.cursor(row++, column) + box_middle(inside);
    }
    out += console.cursor(row, column) + box_bottom(kInsideWidth);
    // After the 14 lines row is 18, where the bottom edge goes, so the prompt stands on row 20.
    out += console.cursor(row + 2, static_cast<int>((80 - kPressAnyKey.size()) / 2)) + console.reverse_on() +
           std::string(kPressAnyKey) + console.reverse_off();
    console.print(out);
    if (printers_missing) {
        console.print_at(23, 30, kPrintersMissing);
        console.bell();
    }
    console.read_key();
}

}  // namespace daybook
