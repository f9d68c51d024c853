// The combined trial balance of the demonstration company, made integrated,
// printed by the real nominal print as its fourth report: every account of
// both summaries once, the shared ones joined, the totals equal, and the
// bank's line the receipts less the payments through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exchange/csv.h"
#include "tests/exchange/exchange_fixture.h"

namespace daybook::testing {
namespace {

TEST(CombinedTrialBalance, TheDemoCompanyHasEachAccountOnceTheTotalsEqualAndTheBankItsReceiptsLessPayments) {
    TempFolder folder;
    const std::string demo = folder.file("demo");
    make_demo_company(demo);
    ASSERT_EQ(run_tool("daybook-config", {demo, "system=integrated"}).status, 0);
    std::filesystem::remove(demo + "/printer.txt");
    run_printing(demo, 'S', "nominal_print", "4\rE\r");

    const std::vector<std::vector<std::string>> pages = printed_pages(demo);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> expected = {
        "                            DEMONSTRATION TRADING LTD",
        "22.12.26                                                              PAGE 1",
        "                             COMBINED TRIAL BALANCE",
        "",
        "-------------------------------------------------------------------------------",
        "SALES PURCH ACCOUNT                          DEBIT              CREDIT",
        "-------------------------------------------------------------------------------",
        "",
        "    1       SALES 1                                            6711.08",
        "   10       SUNDRY INCOME 1                                      15.00",
        "   24       DEBTORS CONTROL                6889.58",
        "   25   125 V.A.T.                                              429.72",
        "   26   126 BANK A/C 1                                         1655.00",
        "          1 DISCOUNTS RECEIVED                                   12.50",
        "          2 PURCHASES 1                    3743.72",
        "        129 CREDITORS CONTROL                                  1810.00",
        "--------------------------------------------------------------------------------",
        "GRAND TOTAL                               10633.30            10633.30",
        "================================================================================",
        "",
        " ACCOUNT                       SALES       PURCHASE        BUSINESS",
        " DEBTORS CONTROL             6889.58 Dr                     6889.58 Dr",
        " CREDITORS CONTROL                          1810.00 Cr      1810.00 Cr",
        " V.A.T.                      1008.50 Cr      578.78 Dr       429.72 Cr",
        " BANK A/C 1                   845.00 Dr     2500.00 Cr      1655.00 Cr",
        " BANK A/C 2                     0.00           0.00            0.00",
        " PETTY CASH                     0.00           0.00            0.00",
    };
    EXPECT_EQ(pages[0], expected);

    // Against the summaries as exported: each account with a balance of its
    // own is on one line of the balance, a shared one with both numbers.
    const std::vector<CsvRecord> nominal = parse_csv(run_tool("daybook-export", {"csv", "nominal", demo}).out);
    ASSERT_GT(nominal.size(), 60u);
    const std::vector<std::string> listed(pages[0].begin() + 8, pages[0].begin() + 16);
    for (std::size_t i = 1; i < nominal.size(); ++i) {
        const std::vector<std::string>& f = nominal[i].fields;
        if (f[4] == "0.00") continue;
        const bool sales = f[0] == "SDBSUMM";
        const auto holds = [&](const std::string& line) {
            const std::string numbers = line.substr(sales ? 0 : 6, 5);
            return numbers.find_first_not_of(' ') != std::string::npos && std::stoi(numbers) == std::stoi(f[1]) &&
                   line.substr(12).starts_with(f[2]);
        };
        EXPECT_EQ(std::count_if(listed.begin(), listed.end(), holds), 1) << f[0] << " " << f[1] << " " << f[2];
    }
}

}  // namespace
}  // namespace daybook::testing
