/*
 * Shows the integrated menu and returns the chain name of the program picked, or an empty string
 * when there is no choice. One table supplies both the entries listed and the row acted on, so the
 * index from the menu fits only while both keep the same order. When the row has a ledger letter,
 * the common area is set for that ledger before the name is returned.
 */
#include "menus/invmain.h"

#include <array>

#include "setup/common_area_fill.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/menu_pick.h"
#include "ui/program_entry.h"

namespace daybook {

namespace {
struct IntegratedChoice {
    std::string_view title;
    char ledger;               // '\0': no ledger to select
    std::string_view program;
};

// The letter alone tells some rows apart: both nominal rows chain to kNominalMenu, and index 3
// differs from index 2 only in selecting 'P'.
constexpr std::array<IntegratedChoice, 9> kChoices = {{
    {"SALES LEDGER", 'S', chain::kLedgerMenu},
    {"PURCHASE LEDGER", 'P', chain::kLedgerMenu},
    {"SALES NOMINAL MENU", 'S', chain::kNominalMenu},
    {"PURCHASE NOMINAL MENU", 'P', chain::kNominalMenu},
    {"INVOICE PRODUCTION", 'S', chain::kInvoiceProduction},
    {"STOCK MAINTENANCE", 'S', chain::kStockMaintenance},
    {"VAT RETURN", 'S', chain::kVatReturn},
    {"CHANGE RUN DATE", '\0', chain::kStartup},
    {"BANK RECONCILIATION", '\0', chain::kBankReconciliation},
}};
}  // namespace

std::vector<MenuEntry> integrated_menu_entries() {
    std::vector<MenuEntry> entries;
    for (const IntegratedChoice& c : kChoices) entries.push_back({std::string(c.title), std::string(c.program)});
    return entries;
}

std::string invmain(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        const std::vector<MenuEntry> entries = integrated_menu_entries();
        const std::optional<std::size_t> choice = choose_from_menu(console, "INTEGRATED ACCOUNTING MENU", entries);
        if (!choice) return "";
        const IntegratedChoice& chosen = kChoices[*choice];
        if (chosen.ledger) {
            console.print(console.cursor(22, 35) + console.reverse_on() + "PLEASE WAIT" + console.reverse_off());
            select_ledger_files(station.common, station.drives, chosen.ledger);
        }
        return std::string(chosen.program);
    });
}

}  // namespace daybook
