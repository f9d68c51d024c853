// Cash book's refusals: each rings the bell once, asks the same field again
// in place and writes nothing; and a receipt keyed with refused values and a
// cancelled entry on the way leaves the files and the printout exactly as
// the same receipt keyed cleanly.
#include <gtest/gtest.h>

#include <map>

#include "platform/run_time_error.h"
#include "tests/posting/cash_book_fixture.h"

namespace daybook::testing {
namespace {

// Feeds typed keys to cash book on a test workstation and judges the result by bell, cursor,
// printer and a byte for byte comparison of the six files named here. SetUp builds a small sales
// ledger and keeps a copy of those files. The refusal cases let the keys run out at the field
// under test. The comparison test needs a second workstation set up exactly like the first, and
// the last test checks a hold keyed without cash.
const std::vector<std::string> kWrittenFiles = {"CUSTNA", "CUSTCTRL", "STRAN", "SDBSUMM", "SDBTRANS", "REMINFO"};

class CashBookFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Account 2 is missing between 1 and 3, which gives the cases a free account inside the
        // range in use, while 4 lies just above it.
        make_company(ws, {{1, "ABLE ENGINEERING LTD"}, {3, "CROWN STORES"}}, {});
        add_items(ws, 'S', {{1, "15.03.87", kInvoiceType, "INV1", 60.00},
                            {1, "01.03.87", kCreditNoteType, "CN1", -20.00},
                            {1, "01.03.87", kInvoiceType, "INV3", 30.00, kHeldStatus}});
        start_ledger(ws, 'S');
        for (const std::string& file : kWrittenFiles) before[file] = ws.folder.read(file);
    }
    Workstation ws;
    std::map<std::string, std::string> before;
};

struct Refusal {
    const char* what;
    const char* keys;   // after the printer warning, ending with the refused value
    int row, column;    // where the field is asked again
    // True for the cases that key a ledger letter, N or X, after the reference.
    bool integrated = false;
    int bells = 1;      // the unallocated-cash question rings one of its own
};

// GoogleTest builds a new fixture for each case, so a case starts with its own workstation and
// files whatever the others did.
class CashBookRefusals : public CashBookFieldsTest, public ::testing::WithParamInterface<Refusal> {};

// From the bank choice to the amount of a receipt of 100.00 on account 1.
#define TO_LIST "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}1{Enter}100.00{Enter}{Enter}{Enter}"

TEST_P(CashBookRefusals, RingTheBellAskAgainInPlaceAndWriteNothing) {
    const Refusal& r = GetParam();
    if (r.integrated) ws.common.status_line[2] = 'I';   // configuration character 3
    ws.type(std::string("{Enter}") + r.keys);
    // The refused value is the last input, so the next read finds no keys and throws. The cursor
    // still stands where the program was waiting, which the row and column checks rely on.
    EXPECT_THROW(ws.run("cash_book"), InputEnded) << r.what;
    EXPECT_EQ(ws.screen.bells(), r.bells) << r.what << "\n" << ws.screen_dump();
    EXPECT_EQ(ws.screen.cursor_row(), r.row) << r.what;
    EXPECT_EQ(ws.screen.cursor_column(), r.column) << r.what;
    for (const std::string& file : kWrittenFiles) EXPECT_TRUE(ws.folder.read(file) == before[file]) << r.what << " " << file;
    EXPECT_TRUE(ws.printer.bytes().empty()) << r.what;
}

INSTANTIATE_TEST_SUITE_P(
    CashBook, CashBookRefusals,
    ::testing::Values(
        Refusal{"bank or cash X", "X{Enter}", 10, 58},
        Refusal{"bank number outside the list", "B{Enter}3{Enter}", 12, 41},
        Refusal{"continue answer X", "B{Enter}1{Enter}X{Enter}", 14, 45},
        Refusal{"C at the date", "B{Enter}1{Enter}{Enter}C{Enter}", 4, 13},
        Refusal{"no reference yet", "B{Enter}1{Enter}{Enter}{Enter}{Enter}", 4, 52},
        Refusal{"account 0", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}0{Enter}", 5, 13},
        Refusal{"account above the ledger", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}41{Enter}", 5, 13},
        Refusal{"account above the last in use", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}4{Enter}", 5, 13},
        Refusal{"free account", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}2{Enter}", 5, 13},
        Refusal{"ledger letter X", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}X{Enter}", 4, 69, true},
        Refusal{"nominal account out of range", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}N{Enter}30{Enter}", 5, 13, true},
        Refusal{"nominal account E", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}N{Enter}E{Enter}", 5, 13, true},
        Refusal{"amount not an amount", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}1{Enter}12.5{Enter}", 6, 13},
        Refusal{"amount above 10,000,000", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}1{Enter}10000001{Enter}", 6, 13},
        Refusal{"discount of the opposite sign", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}1{Enter}100.00{Enter}-5.00{Enter}", 6, 53},
        Refusal{"skip not a number", "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}1{Enter}100.00{Enter}{Enter}X{Enter}", 6, 73},
        Refusal{"line number above the last", TO_LIST "4{Enter}", 9, 13},
        Refusal{"Enter on line 0", TO_LIST "0{Enter}{Enter}", 14, 70},
        Refusal{"Enter on a credit note", TO_LIST "2{Enter}{Enter}", 16, 70},
        Refusal{"Enter with nothing remaining",
                "B{Enter}1{Enter}{Enter}{Enter}R1{Enter}1{Enter}60.00{Enter}{Enter}{Enter}*{Enter}1{Enter}{Enter}", 15, 70},
        Refusal{"amount above the cash remaining", TO_LIST "1{Enter}150.00{Enter}", 15, 70},
        Refusal{"amount above the item's remaining", TO_LIST "1{Enter}70.00{Enter}", 15, 70},
        Refusal{"allocation to a held item", TO_LIST "3{Enter}10.00{Enter}", 17, 70},
        Refusal{"positive amount enlarging an unused credit note", TO_LIST "2{Enter}20.00{Enter}", 16, 70},
        Refusal{"negative amount enlarging an unpaid invoice", TO_LIST "1{Enter}-0.01{Enter}", 15, 70},
        Refusal{"unallocated question X", TO_LIST "1{Enter}50.00{Enter}E{Enter}X{Enter}", 9, 76, false, 2}));

TEST_F(CashBookFieldsTest, RefusedValuesAndACancelledEntryLeaveEveryFileAndThePrintoutAsIfNeverTyped) {
    // The invoices come to 90.00 at most, so 100.00 leaves cash over and Y is needed to answer the
    // unallocated question.
    const std::string clean = "{Enter}B{Enter}1{Enter}{Enter}"
                              "{Enter}CHQ1{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}Y{Enter}E{Enter}";
    const std::string messy = "{Enter}X{Enter}B{Enter}5{Enter}1{Enter}{Enter}"
                              // a receipt cancelled at the list after allocating
                              "{Enter}CHQ9{Enter}1{Enter}55.00{Enter}{Enter}{Enter}1{Enter}20.00{Enter}3{Enter}H{Enter}C{Enter}"
                              // a receipt cancelled at the amount
                              "{Enter}CHQ8{Enter}3{Enter}C{Enter}"
                              "{Enter}CHQ1{Enter}0{Enter}2{Enter}1{Enter}12.5{Enter}100.00{Enter}-1{Enter}{Enter}{Enter}"
                              "4{Enter}3{Enter}5.00{Enter}C{Enter}2{Enter}{Enter}C{Enter}0{Enter}C{Enter}*{Enter}E{Enter}X{Enter}Y{Enter}E{Enter}";
    ws.type(clean);
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    std::map<std::string, std::string> after_clean;
    for (const std::string& file : kWrittenFiles) after_clean[file] = ws.folder.read(file);
    const std::string printout = ws.printer.bytes();
    // Without this, two runs that both posted nothing would also compare equal.
    EXPECT_NE(after_clean["CUSTCTRL"], before["CUSTCTRL"]);

    Workstation again;
    make_company(again, {{1, "ABLE ENGINEERING LTD"}, {3, "CROWN STORES"}}, {});
    add_items(again, 'S', {{1, "15.03.87", kInvoiceType, "INV1", 60.00},
                           {1, "01.03.87", kCreditNoteType, "CN1", -20.00},
                           {1, "01.03.87", kInvoiceType, "INV3", 30.00, kHeldStatus}});
    start_ledger(again, 'S');
    again.type(messy);
    ASSERT_EQ(again.run("cash_book"), "LDGMAIN");
    // A lower bound, showing that the untidy keys really met refusals on the way.
    EXPECT_GE(again.screen.bells(), 10);
    for (const std::string& file : kWrittenFiles) EXPECT_TRUE(again.folder.read(file) == after_clean[file]) << file;
    EXPECT_EQ(again.printer.bytes(), printout);
}

TEST_F(CashBookFieldsTest, AHoldWithNothingAllocatedIsWrittenBack) {
    ws.type("{Enter}B{Enter}1{Enter}{Enter}{Enter}HOLD{Enter}1{Enter}0{Enter}{Enter}{Enter}1{Enter}H{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(transaction(ws, "STRAN", 2).status, kHeldStatus);
    EXPECT_TRUE(ws.printer.bytes().empty());   // nothing to list, nothing posted
    expect_account_agrees(ws, 'S', 1);
}

}  // namespace
}  // namespace daybook::testing
