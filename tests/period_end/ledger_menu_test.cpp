// The ledger menu offers both period programs, on either ledger, and each
// choice starts its program. Ledger entry, cash book and file maintenance
// come before them, and on the sales ledger invoice production too.
#include <gtest/gtest.h>

#include "menus/ldgmain.h"
#include "tests/support/company.h"

namespace daybook::testing {
namespace {

// The number the ledger menu gives the entry with this title (0 when none).
int menu_number(const Workstation& ws, std::string_view title) {
    const std::vector<MenuEntry> entries = ledger_menu_entries(ws.station);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].title == title) return static_cast<int>(i + 1);
    return 0;
}

TEST(PeriodProgramsOnTheLedgerMenu, ListedAfterTheMaintenanceMenuAndChosenByNumber) {
    Workstation ws;
    Company company(ws);
    for (char ledger : {'S', 'P'}) {
        company.start(ledger);
        const int maintenance = menu_number(ws, "FILE MAINTENANCE");
        const int totals = menu_number(ws, "DAYBOOK TOTALS");
        const int memo = menu_number(ws, "VAT MEMORANDUM");
        EXPECT_GT(totals, maintenance) << ledger;
        EXPECT_EQ(memo, totals + 1) << ledger;
        ws.type(std::to_string(totals) + "{Enter}");
        EXPECT_EQ(ws.run("LDGMAIN"), "daybook_totals") << ledger;
        ws.type(std::to_string(memo) + "{Enter}");
        EXPECT_EQ(ws.run("LDGMAIN"), "vat_memo") << ledger;
        EXPECT_NE(ws.screen_dump().find(" " + std::to_string(totals) + "  DAYBOOK TOTALS"), std::string::npos)
            << ws.screen_dump();
        EXPECT_NE(ws.screen_dump().find(" " + std::to_string(memo) + "  VAT MEMORANDUM"), std::string::npos)
            << ws.screen_dump();
    }
}

}  // namespace
}  // namespace daybook::testing
