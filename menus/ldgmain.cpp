#include "menus/ldgmain.h"

#include <array>
#include <string_view>

#include "framework/chain_names.h"
#include "framework/console.h"

namespace daybook {

namespace {

enum class Shown { kAlways, kSalesOnly, kStandAloneOnly };

struct LedgerProgram {
    std::string_view deliverable;
    Shown shown;
};

// The ledger menu's programs in the order listed. A program appears once it
// is in the registry; the account programs are on the file maintenance
// menu, and in an integrated system the nominal ones on the nominal menu.
// The reprint, the VAT return and the bank reconciliation come last, so
// that no program's number on the menu moved when they were added.
constexpr std::array<LedgerProgram, 20> kLedgerPrograms = {{
    {"ledger_entry", Shown::kAlways},
    {"cash_book", Shown::kAlways},
    {"invoice_production", Shown::kSalesOnly},
    {"maintenance_menu", Shown::kAlways},
    {"account_enquiry", Shown::kAlways},
    {"statements", Shown::kAlways},
    {"aged_report", Shown::kAlways},
    {"daybook_totals", Shown::kAlways},
    {"vat_memo", Shown::kAlways},
    {"discount_table", Shown::kAlways},
    {"invoice_layout", Shown::kSalesOnly},
    {"stock_maintenance", Shown::kSalesOnly},
    {"month_end", Shown::kAlways},
    {"validation", Shown::kAlways},
    {"nominal_print", Shown::kStandAloneOnly},
    {"nominal_display", Shown::kStandAloneOnly},
    {"nominal_rename", Shown::kStandAloneOnly},
    {"invoice_reprint", Shown::kSalesOnly},
    {"vat_return", Shown::kAlways},
    {"bank_reconciliation", Shown::kStandAloneOnly},
}};

bool is_shown(Shown shown, const CommonArea& common) {
    switch (shown) {
        case Shown::kAlways: return true;
        case Shown::kSalesOnly: return common.ledger == "S";
        case Shown::kStandAloneOnly: return common.system_kind == "S";
    }
    return false;
}

}  // namespace

std::vector<MenuEntry> ledger_menu_entries(const Station& station) {
    std::vector<MenuEntry> entries;
    for (const LedgerProgram& program : kLedgerPrograms) {
        const ProgramEntry* entry = station.programs.find(program.deliverable);
        if (entry && is_shown(program.shown, station.common))
            entries.push_back({std::string(entry->title), chain_name_of(*entry)});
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
    std::optional<Console> console = start_program(station);
    if (!console) return "";
    const std::vector<MenuEntry> entries = ledger_menu_entries(station);
    const std::string heading = station.common.ledger == "P" ? "PURCHASE LEDGER MENU" : "SALES LEDGER MENU";
    const std::optional<std::size_t> choice = choose_from_menu(*console, heading, entries);
    return choice ? entries[*choice].program : "";
}

}  // namespace daybook
