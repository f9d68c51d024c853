// The ledger menu offers both period programs, on either ledger, and each
// choice starts its program. Ledger entry, cash book and file maintenance
// come before them, and on the sales ledger invoice production too.
#include <gtest/gtest.h>

#include "tests/support/company.h"

namespace daybook::testing {
namespace {

TEST(PeriodProgramsOnTheLedgerMenu, ListedAfterTheMaintenanceMenuAndChosenByNumber) {
    Workstation ws;
    Company company(ws);
    for (char ledger : {'S', 'P'}) {
        company.start(ledger);
        const std::string totals = ledger == 'S' ? "5" : "4";
        const std::string memo = ledger == 'S' ? "6" : "5";
        ws.type(totals + "{Enter}");
        EXPECT_EQ(ws.run("LDGMAIN"), "daybook_totals") << ledger;
        ws.type(memo + "{Enter}");
        EXPECT_EQ(ws.run("LDGMAIN"), "vat_memo") << ledger;
        EXPECT_NE(ws.screen_dump().find(" " + totals + "  DAYBOOK TOTALS"), std::string::npos) << ws.screen_dump();
        EXPECT_NE(ws.screen_dump().find(" " + memo + "  VAT MEMORANDUM"), std::string::npos) << ws.screen_dump();
    }
}

}  // namespace
}  // namespace daybook::testing
