#include "menus/nommain.h"

#include <array>
#include <string_view>

#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"

namespace daybook {

namespace {
// The program whose choice from this menu checks the nominal ledger.
constexpr std::string_view kValidation = "validation";
// Validation's ledger for the check of the nominal ledger.
constexpr std::string_view kNominalCheck = "N";
}  // namespace

std::vector<MenuEntry> nominal_menu_entries(const Station& station) {
    std::vector<MenuEntry> entries;
    for (const ProgramEntry* entry : listed_on(station.programs, &ProgramEntry::nominal_menu))
        entries.push_back(menu_entry_of(*entry, entry->nominal_menu));
    entries.push_back({"INTEGRATED MENU", std::string(chain::kIntegratedMenu)});
    return entries;
}

std::string nommain(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        CommonArea& common = station.common;
        const std::vector<MenuEntry> entries = nominal_menu_entries(station);
        const std::optional<std::size_t> choice = choose_from_menu(console, "NOMINAL LEDGER MENU", entries);
        if (!choice) return "";
        const ProgramEntry* validation = station.programs.find(kValidation);
        if (validation && entries[*choice].program == chain_name_of(*validation)) {
            common.ledger = std::string(kNominalCheck);
        } else if (common.ledger == kNominalCheck) {
            // Back from the nominal check: the ledger goes with the daybook summary in use.
            select_ledger(common, common.nominal_file_name == "PDBSUMM" ? 'P' : 'S');
        }
        return entries[*choice].program;
    });
}

}  // namespace daybook
