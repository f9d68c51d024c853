#include "menus/invmain.h"

#include <array>

#include "framework/console.h"
#include "menus/menu_screen.h"
#include "setup/common_area_fill.h"

namespace daybook {

namespace {
struct IntegratedChoice {
    std::string_view title;
    char ledger;               // '\0': no ledger to select
    std::string_view program;
};

constexpr std::array<IntegratedChoice, 5> kChoices = {{
    {"SALES LEDGER", 'S', "LDGMAIN"},
    {"PURCHASE LEDGER", 'P', "LDGMAIN"},
    {"SALES NOMINAL MENU", 'S', "NOMMAIN"},
    {"PURCHASE NOMINAL MENU", 'P', "NOMMAIN"},
    {"CHANGE RUN DATE", '\0', "CFGRUN"},
}};
}  // namespace

std::string invmain(Station& station) {
    std::optional<Console> console = start_program(station);
    if (!console) return "";
    std::vector<MenuEntry> entries;
    for (const IntegratedChoice& c : kChoices) entries.push_back({std::string(c.title), std::string(c.program)});
    const std::optional<std::size_t> choice = choose_from_menu(*console, "INTEGRATED ACCOUNTING MENU", entries);
    if (!choice) return "";
    const IntegratedChoice& chosen = kChoices[*choice];
    if (chosen.ledger) {
        console->print(console->cursor(22, 35) + console->reverse_on() + "PLEASE WAIT" + console->reverse_off());
        select_ledger_files(station.common, station.drives, chosen.ledger);
    }
    return std::string(chosen.program);
}

}  // namespace daybook
