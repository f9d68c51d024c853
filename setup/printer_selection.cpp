/*
 * Lists the printers in numbered columns, marks the current one in reverse video and asks for a
 * number until it gets a usable one or is told to leave. A choice goes first into the common
 * area's printer strings and then, if the printer is a different one, into the configuration line.
 * Leaving with Enter or E changes neither.
 */
#include "setup/printer_selection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "setup/colour_palette.h"
#include "setup/common_area_fill.h"
#include "ui/console.h"

namespace daybook {

namespace {
constexpr int kFirstRow = 8;
constexpr int kRowsPerColumn = 13;   // rows 8 to 20
constexpr int kFirstColumn = 5;
constexpr std::size_t kThreeColumns = 3 * kRowsPerColumn;
constexpr std::string_view kPrompt = "   Enter One Of The Above - ";
constexpr int kChoiceWidth = 2;
// The field ends in column 79: a terminal's cursor cannot step back out of
// column 80 to redraw it.
constexpr int kLastPromptColumn = 79 - static_cast<int>(kPrompt.size()) - kChoiceWidth + 1;
}  // namespace

// Fills each column downwards before starting the next: entry 14 of 20 (index 13) goes to row 8,
// column 30, with 21 characters for its name. The 4 taken from the step are the two-digit number,
// the space after it and a gap before the next column. With 40 printers the fourth column starts
// at 62 and its names end in column 79.
ListPlace printer_list_place(std::size_t index, std::size_t count) {
    const int step = count > kThreeColumns ? 19 : 25;
    const int column = kFirstColumn + step * static_cast<int>(index / kRowsPerColumn);
    return {kFirstRow + static_cast<int>(index % kRowsPerColumn), column, step - 4};
}

void printer_selection(Console& console, const Drives& drives, const std::vector<PrinterDefinition>& printers) {
    CommonArea& common = console.common();
    // When no type code matches, this is the first printer, which is then the one highlighted; it
    // is empty only for an empty list.
    const std::optional<std::size_t> current = current_printer(printers, common.config(37));
    console.screen_heading("PRINTER CONFIGURATION SELECTION");
    int last_column = kFirstColumn;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        const ListPlace place = printer_list_place(i, printers.size());
        char number[4];
        std::snprintf(number, sizeof number, "%2zu", (i + 1) % 100);
        std::string name = printers[i].name.substr(0, static_cast<std::size_t>(place.name_width));
        if (current && *current == i) name = console.reverse_on() + name + console.reverse_off();
        console.print(console.cursor(place.row, place.column) + console.bold_on() + number + console.bold_off() + " " +
                      name);
        last_column = place.column;
    }
    // Under the last column of the list, but never so far right that the
    // prompt and its two-character field would run off the row.
    const int prompt_column = std::min(last_column, kLastPromptColumn);
    console.print_at(21, prompt_column, kPrompt);
    // With three columns the last starts at 55, so the prompt is held at 50 and the field takes
    // columns 78 and 79.
    const int field_column = prompt_column + static_cast<int>(kPrompt.size());
    while (true) {
        std::string answer = console.field_entry_at(21, field_column, kChoiceWidth);
        if (answer.empty() || answer == "E" || answer == "e") return;
        // Anything that is not a number becomes 0, which the range check below turns away with the
        // bell. Base 10 is given so that "08" is read as 8.
        const long choice = check_digits(answer) ? std::strtol(answer.c_str(), nullptr, 10) : 0;
        if (choice < 1 || static_cast<std::size_t>(choice) > printers.size()) {
            console.bell();
            continue;
        }
        const std::size_t chosen = static_cast<std::size_t>(choice - 1);
        put_printer_strings(common, printers[chosen]);
        // The strings above are put in place even for the printer already in use; the
        // configuration line is changed only for another one.
        if (!current || *current != chosen) {
            const char type_code = printers[chosen].type_code.empty() ? ' ' : printers[chosen].type_code[0];
            // The line is indexed from 0, so character 37 is line[36]; a printer without a type
            // code leaves a space there.
            change_configuration(common, drives, [type_code](std::string& line) { line[36] = type_code; });
        }
        if (is_colour_printer(printers[chosen].type_code)) colour_palette(console, drives);
        return;
    }
}

}  // namespace daybook
