// What the user sees of an allocation: the list lines at their columns,
// nine lines a page with "N" and "P", Enter stepping from line to line,
// "Skip ? " past the first items, the purchase ledger's short names with
// PTRAN2, and the hold, release and journal marks written back.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "store/record_bytes.h"
#include "tests/posting/cash_book_fixture.h"

namespace daybook::testing {
namespace {

class CashBookScreenTest : public ::testing::Test {
protected:
    void SetUp() override { make_company(ws, {{1, "ABLE ENGINEERING LTD"}}, {{1, "NORTHERN SUPPLIES"}}); }
    // Items INV01 ... of 10.00 each on the sales account 1.
    std::vector<long> invoices(int count) {
        std::vector<OpenItem> items;
        for (int n = 1; n <= count; ++n) {
            items.push_back({1, "01.03.87", kInvoiceType, "INV" + std::string(n < 10 ? "0" : "") + std::to_string(n), 10.00});
        }
        return add_items(ws, 'S', items);
    }
    void run_until_keys_run_out() { EXPECT_THROW(ws.run("cash_book"), InputEnded) << ws.screen_dump(); }
    Workstation ws;
};

#define RECEIPT(amount, skip) "{Enter}B{Enter}1{Enter}{Enter}{Enter}R1{Enter}1{Enter}" amount "{Enter}{Enter}" skip "{Enter}"

TEST_F(CashBookScreenTest, TheListShowsLineZeroAndTheItemsInTheirColumns) {
    add_items(ws, 'S', {{1, "01.03.87", kInvoiceType, "INV01", 60.00, kBroughtForwardStatus},
                        {1, "02.03.87", kCreditNoteType, "CN1", -20.00}});
    start_ledger(ws, 'S');
    ws.type(RECEIPT("100.00", "") "1{Enter}25.00{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.text(7, 1, 22), "Allocated        25.00");
    EXPECT_EQ(ws.screen.text(7, 41, 25), "Acc. Bal.        40.00 Dr");
    EXPECT_EQ(ws.screen.text(8, 1, 22), "Remaining        75.00");
    EXPECT_EQ(ws.screen.text(9, 1, 12), "Line No. ?  ");
    EXPECT_EQ(trim_right(ws.screen.text(11, 1, 80)), "Line                                   Brought  Paid this  Remaining    This");
    EXPECT_EQ(trim_right(ws.screen.text(12, 1, 80)), "No.                                    Forward      Month               Posting");
    EXPECT_EQ(trim_right(ws.screen.text(14, 1, 80)), "  0 Unallocated cash");
    EXPECT_EQ(trim_right(ws.screen.text(15, 1, 80)),
              at({{1, "  1"}, {5, "01.03.87"}, {22, "INV01"}, {30, "Bal B/F"}, {37, "     60.00"}, {48, "     25.00"},
                  {59, "     35.00"}, {70, "     25.00"}}));
    EXPECT_EQ(trim_right(ws.screen.text(16, 1, 80)),
              at({{1, "  2"}, {5, "02.03.87"}, {15, "Credit"}, {22, "CN1"}, {37, "     20.00-"}, {59, "     20.00-"}}));
}

TEST_F(CashBookScreenTest, NineLinesAPageWithNextAndPreviousAndABellAtEachEnd) {
    invoices(12);   // lines 0 to 12: two pages
    start_ledger(ws, 'S');
    ws.type(RECEIPT("30.00", "") "P{Enter}N{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.bells(), 1);   // "P" on the first page
    EXPECT_EQ(ws.screen.text(14, 1, 3), "  9");
    EXPECT_EQ(ws.screen.text(17, 1, 3), " 12");
    EXPECT_EQ(trim_right(ws.screen.text(18, 1, 80)), "");
}

TEST_F(CashBookScreenTest, NextOnTheLastPageRingsAndPreviousGoesBack) {
    invoices(12);
    start_ledger(ws, 'S');
    ws.type(RECEIPT("30.00", "") "N{Enter}N{Enter}P{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.text(14, 1, 16), "  0 Unallocated ");
    EXPECT_EQ(ws.screen.text(22, 1, 3), "  8");
}

// "N" and "P" make the first line of the page shown the current line: "*"
// allocates from it, and Enter steps on from it.
TEST_F(CashBookScreenTest, AfterNextStarAllocatesFromTheFirstLineOfThePageShown) {
    invoices(20);   // lines 0 to 20: three pages
    start_ledger(ws, 'S');
    ws.type(RECEIPT("30.00", "") "N{Enter}*{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.text(14, 1, 3), "  9");
    for (int row = 14; row <= 16; ++row) EXPECT_EQ(ws.screen.text(row, 70, 10), "     10.00") << "row " << row;
    EXPECT_EQ(ws.screen.text(17, 70, 10), "          ");
    EXPECT_EQ(ws.screen.text(8, 1, 22), "Remaining         0.00");
}

TEST_F(CashBookScreenTest, AfterPreviousEnterStepsOnFromTheFirstLineOfThePageShown) {
    invoices(20);
    start_ledger(ws, 'S');
    ws.type(RECEIPT("30.00", "") "N{Enter}N{Enter}P{Enter}{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.text(14, 1, 3), "  9");   // the second page still shown
    EXPECT_EQ(ws.screen.cursor_row(), 15);     // line 10's amount
    EXPECT_EQ(ws.screen.cursor_column(), 70);
    EXPECT_EQ(ws.screen.bells(), 0);
}

TEST_F(CashBookScreenTest, EnterStepsToTheNextLineAndItsAmountThenRingsAtTheLastWithCashLeft) {
    const std::vector<long> r = invoices(2);
    start_ledger(ws, 'S');
    ws.type(RECEIPT("25.00", "") "{Enter}{Enter}{Enter}{Enter}{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.text(8, 1, 22), "Remaining         5.00");
    EXPECT_EQ(ws.screen.bells(), 1);   // Enter at line 2, the last, with 5.00 left
    EXPECT_EQ(ws.screen.cursor_row(), 9);
}

TEST_F(CashBookScreenTest, SkipReachesItemsPastTheFirstOnesOfALongAccount) {
    const std::vector<long> r = invoices(85);
    start_ledger(ws, 'S');
    ws.type(RECEIPT("10.00", "82") "*{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(transaction(ws, "STRAN", r[82]).paid_or_balance, 10.00);   // the 83rd item, line 1
    EXPECT_EQ(transaction(ws, "STRAN", r[0]).paid_or_balance, 0.00);
    expect_account_agrees(ws, 'S', 1);
}

TEST_F(CashBookScreenTest, AListHoldsEightyItemsAtMost) {
    invoices(85);
    start_ledger(ws, 'S');
    ws.type(RECEIPT("10.00", "") "81{Enter}80{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.bells(), 1);   // line 81 is not there
    EXPECT_EQ(ws.screen.text(22, 1, 3), " 80");   // lines 72 to 80 on the ninth page
}

TEST_F(CashBookScreenTest, PurchaseItemsShowPositiveWithShortNamesAndTheInvoiceNumber) {
    const std::vector<long> r = add_items(ws, 'P', {{1, "02.03.87", kInvoiceType, "NS100", -60.00, kHeldStatus},
                                                    {1, "03.03.87", kCreditNoteType, "NS9", 15.00}});
    FileAccess files(ws.drives);
    files.open(1, "PTRAN2", kTransactionRecordLength);
    Ptran2Record number;
    number.set_ledger_invoice(417);
    files.write(1, r[0], number.encode());
    files.close_all();
    start_ledger(ws, 'P', "46=Y");
    ws.type("{Enter}B{Enter}1{Enter}{Enter}{Enter}000101{Enter}1{Enter}10.00{Enter}{Enter}{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(trim_right(ws.screen.text(15, 1, 80)),
              at({{1, "  1"}, {5, "02.03.87"}, {18, "NS100/   417"}, {30, "Hld"}, {37, "     60.00"}, {59, "     60.00"}}));
    EXPECT_EQ(ws.screen.text(16, 15, 2), "Cr");
    EXPECT_EQ(ws.screen.text(16, 37, 11), "     15.00-");
}

TEST_F(CashBookScreenTest, ReleaseAndJournalMarksAreWrittenBack) {
    const std::vector<long> r = add_items(ws, 'S', {{1, "01.03.87", kInvoiceType, "INV1", 60.00, kHeldStatus},
                                                    {1, "01.03.87", kInvoiceType, "INV2", 30.00, kBroughtForwardHeldStatus},
                                                    {1, "01.03.87", kInvoiceType, "INV3", 20.00}});
    start_ledger(ws, 'S');
    ws.type(RECEIPT("60.00", "") "1{Enter}R{Enter}2{Enter}R{Enter}3{Enter}J{Enter}1{Enter}{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(transaction(ws, "STRAN", r[0]).status, '0');
    EXPECT_EQ(transaction(ws, "STRAN", r[0]).paid_or_balance, 60.00);   // released, then paid
    EXPECT_EQ(transaction(ws, "STRAN", r[1]).status, kBroughtForwardStatus);
    EXPECT_EQ(transaction(ws, "STRAN", r[2]).status, kJournalStatus);
    expect_account_agrees(ws, 'S', 1);
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

// Cash book reads the ledger method and the system kind from the
// configuration line itself, whatever the common area it was handed says,
// and hands them on.
TEST_F(CashBookScreenTest, TheLedgerMethodAndSystemKindComeFromTheConfigurationLine) {
    invoices(1);
    start_ledger(ws, 'S', "3=I");
    ws.common.system_kind = "S";
    ws.common.ledger_method = "B";
    ws.type("{Enter}B{Enter}1{Enter}{Enter}{Enter}R1{Enter}{Enter}1{Enter}");
    run_until_keys_run_out();
    EXPECT_EQ(ws.screen.text(4, 66, 3), "s/n");
    EXPECT_EQ(ws.screen.text(4, 71, 5), "SALES");
    EXPECT_EQ(trim_right(ws.screen.text(5, 41, 30)), "ABLE ENGINEERING LTD");   // open item: taken
    EXPECT_EQ(ws.common.system_kind, "I");
    EXPECT_EQ(ws.common.ledger_method, "O");

    start_ledger(ws, 'S');
    ws.common.system_kind = "I";
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(ws.common.system_kind, "S");
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

// Analysis tables hold no codes here, so a table question could only be
// refused: with configuration character 21 "Y" the receipt goes from
// "Skip ? " straight to its allocation as it does without them.
TEST_F(CashBookScreenTest, AnalysisTablesAskNothingThatCouldOnlyBeRefused) {
    const std::vector<long> r = invoices(1);
    start_ledger(ws, 'S', "21=Y");
    ws.type(RECEIPT("10.00", "") "*{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(ws.screen.bells(), 1);   // the end of the run's own, no refusal
    EXPECT_EQ(transaction(ws, "STRAN", r[0]).paid_or_balance, 10.00);
}

}  // namespace
}  // namespace daybook::testing
