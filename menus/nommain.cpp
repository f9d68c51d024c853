#include "menus/nommain.h"

#include <array>
#include <string_view>

#include "framework/chain_names.h"
#include "framework/console.h"

namespace daybook {

namespace {
constexpr std::array<std::string_view, 3> kNominalPrograms = {"nominal_print", "nominal_display", "nominal_rename"};
constexpr std::string_view kValidation = "validation";
// After the check, before the way back to the integrated menu, which stays
// last.
constexpr std::string_view kBankReconciliation = "bank_reconciliation";
// Validation's ledger for the check of the nominal ledger.
constexpr std::string_view kNominalCheck = "N";
}  // namespace

std::vector<MenuEntry> nominal_menu_entries(const Station& station) {
    std::vector<MenuEntry> entries;
    for (std::string_view deliverable : kNominalPrograms)
        if (const ProgramEntry* entry = station.programs.find(deliverable))
            entries.push_back({std::string(entry->title), chain_name_of(*entry)});
    if (const ProgramEntry* entry = station.programs.find(kValidation))
        entries.push_back({"NOMINAL LEDGER CHECK", chain_name_of(*entry)});
    if (const ProgramEntry* entry = station.programs.find(kBankReconciliation))
        entries.push_back({std::string(entry->title), chain_name_of(*entry)});
    entries.push_back({"INTEGRATED MENU", std::string(chain::kIntegratedMenu)});
    return entries;
}

std::string nommain(Station& station) {
    std::optional<Console> console = start_program(station);
    if (!console) return "";
    CommonArea& common = station.common;
    const std::vector<MenuEntry> entries = nominal_menu_entries(station);
    const std::optional<std::size_t> choice = choose_from_menu(*console, "NOMINAL LEDGER MENU", entries);
    if (!choice) return "";
    const ProgramEntry* validation = station.programs.find(kValidation);
    if (validation && entries[*choice].program == chain_name_of(*validation)) {
        common.ledger = std::string(kNominalCheck);
    } else if (common.ledger == kNominalCheck) {
        // Back from the nominal check: the ledger goes with the daybook summary in use.
        select_ledger(common, common.nominal_file_name == "PDBSUMM" ? 'P' : 'S');
    }
    return entries[*choice].program;
}

}  // namespace daybook
