// Where the ledger menu and the nominal menu list the enquiry and the three
// nominal programs, and the road from each menu to each program and back.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/ldgmain.h"
#include "menus/nommain.h"
#include "tests/support/company.h"

namespace daybook::testing {
namespace {

// The titles keep the order of the menu, which the test of the nominal menu relies on.
std::vector<std::string> titles(const std::vector<MenuEntry>& entries) {
    std::vector<std::string> out;
    for (const MenuEntry& e : entries) out.push_back(e.title);
    return out;
}

// The menu number of a title, as typed at the menu.
std::string number_of(const std::vector<MenuEntry>& entries, std::string_view title) {
    // Menu numbers count from 1, so the first entry gives "1". A missing title throws and names
    // itself; otherwise the position past the end would be typed as if it were a choice.
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const MenuEntry& e) { return e.title == title; });
    if (at == entries.end()) throw std::invalid_argument(std::string(title) + " is not on the menu");
    return std::to_string(at - entries.begin() + 1);
}

bool lists(const std::vector<MenuEntry>& entries, std::string_view title) {
    const std::vector<std::string> t = titles(entries);
    return std::find(t.begin(), t.end(), title) != t.end();
}

// The order counts as well as the texts: the nominal menu is expected to begin with these three in
// this sequence.
constexpr std::string_view kNominalTitles[] = {"PRINT NOMINAL DETAILS", "NOMINAL ACCOUNT DISPLAY",
                                               "NOMINAL ACCOUNT NAME AMEND"};

TEST(MenuRoad, TheStandAloneLedgerMenuListsTheEnquiryAndTheNominalPrograms) {
    // Both ledgers are tried, each on a workstation of its own, so nothing carries over from one
    // to the other.
    for (char ledger : {'S', 'P'}) {
        Workstation ws;
        Company company(ws);
        company.start(ledger);
        const std::vector<MenuEntry> entries = ledger_menu_entries(ws.station);
        EXPECT_TRUE(lists(entries, "ACCOUNT ENQUIRY"));
        for (std::string_view title : kNominalTitles) EXPECT_TRUE(lists(entries, title)) << title;
    }
}

TEST(MenuRoad, InAnIntegratedSystemTheNominalProgramsAreOnTheNominalMenuOnly) {
    Workstation ws;
    Company company(ws);
    // This setting makes the system integrated, and it is in place before the menus are asked for
    // their entries.
    company.settings("3=I").start('S');
    const std::vector<MenuEntry> ledger = ledger_menu_entries(ws.station);
    EXPECT_TRUE(lists(ledger, "ACCOUNT ENQUIRY"));
    for (std::string_view title : kNominalTitles) EXPECT_FALSE(lists(ledger, title)) << title;
    const std::vector<std::string> nominal = titles(nominal_menu_entries(ws.station));
    // The next check copies the first three titles, so a shorter menu has to stop the test here.
    ASSERT_GE(nominal.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(nominal.begin(), nominal.begin() + 3),
              std::vector<std::string>(std::begin(kNominalTitles), std::end(kNominalTitles)));
}

TEST(MenuRoad, EachNominalProgramReturnsToTheNominalMenu) {
    Workstation ws;
    Company company(ws);
    company.settings("3=I").start('P');
    const std::vector<MenuEntry> entries = nominal_menu_entries(ws.station);
    // Each program from the menu, "E" at its first question, and "E" at the menu at last.
    for (std::string_view title : kNominalTitles) ws.type(number_of(entries, title) + "{Enter}E{Enter}");
    ws.type("E{Enter}");
    EXPECT_FALSE(ws.run_until("NOMMAIN", "LDGMAIN"));
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
    for (std::string_view title : {"PRINT NOMINAL DETAILS", "NOMINAL ACCOUNT DISPLAY", "NOMINAL ACCOUNT NAME AMEND"})
        EXPECT_TRUE(output_contains(ws, title)) << title;
}

TEST(MenuRoad, TheEnquiryAndTheSummaryProgramsReturnToTheLedgerMenu) {
    Workstation ws;
    Company company(ws);
    // The enquiry is given account 1 below, so that account has to exist.
    company.customer(1, "FIRST LTD");
    company.start('S');
    const std::vector<MenuEntry> entries = ledger_menu_entries(ws.station);
    ws.type(number_of(entries, "ACCOUNT ENQUIRY") + "{Enter}1{Enter} E{Enter}");
    for (std::string_view title : kNominalTitles) ws.type(number_of(entries, title) + "{Enter}E{Enter}");
    ws.type("E{Enter}");
    EXPECT_FALSE(ws.run_until("LDGMAIN", "NOMMAIN"));
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
    // In a stand-alone system the programs head their screens with these titles, which differ from
    // the menu titles used to choose them. Finding them therefore shows that the programs
    // themselves were reached.
    for (std::string_view title :
         {"DISPLAY SALES ACCOUNTS", "PRINT LEDGER SHEETS", "SUMMARY ACCOUNT DISPLAY", "SUMMARY ACCOUNT NAME AMEND"})
        EXPECT_TRUE(output_contains(ws, title)) << title;
}

}  // namespace
}  // namespace daybook::testing
