/*
 * Turns the program registry into numbered menus and reads the user's choice. A caller picks the
 * entries for one menu with listed_on(), turns each into a title and chain name with
 * menu_entry_of(), and passes them to choose_from_menu(). The index that comes back refers to that
 * same list, so its order must not change in between. Drawing a menu also uses up the notice held
 * in the station's notes.
 */
#include "ui/menu_pick.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/program_registry.h"
#include "ui/console.h"
#include "ui/prompt.h"

namespace daybook {

namespace {
constexpr int kFirstRow = 7;
// Fourteen rows from row 7 end at row 20, which leaves row 21 blank above the prompt.
constexpr int kRowsPerColumn = 14;
constexpr int kPromptRow = 22;
constexpr std::string_view kPrompt = "Enter Option Number ( or 'E' to END ) - ";
constexpr int kPromptColumn = 18;
constexpr int kNoticeRow = 24;

// A line the program before left for the menu (validation's verdict), on
// the bottom row under the menu, once.
void show_notice(Console& console) {
    std::string& notice = console.station().notes.notice;
    if (notice.empty()) return;
    // A notice of 30 characters starts at column 26. The length is tested first because 80 minus a
    // longer size would wrap round in unsigned arithmetic.
    const int column = notice.size() < 80 ? static_cast<int>((80 - notice.size()) / 2) + 1 : 1;
    console.print(console.clear_line_at(kNoticeRow, 1) + console.cursor(kNoticeRow, column) + notice.substr(0, 80));
    // `notice` refers to the station's own string, so clearing it here keeps the next menu from
    // showing it again.
    notice.clear();
}
}  // namespace

std::string chain_name_of(const ProgramEntry& entry) {
    return std::string(entry.chain_name.empty() ? entry.deliverable : entry.chain_name);
}

// `menu` is a pointer to member that selects which menu's place is looked at. The result points at
// the entries and does not copy them, so it must not outlive them.
std::vector<const ProgramEntry*> listed_on(const Registry& programs, MenuPlace ProgramEntry::*menu) {
    std::vector<const ProgramEntry*> listed;
    for (const ProgramEntry& entry : programs.entries())
        if ((entry.*menu).listed()) listed.push_back(&entry);
    // The sort is stable, so programs with the same position keep their registry order.
    std::stable_sort(listed.begin(), listed.end(), [menu](const ProgramEntry* a, const ProgramEntry* b) {
        return (a->*menu).position < (b->*menu).position;
    });
    return listed;
}

MenuEntry menu_entry_of(const ProgramEntry& entry, const MenuPlace& place) {
    return {std::string(place.title.empty() ? entry.title : place.title), chain_name_of(entry)};
}

std::optional<std::size_t> choose_from_menu(Console& console, std::string_view heading,
                                            const std::vector<MenuEntry>& entries) {
    console.screen_heading(heading);
    const bool two_columns = entries.size() > static_cast<std::size_t>(kRowsPerColumn);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With 20 entries, the seventeenth (i = 16) goes to row 9 of the right column. The two
        // columns have room for 28.
        const int row = kFirstRow + static_cast<int>(i % kRowsPerColumn);
        const int column = two_columns ? (i < static_cast<std::size_t>(kRowsPerColumn) ? 4 : 42) : 22;
        char number[4];
        std::snprintf(number, sizeof number, "%2zu", (i + 1) % 100);
        // Two digits, two blanks and 33 characters of title fill columns 4 to 40, clear of the
        // right column at 42.
        console.print(console.cursor(row, column) + console.bold_on() + number + console.bold_off() + "  " +
                      entries[i].title.substr(0, 33));
    }
    console.print_at(kPromptRow, kPromptColumn, kPrompt);
    // Comes after the heading, which clears the screen and would wipe the notice out.
    show_notice(console);
    const int field_column = kPromptColumn + static_cast<int>(kPrompt.size());
    const Answer<std::size_t> choice = ask<std::size_t>(
        console, {kPromptRow, field_column, 2},
        [&entries](const std::string& answer) {
            // Text that is not a number becomes 0 and is refused by the range test with the
            // numbers that are too high.
            const long number = check_digits(answer) ? std::strtol(answer.c_str(), nullptr, 10) : 0;
            if (number < 1 || static_cast<std::size_t>(number) > entries.size()) return Answer<std::size_t>::refuse();
            return Answer<std::size_t>::accept(static_cast<std::size_t>(number - 1));
        },
        with_commands({kEndWord, {"e", AnswerKind::kEnd}}));
    if (choice.ended()) return std::nullopt;
    return choice.value;
}

}  // namespace daybook
