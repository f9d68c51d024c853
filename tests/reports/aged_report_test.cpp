// The aged debtors and creditors report: the amounts and the credit-limit
// mark of each account, which accounts a category and a minimum select, the
// printed lines column by column with their totals, the refused answers, and
// that the report leaves every file as it was.
#include <gtest/gtest.h>


#include "platform/run_time_error.h"
#include "reports/aged_report_lines.h"
#include "tests/support/case_names.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// Builds the balance record of one account: the arguments fill the named fields and the others
// stay as AccountBalance::free leaves them. Credits, such as unallocated cash or what is owed to a
// supplier, are passed as negative amounts. A limit left at 0 puts an account with a non-zero
// balance over its limit, so a test that wants no '*' has to pass a limit.
AccountBalance aged_balance(double current, double one, double two, double three, double unallocated = 0,
                            double limit = 0, char category = ' ') {
    AccountBalance b = AccountBalance::free(870301);
    b.current_month = current;
    b.one_month = one;
    b.two_months = two;
    b.three_months_plus = three;
    b.unallocated_cash = unallocated;
    b.credit_limit = limit;
    // The category is held as a one-character string, so the default is a blank and not an empty
    // string.
    b.category = std::string(1, category);
    return b;
}

// --- amounts, marks and selection ------------------------------------------

TEST(AgedAmounts, UnallocatedCashCountsInTheCurrentColumnAndEveryAmountIsRoundedFirst) {
    // The current column becomes 300 - 100 = 200, and the exact tie 0.125 goes down to 0.12. The
    // balance is the sum of the rounded columns, 200 + 50.25 + 0.12 + 10 = 260.37. Adding first
    // and rounding afterwards would give 260.379, so 260.38, and the printed columns would no
    // longer add up to the printed balance.
    const AgedAmounts a = aged_amounts(aged_balance(300, 50.254, 0.125, 10, -100));
    EXPECT_EQ(a.aged[0], 200);
    EXPECT_DOUBLE_EQ(a.aged[1], 50.25);
    EXPECT_DOUBLE_EQ(a.aged[2], 0.12);
    EXPECT_EQ(a.aged[3], 10);
    EXPECT_DOUBLE_EQ(a.balance, 260.37);
}

// One row of the credit-limit table. The text in what also serves for the name of the test, and
// gtest needs names that differ within a suite.
struct LimitCase {
    const char* what;
    double balance;
    double limit;
    bool over;
};

class CreditLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CreditLimit, IsExceededWhenTheBalanceIsLargerThanTheLimit) {
    const LimitCase& c = GetParam();
    // The whole balance sits in the current column, so the account's balance equals the amount of
    // the row. It passes through aged_amounts first because the limit is compared with the rounded
    // figure.
    EXPECT_EQ(over_credit_limit(aged_amounts(aged_balance(c.balance, 0, 0, 0)), c.limit), c.over);
}

// The sign of the limit decides the direction of the comparison. A positive limit is exceeded from
// above (500.01 against 500), a negative one from below (-2000.01 against -2000), and a limit of 0
// by a balance on either side. A balance equal to its limit is still within it, and 500.004 rounds
// to 500.00 before it is compared.
INSTANTIATE_TEST_SUITE_P(
    AgedReport, CreditLimit,
    ::testing::Values(LimitCase{"balance at the limit", 500, 500, false},
                      LimitCase{"a penny over the limit", 500.01, 500, true},
                      LimitCase{"a zero limit marks a debit", 0.01, 0, true},
                      LimitCase{"a zero limit marks a credit", -12.50, 0, true},
                      LimitCase{"a creditor within a negative limit", -1500, -2000, false},
                      LimitCase{"a creditor beyond a negative limit", -2000.01, -2000, true},
                      LimitCase{"noise below a penny is not over", 500.004, 500, false}),
    NamedByWhat{});

// One account set against one selection. An empty category or minimum means that the question was
// left unanswered, which is not the same as a minimum of 0.
struct SelectionCase {
    const char* what;
    bool sales;
    std::optional<char> category;
    std::optional<double> minimum;
    char account_category;
    double balance;
    bool printed;
};

class AgedSelectionCases : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(AgedSelectionCases, ChooseTheAccountsPrinted) {
    const SelectionCase& c = GetParam();
    AgedSelection selection;
    selection.sales = c.sales;
    selection.category = c.category;
    selection.minimum = c.minimum;
    // The selection sees rounded amounts, so what counts as a zero balance here agrees with what
    // would be printed as zero.
    EXPECT_EQ(aged_selected(selection, c.account_category, aged_amounts(aged_balance(c.balance, 0, 0, 0))), c.printed);
}

// The minimum is measured on the side where money is owed: a debtor's balance as it stands, a
// creditor's with its sign turned, so -200 meets a minimum of 200 and 300 does not. With no
// minimum a debtor at -3 is printed, while a minimum of 0 leaves out one at -5. A zero balance is
// dropped even when nothing is selected.
INSTANTIATE_TEST_SUITE_P(
    AgedReport, AgedSelectionCases,
    ::testing::Values(
        SelectionCase{"a zero balance is never printed", true, {}, {}, 'A', 0, false},
        SelectionCase{"noise that rounds to zero is a zero balance", true, {}, {}, 'A', 0.004, false},
        SelectionCase{"any balance with no selection", true, {}, {}, 'A', -3, true},
        SelectionCase{"the category chosen", true, 'A', {}, 'A', 10, true},
        SelectionCase{"another category", true, 'A', {}, 'B', 10, false},
        SelectionCase{"a debtor at the minimum", true, {}, 200.0, 'A', 200, true},
        SelectionCase{"a debtor below the minimum", true, {}, 200.0, 'A', 199.99, false},
        SelectionCase{"a debtor in credit with a minimum of 0", true, {}, 0.0, 'A', -5, false},
        SelectionCase{"a creditor owing the minimum", false, {}, 200.0, 'A', -200, true},
        SelectionCase{"a creditor owing less", false, {}, 200.0, 'A', -199.99, false},
        SelectionCase{"a creditor in debit", false, {}, 200.0, 'A', 300, false}),
    NamedByWhat{});

TEST(AgedHeadings, TheColumnHeadingsFillTheLineAndTheSelectionLineIsCentred) {
    ReportPage page;
    AgedSelection selection;
    selection.sales = false;
    selection.category = 'B';
    selection.minimum = 200.0;
    set_up_aged_headings(page, PrintSettings{}, "TEST TRADING CO", "15.03.87", selection);
    // The heading has to fill the 80 columns of the print line, as the five amount columns beneath
    // it end at column 80.
    EXPECT_EQ(page.heading(6).size(), 80u);
    EXPECT_EQ(page.heading(6).substr(0, 18), " A/C      SUPPLIER");
    // BALANCE takes columns 29 to 35 and so ends above the last penny digit. Column 36 is the sign
    // place of the amount field, which starts at column 26 and is 11 wide.
    EXPECT_EQ(page.heading(6).substr(28, 7), "BALANCE");
    const std::string text = "[ CATEGORY - B    (WITH BALANCES ABOVE -     200.00 ) ]";
    EXPECT_EQ(aged_selection_text(selection), text);
    EXPECT_EQ(columns(page.heading(4), 13, static_cast<int>(text.size())), text);   // (80 - 55) / 2 rounded up
    EXPECT_EQ(page.heading(3), std::string(30, ' ') + "AGED CREDITORS REPORT");
}

// --- the printed report -------------------------------------------------------

class AgedReportRun : public ::testing::Test {
protected:
    // The report printed on the keys; the program must chain back to the menu
    // with every key used.
    std::vector<std::string> print(std::string_view keys) {
        // The snapshot is taken after the test has set up its company, so a later difference can
        // come only from the run itself.
        const auto before = folder_bytes(ws);
        ws.type(keys);
        EXPECT_EQ(ws.run("aged_report"), "LDGMAIN");
        // A question that was dropped would leave keys unread, and an extra question would run out
        // of them. The key strings therefore also check which questions are asked.
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        EXPECT_EQ(folder_bytes(ws), before) << "the report changed a file";
        return ws.printer.lines();
    }
    // The printed line of an account, found by its number and name.
    std::string account_line(int number, std::string_view name) {
        // The number is right-aligned in four columns, so it may have at most four digits.
        std::string start = std::to_string(number);
        start = std::string(4 - start.size(), ' ') + start;
        // The name has to start at index 5. Index 4 holds the '*' or a blank and is not compared,
        // so marked and unmarked accounts are both found. This works on plain lines only, because
        // colour sequences would move the name to the right.
        for (const std::string& line : ws.printer.lines())
            if (line.substr(0, 4) == start && line.find(name) == 5) return line;
        // The failure is recorded without ending the test, and the caller goes on with an empty
        // line.
        ADD_FAILURE() << "no line for account " << number;
        return "";
    }
    // The workstation has to be declared before the company, which is built on it: members are
    // constructed in the order of their declaration.
    Workstation ws;
    Company company{ws};
};

// Columns of an account or totals line: balance, current, 1, 2, 3+ months.
std::vector<std::string> amounts_of(const std::string& line) {
    // Five fields of 11 columns run from column 26 to column 80. The last place of a field is a
    // blank or the '-' suffix, which is why the expected texts end with a blank.
    return {columns(line, 26, 11), columns(line, 37, 11), columns(line, 48, 11), columns(line, 59, 11),
            columns(line, 70, 11)};
}

TEST_F(AgedReportRun, DebtorsInEveryBucketWithTheirTotalsAndTheLimitNote) {
    // Four accounts cover four situations: ACME is within its limit, BAKER owes 520.10 against
    // 500, CROWN is in credit with a zero limit, and DOVER has two columns that cancel to a zero
    // balance.
    company.customer(1, "ACME BUILDERS LIMITED OF NEWTOWN").balance(aged_balance(300, 50.25, 0, 10, -100, 1000, 'A'));
    company.customer(2, "BAKER & SONS").balance(aged_balance(0, 0, 120.10, 400, 0, 500, 'B'));
    company.customer(3, "CROWN STORES").balance(aged_balance(-12.50, 0, 0, 0, 0, 0, 'A'));
    company.customer(4, "DOVER DAIRIES").balance(aged_balance(100, -100, 0, 0, 0, 0, 'A'));
    company.start('S');
    // Telephones off, every category, no minimum, confirm, a key at the end.
    const std::vector<std::string> lines = print("N{Enter}{Enter}{Enter}{Enter}{Key:32}");

    // Stops the test here if the heading is short, since the lines up to index 7 are read next.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], std::string(33, ' ') + "TEST TRADING CO");
    EXPECT_EQ(trim_right(lines[1]), "15.03.87" + std::string(62, ' ') + "PAGE 1");
    EXPECT_EQ(lines[2], std::string(31, ' ') + "AGED DEBTORS REPORT");
    EXPECT_EQ(trim_right(lines[3]), std::string(30, ' ') + "[ CATEGORY - ALL ]");
    EXPECT_EQ(lines[5], " A/C      CUSTOMER          BALANCE    CURRENT    1 MONTH   2 MONTHS   3+MONTHS ");
    EXPECT_EQ(lines[7], "");

    const std::string acme = account_line(1, "ACME");
    // The name is cut to 19 characters and followed by a blank, so a long name cannot run into the
    // balance field.
    EXPECT_EQ(columns(acme, 1, 25), "   1 ACME BUILDERS LIMIT ");
    EXPECT_EQ(amounts_of(acme), (std::vector<std::string>{"    260.25 ", "    200.00 ", "     50.25 ",
                                                          "      0.00 ", "     10.00 "}));
    const std::string baker = account_line(2, "BAKER");
    EXPECT_EQ(columns(baker, 5, 1), "*");
    EXPECT_EQ(amounts_of(baker), (std::vector<std::string>{"    520.10 ", "      0.00 ", "      0.00 ",
                                                           "    120.10 ", "    400.00 "}));
    const std::string crown = account_line(3, "CROWN");
    EXPECT_EQ(columns(crown, 5, 1), "*") << "a zero limit marks any balance";
    // A debtor in credit prints the amount with a trailing '-', and the sign place keeps the
    // digits in line with the other rows.
    EXPECT_EQ(amounts_of(crown)[0], "     12.50-");
    EXPECT_EQ(amounts_of(crown)[1], "     12.50-");
    EXPECT_TRUE(printed_lines_with(ws, "DOVER").empty()) << "a zero balance is not printed";
    EXPECT_EQ(printed_lines_with(ws, "Tel.").size(), 0u);

    const std::vector<std::string> totals = printed_lines_with(ws, "T O T A L S");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(columns(totals[0], 14, 11), "T O T A L S");
    // The balance total is 260.25 + 520.10 - 12.50 = 767.85. DOVER adds to no column: had its 100
    // and -100 been counted, the balance total would be the same, but the current column would
    // show 287.50 instead of 187.50 and the next one -49.75.
    EXPECT_EQ(amounts_of(totals[0]), (std::vector<std::string>{"    767.85 ", "    187.50 ", "     50.25 ",
                                                               "    120.10 ", "    410.00 "}));
    // The position of the totals line anchors the checks around it. An empty line and a rule come
    // before it, a rule follows, and the note stands four lines below.
    const auto total_at = std::find(lines.begin(), lines.end(), totals[0]) - lines.begin();
    EXPECT_EQ(lines[static_cast<std::size_t>(total_at - 1)], std::string(80, '-'));
    EXPECT_EQ(lines[static_cast<std::size_t>(total_at + 1)], std::string(80, '-'));
    EXPECT_EQ(lines[static_cast<std::size_t>(total_at - 2)], "") << "the empty line before the block";
    // The exact count shows that nothing follows the empty line after the note, and it must hold
    // before the two lines below are read by index.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(total_at + 6));
    EXPECT_EQ(trim_right(lines[static_cast<std::size_t>(total_at + 4)]), "N.B.  '*' indicates that the credit limit has been exceeded.");
    EXPECT_EQ(lines[static_cast<std::size_t>(total_at + 5)], "");

    // The prompt is still on the screen after the program has ended. It belongs to a report
    // without a selection, and the last key of the key string answers it.
    EXPECT_EQ(ws.screen.text(14, 27, 28), "Press any key to continue...");
}

TEST_F(AgedReportRun, NoNoteWhenNoAccountIsOverItsLimit) {
    company.customer(1, "ACME").balance(aged_balance(10, 0, 0, 0, 0, 100));
    company.start('S');
    // The keys are those of the full report: telephones off, three questions left at their
    // defaults, and a space for the pause.
    const std::vector<std::string> lines = print("N{Enter}{Enter}{Enter}{Enter}{Key:32}");
    // Without a marked account the report ends at the closing rule, so the lines around the note
    // go away together with it.
    EXPECT_EQ(lines.back(), std::string(80, '-'));
    EXPECT_TRUE(printed_lines_with(ws, "N.B.").empty());
}

TEST_F(AgedReportRun, CreditorsOfOneCategoryAboveAMinimum) {
    // Each supplier tests one reason. NORTHERN is selected and within its limit, OFFICE is in
    // debit, WESSEX is a penny short of 200, PORT is exactly at the minimum but beyond its limit
    // of -100, and the last one has another category.
    company.supplier(1, "NORTHERN TIMBER").balance(aged_balance(-2300, -150, -75.50, -20, 0, -20000, 'B'));
    company.supplier(2, "OFFICE ESSENTIALS").balance(aged_balance(86.25, 0, 0, 0, 0, 0, 'B'));
    company.supplier(3, "WESSEX ELECTRICITY").balance(aged_balance(0, 0, 0, -199.99, 0, 0, 'B'));
    company.supplier(4, "PORT HAULAGE").balance(aged_balance(0, -200, 0, 0, 0, -100, 'B'));
    company.supplier(5, "ANOTHER CATEGORY").balance(aged_balance(-5000, 0, 0, 0, 0, 0, 'A'));
    company.start('P');
    // The first answer is left at its default, which prints telephones. No key is queued for a
    // pause, so a pause would end the run with InputEnded.
    const std::vector<std::string> lines = print("{Enter}B{Enter}200{Enter}{Enter}");

    EXPECT_EQ(lines[2], std::string(30, ' ') + "AGED CREDITORS REPORT");
    EXPECT_EQ(trim_right(lines[3]), std::string(12, ' ') + "[ CATEGORY - B    (WITH BALANCES ABOVE -     200.00 ) ]");
    EXPECT_EQ(columns(lines[5], 11, 8), "SUPPLIER");
    const std::string northern = account_line(1, "NORTHERN");
    EXPECT_EQ(columns(northern, 5, 1), " ");
    // Creditors are printed with the sign turned, so an amount owed to a supplier carries no
    // suffix: -2300 - 150 - 75.50 - 20 appears as 2545.50.
    EXPECT_EQ(amounts_of(northern), (std::vector<std::string>{"   2545.50 ", "   2300.00 ", "    150.00 ",
                                                              "     75.50 ", "     20.00 "}));
    const std::string port = account_line(4, "PORT HAULAGE");
    EXPECT_EQ(columns(port, 5, 1), "*");
    EXPECT_EQ(amounts_of(port)[0], "    200.00 ");
    // Telephones are on: each account is followed by its number.
    const auto northern_at = std::find(lines.begin(), lines.end(), northern);
    ASSERT_NE(northern_at + 1, lines.end());
    EXPECT_EQ(trim_right(*(northern_at + 1)), "     [ Tel. 0123 456789 ]");
    for (const char* skipped : {"OFFICE", "WESSEX", "ANOTHER"}) EXPECT_TRUE(printed_lines_with(ws, skipped).empty()) << skipped;

    const std::vector<std::string> totals = printed_lines_with(ws, "T O T A L S");
    ASSERT_EQ(totals.size(), 1u);
    // Two accounts make up the totals: 2545.50 + 200.00 = 2745.50, with 150.00 + 200.00 = 350.00
    // in the one-month column.
    EXPECT_EQ(amounts_of(totals[0]), (std::vector<std::string>{"   2745.50 ", "   2300.00 ", "    350.00 ",
                                                               "     75.50 ", "     20.00 "}));
    EXPECT_EQ(ws.screen.text(14, 27, 28).find("Press any key"), std::string::npos) << "no pause after a selection";
}

TEST_F(AgedReportRun, ACreditorInDebitIsMarkedWithTheSuffix) {
    // As the sign is turned for creditors, a supplier who owes money takes the '-' which on the
    // debtors report marks a customer in credit. The totals line follows the same rule.
    company.supplier(2, "OFFICE ESSENTIALS").balance(aged_balance(86.25, 0, 0, 0, 0, -100));
    company.start('P');
    print("N{Enter}{Enter}{Enter}{Enter}{Key:32}");
    EXPECT_EQ(amounts_of(account_line(2, "OFFICE"))[0], "     86.25-");
    EXPECT_EQ(columns(printed_lines_with(ws, "T O T A L S")[0], 26, 11), "     86.25-");
}

TEST_F(AgedReportRun, WithTelephonesAPageHoldsTwentySevenAccountsAndTheTotalsAreNotSplit) {
    // With its telephone line an account takes two lines, so 27 accounts fill the 54 body lines
    // left by the 8 lines at the top of a 62-line page. The limit of 100 keeps the note out of the
    // count.
    for (int n = 1; n <= 27; ++n) company.customer(n, "CUSTOMER " + std::to_string(n)).balance(aged_balance(1, 0, 0, 0, 0, 100));
    company.start('S');
    const std::vector<std::string> lines = print("{Enter}{Enter}{Enter}{Enter}{Key:32}");
    // Heading block and its empty line, 54 body lines, then page 2 for the
    // totals, which do not fit the 0 lines left.
    ASSERT_GT(lines.size(), 62u);
    // The 27th account starts 26 * 2 = 52 lines into the body.
    EXPECT_EQ(columns(lines[8 + 52], 1, 14), "  27 CUSTOMER ");
    EXPECT_EQ(trim_right(lines[8 + 53]), "     [ Tel. 0123 456789 ]");
    // Page 1 is full: page 2 starts at once, without the empty line that
    // would have been a 63rd line of page 1.
    EXPECT_EQ(lines[62], std::string(33, ' ') + "TEST TRADING CO");
    EXPECT_EQ(trim_right(lines[63]).substr(70), "PAGE 2");
    // Page 2 repeats the 8 lines of heading, so the block's first rule is at 62 + 8 = 70 and the
    // totals follow at 71.
    EXPECT_EQ(lines[70], std::string(80, '-'));
    EXPECT_EQ(columns(lines[71], 14, 11), "T O T A L S");
    EXPECT_EQ(columns(lines[71], 26, 11), "     27.00 ");
}

// The empty line before the totals block belongs to the block: it is printed
// only where the block follows on the same page, so that no page carries more
// than its 62 lines and the report never starts with it.
struct TotalsPlace {
    // One row of the table that places the totals block. Both positions count from the first line
    // of the whole report, not of a page.
    const char* what;
    int accounts;              // of 1.00 each, within their limits, no telephones
    std::size_t totals_line;   // index of the printed totals line
    std::size_t line_count;    // every line printed
};

class AgedTotalsPlace : public ::testing::TestWithParam<TotalsPlace> {};

TEST_P(AgedTotalsPlace, TheBlockAndItsEmptyLineStayWithinThePage) {
    const TotalsPlace& c = GetParam();
    Workstation ws;
    Company company(ws, 60, 60);
    // The accounts stay within their limits, so the block is three lines long, or four with its
    // empty line.
    for (int n = 1; n <= c.accounts; ++n)
        company.customer(n, "CUSTOMER " + std::to_string(n)).balance(aged_balance(1, 0, 0, 0, 0, 100));
    company.start('S');
    ws.type("N{Enter}{Enter}{Enter}{Enter}{Key:32}");
    ASSERT_EQ(ws.run("aged_report"), "LDGMAIN");
    const std::vector<std::string> lines = ws.printer.lines();
    ASSERT_EQ(lines.size(), c.line_count);
    EXPECT_EQ(columns(lines[c.totals_line], 14, 11), "T O T A L S");
    // Where the block opens a page, the line found here is the empty one that ends the heading,
    // and no second one is printed.
    EXPECT_EQ(lines[c.totals_line - 2], "") << "the empty line before the block";
    const std::string title = std::string(33, ' ') + "TEST TRADING CO";
    EXPECT_EQ(lines[0], title) << "the report starts with its heading";
    // Pages are recognised by the company title that heads them. The number of lines is added as a
    // last entry so that the final page is measured too.
    std::vector<std::size_t> page_starts;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == title) page_starts.push_back(i);
    page_starts.push_back(lines.size());
    for (std::size_t p = 1; p < page_starts.size(); ++p)
        EXPECT_LE(page_starts[p] - page_starts[p - 1], static_cast<std::size_t>(kAgedPageLength)) << "page " << p;
}

// With 50 accounts page 1 ends exactly full at 62 lines. With 51 it stops at 59, and page 2 puts
// its rule at index 67, the totals at 68 and the closing rule at 69, which makes 70 lines.
INSTANTIATE_TEST_SUITE_P(
    AgedReport, AgedTotalsPlace,
    ::testing::Values(
        // The heading block and its empty line (8), then rule, totals, rule.
        TotalsPlace{"no account printed", 0, 9, 11},
        // 50 account lines leave 4 free: the empty line and the block fit.
        TotalsPlace{"four lines left", 50, 8 + 50 + 2, 8 + 50 + 4},
        // 51 leave 3: the block alone would fit, with its empty line it goes
        // over, so page 2 starts after the 51st and holds the block.
        TotalsPlace{"three lines left", 51, 8 + 51 + 9, 8 + 51 + 11}),
    NamedByWhat{});

TEST_F(AgedReportRun, ABalanceOfTenMillionPrintsSizeErrorWithTheBell) {
    // The amount is in the current column, so both the balance and the current field overflow, on
    // the account's line and again in the totals. That gives the four bells. The text replaces one
    // field and leaves its neighbours readable.
    company.customer(1, "BIG CUSTOMER").balance(aged_balance(12000000, 0, 0, 0, 0, 0));
    company.start('S');
    print("N{Enter}{Enter}{Enter}{Enter}{Key:32}");
    const std::string big = account_line(1, "BIG");
    EXPECT_EQ(amounts_of(big)[0], "SIZE ERROR ");
    EXPECT_EQ(amounts_of(big)[1], "SIZE ERROR ");
    EXPECT_EQ(amounts_of(big)[2], "      0.00 ");
    EXPECT_EQ(ws.screen.bells(), 4) << "two on the account's line, two on the totals";
}

TEST_F(AgedReportRun, TheTelephoneQuestionIsNotAskedWhenTheConfigurationSaysNever) {
    company.customer(1, "ACME").balance(aged_balance(10, 0, 0, 0));
    // The key string below has one answer fewer than in the other tests. If the telephone question
    // were asked after all, the keys would run out before the report ended.
    company.settings("7=N").start('S');
    print("{Enter}{Enter}{Enter}{Key:32}");
    EXPECT_TRUE(printed_lines_with(ws, "Tel.").empty());
    EXPECT_EQ(printed_lines_with(ws, "ACME").size(), 1u);
}

// One refused answer, with the place where the cursor must stand when the question is put again.
struct AgedRefusal {
    const char* what;
    const char* keys;   // ending with the refused answer
    int row, column;    // where it is asked again
};

class AgedRefusals : public ::testing::TestWithParam<AgedRefusal> {};

TEST_P(AgedRefusals, RingTheBellAndAskAgainInPlace) {
    const AgedRefusal& r = GetParam();
    Workstation ws;
    Company company(ws);
    company.customer(1, "ACME").balance(aged_balance(10, 0, 0, 0));
    company.start('S');
    const auto before = folder_bytes(ws);
    ws.type(r.keys);
    // The keys end with the refused answer, so InputEnded shows that the program went back to
    // reading instead of moving on or leaving.
    EXPECT_THROW(ws.run("aged_report"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 1) << ws.screen_dump();
    EXPECT_EQ(ws.screen.cursor_row(), r.row);
    EXPECT_EQ(ws.screen.cursor_column(), r.column);
    EXPECT_TRUE(ws.printer.bytes().empty());
    EXPECT_EQ(folder_bytes(ws), before);
}

INSTANTIATE_TEST_SUITE_P(
    AgedReport, AgedRefusals,
    ::testing::Values(AgedRefusal{"a category that is not a letter", "{Enter}1{Enter}", 12, 60},
                      AgedRefusal{"a lower-case category, which no account has", "{Enter}a{Enter}", 12, 60},
                      AgedRefusal{"a minimum above 900000", "{Enter}{Enter}900000.01{Enter}", 14, 60},
                      AgedRefusal{"a negative minimum", "{Enter}{Enter}-5{Enter}", 14, 60},
                      AgedRefusal{"a minimum with one decimal", "{Enter}{Enter}12.5{Enter}", 14, 60},
                      AgedRefusal{"a confirmation other than Y or N", "{Enter}{Enter}{Enter}X{Enter}", 10, 53}),
    NamedByWhat{});

// "C" goes back a question and leaves nothing of itself on the screen.
TEST_F(AgedReportRun, GoingBackLeavesNoTypedCBehind) {
    company.customer(1, "ACME").balance(aged_balance(10, 0, 0, 0));
    company.start('S');
    ws.type("N{Enter}C{Enter}");
    EXPECT_THROW(ws.run("aged_report"), InputEnded);
    EXPECT_EQ(ws.screen.row(12), "                   Select a CATEGORY (CR - for ALL)      -");
    EXPECT_EQ(ws.screen.cursor_row(), 10) << "the telephone question again";
    ws.type("N{Enter}A{Enter}C{Enter}");
    EXPECT_THROW(ws.run("aged_report"), InputEnded);
    EXPECT_EQ(ws.screen.row(14), "                   Enter MINIMUM balance level           -");
    EXPECT_EQ(ws.screen.cursor_row(), 12) << "the category again";
}

TEST_F(AgedReportRun, TheHighestMinimumIsAcceptedAndShownFormatted) {
    company.customer(1, "ACME").balance(aged_balance(900000, 0, 0, 0));
    company.start('S');
    // The keys stop before the confirmation, so the screen can be examined while that question is
    // waiting.
    ws.type("{Enter}{Enter}900000{Enter}");
    EXPECT_THROW(ws.run("aged_report"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 0);
    EXPECT_TRUE(output_contains(ws, " 900000.00"));
    EXPECT_EQ(ws.screen.text(10, 28, 25), "O.K. To Continue (Y/N) ? ");
}

TEST_F(AgedReportRun, CancelGoesBackAQuestionAndEndLeavesWithoutPrinting) {
    company.customer(1, "ACME").balance(aged_balance(10, 0, 0, 0, 0, 0, 'A'));
    company.start('S');
    // C at the minimum goes back to the category, where B is chosen instead.
    print("N{Enter}A{Enter}C{Enter}B{Enter}{Enter}{Enter}");
    EXPECT_TRUE(printed_lines_with(ws, "ACME").empty());
    EXPECT_EQ(printed_lines_with(ws, "[ CATEGORY - B ]").size(), 1u);

    // A fresh printer takes away the output of the first run, which would otherwise hide whether
    // the next two print anything.
    ws.printer = CapturedPrinter{};
    company.start('S');
    print("{Enter}E{Enter}");
    EXPECT_TRUE(ws.printer.bytes().empty());
    company.start('S');
    // N at the confirmation leaves for the menu without printing, as E does at the category
    // question.
    print("{Enter}{Enter}{Enter}N{Enter}");
    EXPECT_TRUE(ws.printer.bytes().empty());
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

TEST(AgedReportColours, ACreditBalanceIsInColourOneAndAMarkedAccountInColourTwo) {
    Workstation ws;
    Company company(ws);
    // The limit is left at 0, so this credit balance is also a marked account and both colours
    // meet on one line.
    company.customer(3, "CROWN STORES").balance(aged_balance(-12.50, 0, 0, 0));
    company.settings("37=6 15=4 16=5 17=6").start('S');
    ws.type("N{Enter}{Enter}{Enter}{Enter}{Key:32}");
    ASSERT_EQ(ws.run("aged_report"), "LDGMAIN");
    const std::vector<std::string> lines = printed_lines_with(ws, "CROWN");
    ASSERT_EQ(lines.size(), 1u);
    // The hexadecimal escape ends before the r, which is no hexadecimal digit, so this is the ESC
    // byte and a letter. A colour number follows as a third byte.
    const std::string esc_r = "\x1br";
    EXPECT_EQ(lines[0].substr(0, 4), "   3");
    // A colour sequence adds three bytes but no printed column. The mark and the 19 columns of the
    // name share colour 2, hence 3 + 20.
    EXPECT_EQ(lines[0].substr(4, 3 + 20), esc_r + '\x02' + "*CROWN STORES       ");
    // Colour 0 is restored for the blank between name and amounts. The zero byte is appended as a
    // character because a string literal would end at it.
    EXPECT_EQ(lines[0].substr(27, 3 + 1 + 3 + 22), esc_r + '\x00' + " " + esc_r + '\x01' + "     12.50-     12.50-");
    const std::vector<std::string> titles = printed_lines_with(ws, "AGED DEBTORS REPORT");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].substr(0, 3), esc_r + '\x05');
}

}  // namespace
}  // namespace daybook::testing
