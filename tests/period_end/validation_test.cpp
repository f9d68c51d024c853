// Accounts validation on the test books: clean books balance on the screen
// and on paper; damaged books print one error line per disagreeing account
// with its figures in their columns (a penny is enough, an account without
// items never has one) and the control total block; "N" at the first key
// prints nothing; the nominal check from the nominal menu. Nothing is
// ever written.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/ldgmain.h"
#include "platform/run_time_error.h"
#include "menus/nommain.h"
#include "store/nominal_posting.h"
#include "tests/period_end/period_end_books.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

const std::string kRule(80, '-');

class ValidationTest : public ::testing::Test {
protected:
    // Runs validation past its question and the printer warning, and checks
    // that not a byte of the company changed.
    std::string run_validation() {
        const FolderImage before = ledger_image(ws);
        ws.type("Y{Enter}");
        const std::string next = ws.run("validation");
        EXPECT_EQ(differing_files(before, ledger_image(ws)), "") << "validation writes nothing";
        return next;
    }
    // The printed body: the lines after the heading block's rule under the column headings.
    std::vector<std::string> body() const {
        const std::vector<std::string> lines = trimmed(ws.printer.lines());
        std::size_t rules = 0, at = 0;
        while (at < lines.size() && rules < 2) rules += lines[at++] == kRule ? 1 : 0;
        return {lines.begin() + static_cast<long>(at) + 1, lines.end()};   // the empty line after the headings
    }
    Workstation ws;
    Company company{ws};
};

TEST_F(ValidationTest, CleanOpenItemBooksBalance) {
    open_item_sales_books(company, ws);
    ASSERT_EQ(run_validation(), "LDGMAIN");

    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0].find("TEST TRADING CO"), 33u);
    EXPECT_EQ(columns(lines[1], 1, 8), "15.03.87");
    EXPECT_EQ(columns(lines[1], 71, 6), "PAGE 1");
    EXPECT_EQ(lines[2].find("DEBTORS CONTROL TOTAL CHECK"), 27u);
    EXPECT_EQ(lines[4], at({{1, "Acc No."}, {10, "Transactions"}, {22, "  Aged Debts"}, {34, "     Balance"},
                            {46, " Unallocated"}, {58, "       Error"}}));
    EXPECT_EQ(lines[6], "");
    const std::vector<std::string> expected = {
        "", "", kRule, at({{14, "T O T A L S"}, {26, "    238.00"}}), kRule, at({{28, "***   TOTALS BALANCE   ***"}}),
    };
    EXPECT_EQ(body(), expected);

    EXPECT_EQ(ws.screen.text(12, 22, 31), "TOTALS BALANCE  - SEE PRINT-OUT");
    EXPECT_TRUE(ws.screen.reverse(12, 22));
    EXPECT_FALSE(ws.screen.reverse(12, 38));
    // The account number as the run time prints a number, its leading blank
    // on the label's closing space.
    EXPECT_EQ(ws.screen.text(10, 30, 23), "Checking Account No. 5 ") << "the last account shown";
    EXPECT_EQ(ws.screen.cursor_row(), 22);
    EXPECT_EQ(ws.screen.cursor_column(), 1);
    EXPECT_EQ(ws.screen.bells(), 4);
}

TEST_F(ValidationTest, DamagedBooksPrintEachDisagreementAndTheDiscrepancy) {
    open_item_sales_books(company, ws);
    // Account 1's current month a penny up; account 5's balance 2.00 short;
    // account 4, without items, with an aged amount of 3.00.
    AccountBalance able = account_balance(ws, 'S', 1);
    able.current_month = 100.01;
    write_raw_record(ws, "CUSTCTRL", 1, able.encode());
    AccountBalance eden = account_balance(ws, 'S', 5);
    eden.account_balance = 56.00;
    write_raw_record(ws, "CUSTCTRL", 5, eden.encode());
    AccountBalance denby = account_balance(ws, 'S', 4);
    denby.one_month = 3.00;
    write_raw_record(ws, "CUSTCTRL", 4, denby.encode());

    ASSERT_EQ(run_validation(), "LDGMAIN");
    const std::vector<std::string> expected = {
        at({{4, "   1"}, {12, "    185.00"}, {24, "    185.01"}, {36, "    185.00"}, {48, "      5.00-"},
            {60, "      0.01"}}),
        at({{4, "   5"}, {12, "     58.00"}, {24, "     58.00"}, {36, "     56.00"}, {48, "      0.00"},
            {60, "      2.00"}}),
        "",
        "",
        kRule,
        at({{14, "T O T A L S"}, {26, "    241.01"}}),
        kRule,
        "",
        at({{26, "***   TOTALS DON'T BALANCE   ***"}}),
        "",
        at({{22, "DEBTOR'S CONTROL TOTAL = "}, {48, "    238.00"}}),
        at({{33, "DISCREPANCY =       3.01"}}),
        "",
        at({{10, "YOU ARE ADVISED TO REVERT TO YOUR LAST ACCURATE BACK-UP"}}),
        at({{10, "DISK AND RE-ENTER ANY DATA FROM THAT POINT"}}),
    };
    EXPECT_EQ(body(), expected);
    EXPECT_EQ(ws.screen.text(12, 22, 15), std::string(15, ' ')) << "no TOTALS BALANCE on a mismatch";
    EXPECT_EQ(ws.screen.bells(), 4);
    EXPECT_EQ(ws.station.notes.notice, "ACCOUNTS VALIDATION: TOTALS DON'T BALANCE - SEE PRINT-OUT")
        << "for the menu's bottom row";
}

TEST_F(ValidationTest, TheVerdictStaysReadableOnTheMenuItChainsBackTo) {
    open_item_sales_books(company, ws);
    const std::vector<MenuEntry> entries = ledger_menu_entries(ws.station);
    const auto check = std::find_if(entries.begin(), entries.end(),
                                    [](const MenuEntry& e) { return e.program == "validation"; });
    ASSERT_NE(check, entries.end());
    const std::string choice = std::to_string(check - entries.begin() + 1);
    // The same keys as ever: the choice, "Y", the printer warning's key.
    ws.type(choice + "{Enter}Y{Enter}");
    EXPECT_THROW(run_chain(ws.station, "LDGMAIN"), InputEnded);
    EXPECT_EQ(ws.screen_dump().find("TOTALS BALANCE  - SEE PRINT-OUT"), std::string::npos) << "validation's own screen has gone";
    EXPECT_NE(ws.screen.row(5).find("SALES LEDGER MENU"), std::string::npos) << ws.screen_dump();
    EXPECT_EQ(ws.screen.row(24), "              ACCOUNTS VALIDATION: TOTALS BALANCE - SEE PRINT-OUT");
    // Shown once: the menu drawn again has its bottom row free.
    ws.type("E{Enter}");
    run_chain(ws.station, "LDGMAIN");
    EXPECT_EQ(ws.screen.row(24), "");
}

TEST_F(ValidationTest, BalanceForwardComparesTheLastRunningBalanceWithoutUnallocatedCash) {
    company.settings("2=B").start('S');
    company.customer(1, "ABLE ENGINEERING LTD").invoice("INV1", 100.00).invoice("INV2", 20.00);
    company.customer(2, "BAKER & SONS").invoice("INV3", 10.00);
    AccountBalance baker = account_balance(ws, 'S', 2);
    baker.current_month = 10.01;        // a penny out
    baker.unallocated_cash = -99.00;    // takes no part under balance forward
    write_raw_record(ws, "CUSTCTRL", 2, baker.encode());
    set_nominal_balance(ws, "SDBSUMM", 24, 130.01);

    ASSERT_EQ(run_validation(), "LDGMAIN");
    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    EXPECT_EQ(lines[4], at({{1, "Acc No."}, {10, "Transactions"}, {22, "  Aged Debts"}, {58, "       Error"}}));
    const std::vector<std::string> errors = printed_lines_with(ws, "      0.01");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(trimmed(errors)[0], at({{4, "   2"}, {12, "     10.00"}, {24, "     10.01"}, {60, "      0.01"}}));
    EXPECT_EQ(printed_lines_with(ws, "T O T A L S").size(), 1u);
    EXPECT_EQ(columns(printed_lines_with(ws, "T O T A L S")[0], 26, 11), "    130.01 ");
    EXPECT_EQ(printed_lines_with(ws, "TOTALS BALANCE").size(), 1u);
}

TEST_F(ValidationTest, PurchaseLedgerMarksCreditsPlainAndDebitsWithAMinus) {
    purchase_books_with_ptran2(company, ws);
    AccountBalance north = account_balance(ws, 'P', 1);
    north.one_month = -49.00;
    write_raw_record(ws, "SUPPCTRL", 1, north.encode());
    ASSERT_EQ(run_validation(), "LDGMAIN");
    EXPECT_EQ(trimmed(ws.printer.lines())[2].find("CREDITORS CONTROL TOTAL CHECK"), 26u);
    const std::vector<std::string> errors = printed_lines_with(ws, "   1 ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(trimmed(errors)[0], at({{4, "   1"}, {12, "    150.00"}, {24, "    149.00"}, {36, "    150.00"},
                                      {48, "      0.00"}, {60, "      1.00"}}));
    EXPECT_EQ(columns(printed_lines_with(ws, "DEBTOR'S CONTROL TOTAL")[0], 48, 11), "    150.00 ");
}

TEST_F(ValidationTest, NoAtTheFirstKeyPrintsNothing) {
    open_item_sales_books(company, ws);
    for (const char* key : {"N", "n"}) {
        ws.type(key);
        EXPECT_EQ(ws.run("validation"), "LDGMAIN") << key;
        EXPECT_EQ(ws.printer.bytes(), "") << key;
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
    }
    EXPECT_EQ(ws.screen.text(8, 28, 26), "O.K. to Continue ( Y/N ) n");
}

TEST_F(ValidationTest, NominalCheckFromTheNominalMenu) {
    company.start('S');
    FileAccess files(ws.drives);
    files.open(1, "SDBSUMM", kNominalAccountRecordLength);
    files.open(2, "SDBTRANS", kNominalTransactionRecordLength);
    const NominalFiles nominal{1, 2};
    post_nominal(files, nominal, 1, 870310, "S.D.B.", -80.00);
    post_nominal(files, nominal, 24, 870310, "S.D.B.", 92.00);
    const long damaged = post_nominal(files, nominal, 24, 870312, "S.D.B.", 0.10);
    post_nominal(files, nominal, 25, 870310, "S.D.B.", -12.10);
    files.close_all();
    NominalPosting posting = nominal_posting(ws, "SDBTRANS", damaged);
    posting.balance_after = 92.11;   // a penny more than the postings add to
    write_raw_record(ws, "SDBTRANS", damaged, posting.encode());
    // Chosen from the nominal menu, which sets the ledger to "N"; back at
    // the menu, "E" ends the chain.
    const std::vector<MenuEntry> entries = nominal_menu_entries(ws.station);
    const auto check = std::find_if(entries.begin(), entries.end(),
                                    [](const MenuEntry& e) { return e.title == "NOMINAL LEDGER CHECK"; });
    ASSERT_NE(check, entries.end());
    const FolderImage before = ledger_image(ws);
    ws.type(std::to_string(check - entries.begin() + 1) + "{Enter}Y{Enter}E{Enter}");
    run_chain(ws.station, "NOMMAIN");
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
    EXPECT_EQ(differing_files(before, ledger_image(ws)), "") << "validation writes nothing";
    EXPECT_NE(ws.screen_dump().find("NOMINAL LEDGER MENU"), std::string::npos) << "back at the menu";
    EXPECT_EQ(ws.screen.row(24), "          NOMINAL VALIDATION: 1 ACCOUNT DOESN'T AGREE - SEE PRINT-OUT");
    EXPECT_TRUE(output_contains(ws, "NOMINAL ACCOUNTS VALIDATION"));
    EXPECT_TRUE(output_contains(ws, "Validating Nominal Account No. - "));
    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    EXPECT_EQ(lines[2].find("NOMINAL LEDGER CONTROL CHECK"), 26u);
    EXPECT_EQ(lines[4], at({{1, "Acc No."}, {35, "Debit"}, {64, "Credit"}}));
    const std::vector<std::string> expected = {
        at({{1, "   24"}, {10, "     92.11"}, {34, "     92.10"}, {58, "      0.01"}}),
        kRule,
        at({{2, "GRAND TOTAL"}, {30, "     92.10"}, {60, "     92.10"}}),
        std::string(80, '='),
    };
    EXPECT_EQ(body(), expected);
}

}  // namespace
}  // namespace daybook::testing
