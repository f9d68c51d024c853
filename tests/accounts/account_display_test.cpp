// Displaying accounts: the file size screen, one account's layout, stepping
// on with Enter and the refusals.
#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/run_time_error.h"
#include "tests/support/company.h"

namespace daybook {
namespace {

using testing::Workstation;

// Puts accounts with known balances into a ledger and checks where and how the display program
// LDG13 shows them. The amounts all differ, so a value shown in the wrong row is caught. SetUp
// gives discount group B its rate and days; a test then calls live to put accounts 7 and 8 and
// start the ledger, and run_to to type keys up to the question it wants to look at. Each run_to
// begins the program again, while the bell count carries on through the test.
AccountBalance aged_balance(double credit_limit, std::string_view terms) {
    AccountBalance b = AccountBalance::free(870201);
    b.balance_brought_forward = 100;
    b.current_month = 20;
    b.one_month = 10;
    b.two_months = 5;
    b.three_months_plus = 2.5;
    b.turnover_ytd = 1000;
    b.turnover_last_year = 900;
    b.credit_limit = credit_limit;
    b.terms_code = fixed_text(terms, 5);
    b.category = "A";
    return b;
}

class DisplayAccount : public ::testing::Test {
protected:
    void SetUp() override {
        DiscountTable table = DiscountTable::created();
        table.set_rate_percent(2, 2.5);
        table.settlement_days[1] = 30;
        company.discount_table(table);
    }
    // Account 7 carries the balance under test. Account 8 is there to be the highest in use, so
    // that Enter after 7 has one account to step to and then none.
    void live(char ledger, double credit_limit, std::string_view terms = "B", std::string_view settings = "") {
        company.account(ledger, 7, "SEVENTH LTD").balance(aged_balance(credit_limit, terms));
        company.account(ledger, 8, "EIGHTH LTD");
        company.settings(settings).start(ledger);
    }
    void run_to(std::string_view keys) {
        ws.type(keys);
        EXPECT_THROW(ws.run("LDG13"), InputEnded);
    }
    Workstation ws;
    testing::Company company{ws, 200, 200};
};

TEST_F(DisplayAccount, FirstShowsTheFileSizeAndAsksWhichAccount) {
    live('S', 750);
    run_to("");
    EXPECT_EQ(ws.screen.text(5, 29, 21), "DISPLAY SALES DETAILS");
    EXPECT_EQ(ws.screen.row(8), "THE CUSTOMER FILE IS LARGE ENOUGH TO STORE DETAILS OF 200 ACCOUNTS");
    EXPECT_EQ(ws.screen.row(10), "THE HIGHEST ACCOUNT NO. IN CURRENT USE IS 8");
    EXPECT_EQ(ws.screen.row(11), std::string(80, '-'));
    EXPECT_EQ(ws.screen.text(16, 20, 39), "WHICH ACCOUNT DO YOU WANT TO SEE ? ____");
}

TEST_F(DisplayAccount, ShowsTheAccountsLabelsAndValuesInTheirColumns) {
    live('S', 750);
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(5, 17, 45), "DISPLAY CUSTOMER DETAILS FOR ACCOUNT NO.    7");
    EXPECT_EQ(ws.screen.text(8, 1, 10), "NAME      ");
    EXPECT_EQ(ws.screen.text(8, 11, 11), "SEVENTH LTD");
    EXPECT_EQ(ws.screen.text(8, 47, 12), "CREDIT LIMIT");
    EXPECT_EQ(ws.screen.text(10, 11, 14), "1 MARKET PLACE");
    EXPECT_EQ(ws.screen.text(13, 1, 8), "POSTCODE");
    EXPECT_EQ(ws.screen.text(13, 11, 7), "AB1 2CD");
    EXPECT_EQ(ws.screen.text(14, 47, 15), "THREE MONTHS + ");
    EXPECT_EQ(ws.screen.text(16, 11, 34), "B     2.5 % DISC FOR 30 DAY STLMNT");
    EXPECT_EQ(ws.screen.text(17, 11, 1), "A");
    // Row 9 is not a stored field but the sum of the aged amounts: 20 + 10 + 5 + 2.50 = 37.50. The
    // 100 brought forward is shown on its own in row 10 and is not part of it. Amounts above zero
    // carry Dr.
    const std::pair<int, std::string> amounts[] = {
        {8, "    750.00 Dr"},  {9, "     37.50 Dr"},  {10, "    100.00 Dr"}, {11, "     20.00 Dr"},
        {12, "     10.00 Dr"}, {13, "      5.00 Dr"}, {14, "      2.50 Dr"}, {16, "   1000.00 Dr"},
        {17, "    900.00 Dr"},
    };
    for (const auto& [row, text] : amounts) EXPECT_EQ(ws.screen.text(row, 66, 13), text) << "row " << row;
    EXPECT_EQ(ws.screen.row(19), std::string(80, '-'));
    EXPECT_EQ(ws.screen.text(22, 25, 21), "NEXT ACCOUNT NO. ____");
    EXPECT_EQ(ws.screen.row(6), "") << "no head office without extension files";
}

TEST_F(DisplayAccount, ASuppliersNegativeCreditLimitShowsWithItsSignSuffix) {
    live('P', -500);
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(5, 17, 45), "DISPLAY SUPPLIER DETAILS FOR ACCOUNT NO.    7");
    // The minus sign gives way to the suffix: -500 is shown as 500.00 with Cr.
    EXPECT_EQ(ws.screen.text(8, 66, 13), "    500.00 Cr");
}

TEST_F(DisplayAccount, EnterStepsToTheNextAccountUntilPastTheHighest) {
    live('S', 750);
    run_to("7{Enter}{Enter}");
    EXPECT_EQ(ws.screen.text(8, 11, 10), "EIGHTH LTD");
    EXPECT_EQ(ws.screen.bells(), 0);
    // Starts again at 7: the first empty Enter shows 8 and the second would need 9, which is past
    // the highest. The run before rang no bell, so the count of 1 belongs to this refusal.
    run_to("7{Enter}{Enter}{Enter}");
    EXPECT_EQ(ws.screen.row(20), "LAST ACCOUNT NO. CURRENTLY IN USE IS 8");
    EXPECT_EQ(ws.screen.text(8, 11, 10), "EIGHTH LTD") << "the last account stays shown";
    EXPECT_EQ(ws.screen.bells(), 1);
}

TEST_F(DisplayAccount, RefusesNumbersAboveTheCapacityAndAnythingButDigits) {
    live('S', 750);
    run_to("201{Enter}");
    EXPECT_EQ(ws.screen.row(20), "THE NUMBER OF ACCOUNTS REQUESTED WHEN THE FILE WAS SET UP WAS 200");
    EXPECT_EQ(ws.screen.bells(), 1);
    // An empty Enter steps on from the account shown, and in a new run there is none yet, so it is
    // refused like 0 and X. The 1 in the sum is the bell of the run before.
    run_to("0{Enter}X{Enter}{Enter}");
    EXPECT_EQ(ws.screen.bells(), 1 + 3) << "empty is refused before any account is shown";
    EXPECT_EQ(ws.screen.text(16, 55, 4), "____");
}

TEST_F(DisplayAccount, ATermsCodeNotInTheTableIsMarkedInvalid) {
    // Q is put straight into the record, where the creation program would have refused it, so the
    // display has to cope with a code it cannot find.
    live('S', 750, "Q");
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(16, 11, 23), "  INVALID TERMS FIELD  ");
    // Column 12 is the second of the two blanks before the words, so the reverse video covers the
    // padding too.
    EXPECT_TRUE(ws.screen.reverse(16, 12));
    EXPECT_EQ(ws.screen.bells(), 1);
}

TEST_F(DisplayAccount, ExtensionFilesAddContactTelexPostCodeTailAndHeadOffice) {
    live('S', 750, "B", "30=Y");
    AccountExtension e = AccountExtension::free();
    e.telex = fixed_text("TX 999", 20);
    e.contact = fixed_text("J SMITH", 25);
    e.post_code_tail = "9XY";
    // 8 equals the highest in use and is still shown; 9, given to account 8 below, is one too
    // many. The two accounts test both sides of that limit.
    e.head_office = 8;
    company.account('S', 7).extension(e);
    e.head_office = 9;   // above the highest in use: not shown
    company.account('S', 8).extension(e);
    run_to("7{Enter}");
    EXPECT_EQ(ws.screen.text(9, 11, 29), "( J SMITH                   )");
    EXPECT_EQ(ws.screen.text(15, 11, 32), "[ Telex : TX 999               ]");
    EXPECT_EQ(ws.screen.text(13, 11, 10), "AB1 2CD9XY");
    // Columns 36 to 80 are 45 characters: 29 blanks and 16 of text, which puts the number against
    // the right edge of the screen.
    EXPECT_EQ(ws.screen.text(6, 36, 45), std::string(29, ' ') + "Head Office    8");
    EXPECT_TRUE(ws.screen.bold(6, 80));
    run_to("8{Enter}");
    EXPECT_EQ(ws.screen.row(6), "");
}

TEST_F(DisplayAccount, WritesNothingAndReturnsToTheMenu) {
    live('S', 750);
    const std::string before = ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL") + ws.folder.read("STRAN");
    // Account 3 was not put by the test and lies below the highest, so the session covers a free
    // record as well as a live one before the files are compared.
    ws.type("7{Enter}3{Enter}E{Enter}");
    EXPECT_EQ(ws.run("LDG13"), "LDG10");
    EXPECT_EQ(ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL") + ws.folder.read("STRAN"), before);
}

}  // namespace
}  // namespace daybook
