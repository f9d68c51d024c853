/*
 * Builds the ledger menu from the program registry and the common area, and returns the chain name
 * of the entry picked, or an empty string for none. Registry entries come first, filtered by
 * ledger and kind of system, and the ways out of the menu follow them. The entries are built once
 * per run, and the index picked refers to that same list.
 */
#include "menus/ldgmain.h"

#include <array>
#include <string_view>

#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"

namespace daybook {

namespace {

bool is_shown(Shown shown, const CommonArea& common) {
    switch (shown) {
        case Shown::kAlways: return true;
        case Shown::kSalesOnly: return common.ledger == "S";
        case Shown::kStandAloneOnly: return common.system_kind == "S";
    }
    // Reached only by a value outside the cases above, which keeps its entry off the menu.
    return false;
}

}  // namespace

std::vector<MenuEntry> ledger_menu_entries(const Station& station) {
    std::vector<MenuEntry> entries;
    for (const ProgramEntry* entry : listed_on(station.programs, &ProgramEntry::ledger_menu)) {
        if (is_shown(entry->ledger_menu.shown, station.common)) entries.push_back(menu_entry_of(*entry, entry->ledger_menu));
    }
    if (station.common.system_kind == "S") {
        entries.push_back({"CHANGE RUN DATE OR LEDGER", std::string(chain::kStartup)});
    } else {
        entries.push_back({"INTEGRATED MENU", std::string(chain::kIntegratedMenu)});
        entries.push_back({"CHANGE RUN DATE", std::string(chain::kStartup)});
    }
    return entries;
}

std::string ldgmain(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        const std::vector<MenuEntry> entries = ledger_menu_entries(station);
        const std::string heading = station.common.ledger == "P" ? "PURCHASE LEDGER MENU" : "SALES LEDGER MENU";
        const std::optional<std::size_t> choice = choose_from_menu(console, heading, entries);
        return choice ? entries[*choice].program : "";
    });
}

}  // namespace daybook
