// Month-end on damaged books: it checks the ledger's counters, its account
// files and every account's chain, as daybook-check does, before it writes
// anything, and stops with a message naming the damage. Not a byte of any
// file changes, last month's work file included; mended, the same books go
// through.
#include <gtest/gtest.h>

#include <functional>

#include "store/company_check.h"
#include "tests/period_end/period_end_books.h"
#include "tests/support/company.h"
#include "tests/support/case_names.h"

namespace daybook::testing {
namespace {

struct Damage {
    const char* what;
    std::function<void(Workstation&)> damage;
    const char* named;   // the problem shown on the screen
};
void PrintTo(const Damage& d, std::ostream* out) { *out << d.what; }

void set_header(Workstation& ws, const std::function<void(LedgerControl&)>& change) {
    LedgerControl header = ledger_header(ws, 'S');
    change(header);
    write_raw_record(ws, "STRAN", kLedgerControlRecord, header.encode());
}

class MonthEndOnDamagedBooks : public ::testing::TestWithParam<Damage> {
protected:
    Workstation ws;
    Company company{ws};
};

TEST_P(MonthEndOnDamagedBooks, IsRefusedWithTheDamageNamedAndNoByteChanged) {
    open_item_sales_books(company, ws);
    ws.folder.write("TRAN.WRK", std::string(64, 'W'));   // last month's, left on the drive
    const std::map<std::string, std::string> sound = folder_bytes(ws);
    GetParam().damage(ws);
    const std::map<std::string, std::string> damaged = folder_bytes(ws);

    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
    EXPECT_EQ(ws.screen.text(13, 10, 45), "MONTH-END NOT DONE - NOTHING HAS BEEN CHANGED");
    EXPECT_TRUE(ws.screen.reverse(13, 10));
    EXPECT_EQ(ws.screen.text(14, 10, 31), "THE LEDGER'S FILES ARE DAMAGED:");
    EXPECT_EQ(ws.screen.text(15, 10, std::string(GetParam().named).size()), GetParam().named) << ws.screen_dump();
    EXPECT_NE(ws.screen.row(17).find("daybook-check LISTS EVERY PROBLEM"), std::string::npos);
    EXPECT_EQ(ws.screen.text(18, 10, 37), "Press any key to return to the menu. ");
    EXPECT_GE(ws.screen.bells(), 1);
    EXPECT_TRUE(folder_bytes(ws) == damaged) << "a file changed";

    // Mended (the files as they were), the same month-end goes through.
    for (const auto& [name, bytes] : sound) ws.folder.write(name, bytes);
    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(16, 10, 29), "Month-End processing complete");
    EXPECT_TRUE(check_company(ws.drives).clean());
}

INSTANTIATE_TEST_SUITE_P(
    MonthEnd, MonthEndOnDamagedBooks,
    ::testing::Values(
        Damage{"highest account set to 2", [](Workstation& ws) { set_header(ws, [](LedgerControl& h) { h.highest_account = 2; }); },
               "CUSTNA record 4: account in use above the highest account in use (2)"},
        Damage{"highest account of -1", [](Workstation& ws) { set_header(ws, [](LedgerControl& h) { h.highest_account = -1; }); },
               "STRAN record 1: highest account -1 below 0"},
        Damage{"last record used of -1", [](Workstation& ws) { set_header(ws, [](LedgerControl& h) { h.last_record_used = -1; }); },
               "STRAN record 1: last used -1 below 1"},
        Damage{"CUSTCTRL cut to 0 bytes", [](Workstation& ws) { ws.folder.write("CUSTCTRL", ""); },
               "CUSTCTRL: 0 records, fewer than the capacity (40)"},
        Damage{"CUSTCTRL cut inside its first record",
               [](Workstation& ws) { ws.folder.write("CUSTCTRL", ws.folder.read("CUSTCTRL").substr(0, 100)); },
               "CUSTCTRL: 100 bytes, shorter than one 128-byte record"},
        Damage{"a next link into another chain", [](Workstation& ws) {
                   LedgerTransaction t = transaction(ws, 'S', 3);
                   t.next = 2;
                   write_raw_record(ws, "STRAN", 3, t.encode());
               },
               "STRAN record 2: on the chains of accounts"}),
    NamedByWhat{});

}  // namespace
}  // namespace daybook::testing
