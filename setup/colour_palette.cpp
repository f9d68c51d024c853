/*
 * Edits the six colours in a local array and writes them back together. The array is filled from
 * the configuration characters, each pass of the loop changes one line of it, and "E" ends the
 * loop and hands all six to change_configuration. Until then nothing is stored, so the screen can
 * show choices that the settings do not yet hold.
 */
#include "setup/colour_palette.h"

#include <array>
#include <cstdlib>
#include <string>

#include "setup/common_area_fill.h"
#include "ui/console.h"
#include "ui/prompt.h"

namespace daybook {

namespace {
// The position in this list is the digit stored in the configuration, so reordering the names
// would change the meaning of settings already saved. The limit of 6 is also written out in the
// two range checks below.
constexpr std::array<std::string_view, 7> kColourNames = {"BLACK", "RED", "BLUE", "VIOLET", "YELLOW", "ORANGE", "GREEN"};
constexpr int kFirstPosition = 15;   // configuration characters 15-20
constexpr int kLines = 6;
constexpr std::string_view kPrompt = " Line No. ( 'E' to END )  - ";

std::string padded_name(int colour) {
    std::string name(colour_name(colour));
    // Six is the length of the longest names, so a short one wipes out what it replaces: "RED"
    // with three blanks covers "YELLOW".
    name.resize(6, ' ');
    return name;
}

void show_line(Console& console, int line, int colour) {
    console.print(console.cursor(9 + line, 25) + console.bold_on() + std::to_string(line) + console.bold_off() +
                  "  -  " + padded_name(colour));
}
}  // namespace

std::string_view colour_name(int colour) {
    return colour >= 0 && colour < static_cast<int>(kColourNames.size()) ? kColourNames[static_cast<std::size_t>(colour)]
                                                                         : std::string_view();
}

void colour_palette(Console& console, const Drives& drives) {
    std::array<int, kLines> colours{};
    for (int i = 0; i < kLines; ++i) {
        char c = console.config(kFirstPosition + i);
        colours[static_cast<std::size_t>(i)] = c >= '0' && c <= '6' ? c - '0' : 0;   // "N" (or anything else) is BLACK
    }
    console.screen_heading("SELECT COLOUR PALETTE");
    for (int n = 0; n < static_cast<int>(kColourNames.size()); ++n)
        console.print(console.cursor(10 + n, 60) + console.bold_on() + std::to_string(n) + console.bold_off() + " = " +
                      padded_name(n));
    for (int line = 1; line <= kLines; ++line) show_line(console, line, colours[static_cast<std::size_t>(line - 1)]);
    console.print_at(17, 25, kPrompt);
    const int field_column = 25 + static_cast<int>(kPrompt.size());
    while (true) {
        std::string answer = console.field_entry_at(17, field_column, 2);
        if (answer.empty()) continue;
        if (answer == "E" || answer == "e") break;
        // Anything but digits becomes 0, which the range check below refuses along with real
        // numbers outside 1 to 6.
        const long line = check_digits(answer) ? std::strtol(answer.c_str(), nullptr, 10) : 0;
        if (line < 1 || line > kLines) {
            console.bell();
            continue;
        }
        // A reference into the array, so the redraw before each question and the assignment after
        // it both work on the stored choice.
        int& colour = colours[static_cast<std::size_t>(line - 1)];
        AskOptions keep_on_enter;
        keep_on_enter.keep_on_enter = true;
        // After a refused answer the line is shown again as it stands.
        keep_on_enter.before_each = [&] { show_line(console, static_cast<int>(line), colour); };
        const Answer<int> chosen = ask<int>(
            console, {9 + static_cast<int>(line), 32, 2},
            [](const std::string& typed) {
                // The mark for a bad entry is -1 because 0 is a real choice, BLACK.
                const long value = check_digits(typed) ? std::strtol(typed.c_str(), nullptr, 10) : -1;
                if (value < 0 || value > 6) return Answer<int>::refuse();
                return Answer<int>::accept(static_cast<int>(value));
            },
            keep_on_enter);
        if (chosen.has_value()) colour = chosen.value;
        show_line(console, static_cast<int>(line), colour);
    }
    // All six characters are rewritten, touched or not, so a position that held "N" is saved as
    // "0". Position 15 is index 14 of the string, hence the minus 1.
    change_configuration(console.common(), drives, [&colours](std::string& status) {
        for (int i = 0; i < kLines; ++i)
            status[static_cast<std::size_t>(kFirstPosition - 1 + i)] = static_cast<char>('0' + colours[static_cast<std::size_t>(i)]);
    });
}

}  // namespace daybook
