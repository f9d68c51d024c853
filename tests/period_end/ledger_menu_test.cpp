// The ledger menu offers both period programs, on either ledger, and each
// choice starts its program.
#include <gtest/gtest.h>

#include "tests/support/company.h"

namespace daybook::testing {
namespace {

TEST(PeriodProgramsOnTheLedgerMenu, ListedAfterTheMaintenanceMenuAndChosenByNumber) {
    Workstation ws;
    Company company(ws);
    for (char ledger : {'S', 'P'}) {
        company.start(ledger);
        ws.type("3{Enter}");
        EXPECT_EQ(ws.run("LDGMAIN"), "daybook_totals") << ledger;
        ws.type("4{Enter}");
        EXPECT_EQ(ws.run("LDGMAIN"), "vat_memo") << ledger;
        EXPECT_NE(ws.screen_dump().find(" 3  DAYBOOK TOTALS"), std::string::npos) << ws.screen_dump();
        EXPECT_NE(ws.screen_dump().find(" 4  VAT MEMORANDUM"), std::string::npos) << ws.screen_dump();
    }
}

}  // namespace
}  // namespace daybook::testing
