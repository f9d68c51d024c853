// A ledger entry run whose totals pass 10,000,000, beyond what the money
// text can show in full: every nominal posting is exact to the penny, the
// books check clean, and the posting summary prints those totals again in
// full.
#include <gtest/gtest.h>

#include "store/company_check.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// Types one sales run of six invoices through the ledger entry program, then reads its results
// back from three places: the nominal files, the VAT record and the captured printer output. The
// files are checked first for exact amounts and for agreement with each other. The printed lines
// are then searched for the closing notice, and what follows it must be the totals the summary
// column could not hold.
TEST(LargeRun, TotalsOfMoreThanTenMillionArePostedToThePennyAndPrintedInFull) {
    Workstation ws;
    Company company(ws);
    company.customer(1, "ABLE ENGINEERING LTD");
    company.customer(2, "BAKER & SONS");
    company.start('S');
    ws.type("{Enter}");
    // Accounts alternate 2, 1, 2, 1, 2. Five times 9999999.99 is 49999999.95, and B6 adds
    // 1234567.89 to make 51234567.84.
    for (int n = 1; n <= 5; ++n) {
        ws.type("{Enter}" + std::to_string(1 + n % 2) + "{Enter}{Enter}B" + std::to_string(n) +
                "{Enter}9999999.99{Enter}1304347.83{Enter}{Enter}{Enter}{Enter}");
    }
    ws.type("{Enter}1{Enter}{Enter}B6{Enter}1234567.89{Enter}161030.59{Enter}{Enter}{Enter}{Enter}");
    ws.type("E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    // Gross 51,234,567.84 = net 44,551,798.10 + VAT 6,682,769.74.
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 24).current_balance, 51234567.84);
    // EXPECT_EQ on doubles is deliberate: a tolerance would hide pennies lost in adding up the
    // entries.
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 1).current_balance, -44551798.10);
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 25).current_balance, -6682769.74);
    EXPECT_EQ(nominal_posting(ws, "SDBTRANS", nominal_account(ws, "SDBSUMM", 24).last_transaction).amount, 51234567.84);
    EXPECT_EQ(vat_record(ws).total_output_vat, -6682769.74);
    const CompanyCheck check = check_company(ws.drives, {.compare_vat = true});
    EXPECT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());

    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    const auto updated = std::find(lines.begin(), lines.end(), at({{27, "***** NOMINAL UPDATED *****"}}));
    // Must stop the test here, because updated + 1 below is undefined when the notice is not
    // found.
    ASSERT_NE(updated, lines.end());
    const std::vector<std::string> after(updated + 1, lines.end());
    // Account 25 is absent because 6682769.74 is exactly 10 characters and fits its column; the
    // two listed amounts need 11.
    EXPECT_EQ(after, (std::vector<std::string>{
                         "",
                         at({{17, "TOTALS TOO LARGE TO PRINT ABOVE, POSTED IN FULL:"}}),
                         at({{17, "   1"}, {22, "SALES 1"}, {50, "CR."}, {54, "44551798.10"}}),
                         at({{17, "  24"}, {22, "DEBTORS CONTROL"}, {50, "DR."}, {54, "51234567.84"}}),
                     }));
    EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                          at({{17, "  24"}, {22, "DEBTORS CONTROL"}, {50, "DR."}, {54, "51234567.8"}})) != lines.end())
        << "the summary's own line keeps the 10 characters";
}

}  // namespace
}  // namespace daybook::testing
