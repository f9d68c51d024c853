/*
 * Draws a single screen that describes the installation, then waits for a key. Everything shown
 * comes from the console's common area, either character by character through console.config or
 * through the drive functions, and nothing is changed. The optional extras are first filtered from
 * a fixed table into a list, so that those switched on fill the two columns without gaps.
 */
#include "setup/configuration_display.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "setup/boxed_heading.h"
#include "setup/common_area_fill.h"
#include "ui/console.h"

namespace daybook {

namespace {

struct OptionalExtra {
    int position;            // configuration character
    std::string_view name;
};

// In the order they are listed; each shows when its switch is "Y".
constexpr std::array<OptionalExtra, 15> kOptionalExtras = {{
    {5, "Stock System"},       {29, "Stock Control"},      {31, "Invoice Production"},
    {27, "Data Exporter"},     {21, "Analysis Tables"},    {9, "Activity Reports"},
    {13, "Turnover Analysis"}, {24, "Partnership Nominal"}, {30, "Telex/Contact Names"},
    {36, "Credit Status Rep."}, {33, "Network Version"},   {38, "Direct Screen Addr"},
    {39, "Colour Monitor"},    {46, "Extra Tran. Refs."},  {47, "Load-Picking"},
}};
constexpr int kLoadPicking = 47;   // on for any value but "N"

std::string_view machine_name(char type) {
    switch (type) {
        case 'A': return "Apricot";
        case 'S': return "Sirius";
        default: return "I.B.M.";
    }
}

// Keeps the order of the table. The views returned point at string literals, so they stay valid
// after the call.
std::vector<std::string_view> extras_on(const Console& console) {
    std::vector<std::string_view> on;
    for (const OptionalExtra& extra : kOptionalExtras) {
        char value = console.config(extra.position);
        // A blank switch therefore counts as on for Load-Picking and as off for the others.
        if (extra.position == kLoadPicking ? value != 'N' : value == 'Y') on.push_back(extra.name);
    }
    return on;
}

// The subtraction is unsigned, so the text must not be longer than 80 characters. A text of 25
// characters starts at (80 - 25) / 2 + 1 = column 28.
void centred(Console& console, int row, std::string_view text) {
    console.print_at(row, static_cast<int>((80 - text.size()) / 2) + 1, text);
}

}  // namespace

void configuration_display(Console& console) {
    const CommonArea& common = console.common();
    console.print(console.clear_screen() + console.bold_off());
    boxed_text(console, 1,
               "  DATA   Drive - " + std::string(1, data_drive(common)) + ":      COMMON Drive - " +
                   std::string(1, common_drive(common)) + ":  ");
    // The tests here have a default side: any value but 'F' is shown as a hard disk.
    boxed_text(console, 4,
               std::string(" ") + (console.config(11) == 'F' ? "Floppy Disk" : "Hard Disk") + " - " +
                   std::string(machine_name(console.config(10))) + " Version Of ");
    boxed_text(console, 7,
               std::string(" ") + (console.config(3) == 'S' ? "Stand-Alone" : "Integrated") +
                   (console.config(2) == 'B' ? " Balance-Forward" : " Open-Item") + " Accounts ");
    console.print(console.cursor(11, 33) + console.bold_on() + "Optional Extras" + console.bold_off());
    const std::vector<std::string_view> on = extras_on(console);
    // Fills each row left to right: entries 0 and 1 share row 13, entry 2 starts row 14. With all
    // 15 on, the last is on row 20, just above the line at row 21.
    for (std::size_t i = 0; i < on.size(); ++i) {
        const int row = 13 + static_cast<int>(i / 2);
        const int column = i % 2 == 0 ? 18 : 44;
        console.print_at(row, column, on[i]);
    }
    // The data files lie in the drive's own folder: there is no sub-directory.
    const std::string sub_directory;
    centred(console, 21,
            "{ Sub-directory is " + sub_directory + " }-{ Status Drive is " + common.status_path + " }");
    centred(console, 23, "Press any key to continue");
    console.read_key();
}

}  // namespace daybook
