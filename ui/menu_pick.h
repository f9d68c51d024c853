// The numbered menu screen the suite's menus share: a heading, the entries
// by number, and a prompt for a number or "E".
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_registry.h"

namespace daybook {
class Console;

struct MenuEntry {
    std::string title;     // as listed
    std::string program;   // the chain name it starts
};

// The name a menu chains to for a program of the registry.
std::string chain_name_of(const ProgramEntry& entry);
// The programs of the registry that a menu lists, by their place on it.
std::vector<const ProgramEntry*> listed_on(const Registry& programs, MenuPlace ProgramEntry::*menu);
// A program's line on a menu: the title its place gives, or its own.
MenuEntry menu_entry_of(const ProgramEntry& entry, const MenuPlace& place);

// Shows the entries (one column of up to 14 rows from row 7, two columns
// when there are more) and reads the choice: the index of the entry chosen,
// or nothing for "E" (or "e"). Anything else rings the bell and asks again.
// A notice the program before left (Station::notes) stands on the bottom
// row under the menu until it is left.
std::optional<std::size_t> choose_from_menu(Console& console, std::string_view heading,
                                            const std::vector<MenuEntry>& entries);

}  // namespace daybook
