// Account lists and labels: the order of the accounts, the short list's
// pages and columns, the detail blocks, the labels and the overflow warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "documents/account_list.h"
#include "documents/account_list_selection.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "tests/support/company.h"
#include "tests/support/lock_trace.h"

namespace daybook {
namespace {

using testing::Workstation;

// Tests the account lists and labels from the sort key up to the printed page. The order and page
// tests call the sorting and paging functions directly; the fixture's tests put customers into a
// company on a test workstation, start the company, queue the keys an operator would type, run the
// list program and then examine printer, screen and bell count. Accounts must be in the files
// before the run, and the queued keys must answer the questions in the order they are asked. Line
// indexes count from 0 but columns count from 1, as on the printed page.
std::string columns(const std::string& line, int column, int width) {
    // A line that ends before the column gives an empty text; substr would throw std::out_of_range
    // for a start beyond the end, and printed lines may be short or empty.
    if (line.size() < static_cast<std::size_t>(column)) return "";
    return line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
}

// A live customer at one Leeds address, in category `category`.
void put_account(testing::Company& company, int number, std::string_view name, char category) {
    company.customer(number, name)
        .address("1 HIGH ST", "LEEDS")
        .post_code("LS1 4AB")
        .telephone("0113 4960")
        .category(category);
}
// Customers `first` to `last` named "<prefix><number>".
void put_accounts(testing::Company& company, int first, int last, std::string_view prefix, char category) {
    for (int n = first; n <= last; ++n) put_account(company, n, std::string(prefix) + std::to_string(n), category);
}

// Index of the first printed line from `from` on that contains `text`.
std::size_t line_with(const std::vector<std::string>& lines, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    // No match gives lines.size(), which is no valid index: compare with it before indexing. The
    // same value serves as proof that a text was not printed.
    return lines.size();
}

// The key is the first four letters and the number right-aligned in four columns. Both names give
// SMIT, so the number decides: "   3" sorts before "  12" because a blank is less than the digit
// 1.
TEST(AccountListOrder, KeysAreFourLettersAndTheNumberSoSmithersComesBeforeSmithAndCo) {
    EXPECT_EQ(list_sort_key("SMITH & CO                    ", 12), "SMIT  12");
    EXPECT_EQ(list_sort_key("SMITHERS                      ", 3), "SMIT   3");
    std::vector<ListedAccount> accounts(2);
    accounts[0].number = 12;
    accounts[0].key = list_sort_key("SMITH & CO", 12);
    accounts[1].number = 3;
    accounts[1].key = list_sort_key("SMITHERS", 3);
    sort_by_key(accounts);
    EXPECT_EQ(accounts[0].number, 3);
    EXPECT_EQ(accounts[1].number, 12);
}

TEST(AccountListOrder, TheGapSortOrdersAnyListAscending) {
    std::mt19937 random(1987);
    // Five letters allow only 625 different four-letter beginnings, so a list of 257 is likely to
    // repeat some and leave the order to the number. The numbers are unique, so no two keys are
    // equal and the ascending order has one answer.
    std::uniform_int_distribution<int> letter('A', 'E');
    for (std::size_t n : {0u, 1u, 2u, 3u, 7u, 50u, 257u}) {
        std::vector<ListedAccount> accounts(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string name;
            for (int c = 0; c < 4; ++c) name += static_cast<char>(letter(random));
            accounts[i].number = static_cast<int>(i + 1);
            accounts[i].key = list_sort_key(name, accounts[i].number);
        }
        std::vector<std::string> expected;
        for (const ListedAccount& a : accounts) expected.push_back(a.key);
        std::sort(expected.begin(), expected.end());
        sort_by_key(accounts);
        std::vector<std::string> sorted;
        for (const ListedAccount& a : accounts) sorted.push_back(a.key);
        EXPECT_EQ(sorted, expected) << n << " entries";
    }
}

TEST(AccountListPages, OneHundredToAPageInTwoColumnsOfFifty) {
    // Entries are indexes from 0. A full page pairs row r with r + 50, so its last row holds 49
    // and 99. The 30 accounts left over begin at 100 and all fit in the left column, which leaves
    // 30 rows with no right entry.
    const auto pages = short_list_pages(130);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 50u);
    EXPECT_EQ(pages[0][0].left, 0u);
    EXPECT_EQ(pages[0][0].right, 50u);
    EXPECT_EQ(pages[0][49].left, 49u);
    EXPECT_EQ(pages[0][49].right, 99u);
    ASSERT_EQ(pages[1].size(), 30u);
    EXPECT_EQ(pages[1][0].left, 100u);
    EXPECT_FALSE(pages[1][0].right.has_value());
    EXPECT_EQ(pages[1][29].left, 129u);

    // The left column fills first: 60 accounts put 0 to 49 on the left and 50 to 59 beside rows 0
    // to 9, so row 10 is the first without a right entry.
    const auto short_page = short_list_pages(60);
    ASSERT_EQ(short_page.size(), 1u);
    ASSERT_EQ(short_page[0].size(), 50u);
    EXPECT_EQ(short_page[0][9].right, 59u);
    EXPECT_FALSE(short_page[0][10].right.has_value());
    EXPECT_TRUE(short_list_pages(0).empty());
}

class AccountList : public ::testing::Test {
protected:
    std::vector<std::string> print(std::string_view keys) {
        ws.type(keys);
        EXPECT_EQ(ws.run("LDG14"), "LDG10");
        // Keys left over would mean that the program asked fewer questions than the test answers,
        // and later answers may have gone to the wrong question.
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        return ws.printer.lines();
    }
    Workstation ws;
};

TEST_F(AccountList, AShortListOf130PrintsFiftyBesideFiftyThenTheRestAlone) {
    testing::Company company(ws, 200, 10);
    put_accounts(company, 1, 130, "ACCOUNT ", 'A');
    company.start('S');
    // The answers are the short list, account number order, all categories and one copy; an empty
    // answer takes the default for the last two.
    const std::vector<std::string> lines = print("1{Enter}1{Enter}{Enter}{Enter}");

    const std::size_t title = line_with(lines, "CUSTOMERS IN ACCOUNT NO. ORDER");
    ASSERT_LT(title, lines.size());
    EXPECT_EQ(columns(lines[title - 1], 1, 8), "15.03.87");
    EXPECT_EQ(columns(lines[title - 1], 71, 6), "PAGE 1");
    EXPECT_EQ(lines[title + 1], std::string(80, '-'));
    EXPECT_EQ(columns(lines[title + 2], 1, 18), " A/C          NAME");
    EXPECT_EQ(columns(lines[title + 2], 41, 18), " A/C          NAME");

    const std::size_t first = title + 5;   // rule, column headings, rule, empty line
    EXPECT_EQ(lines[first - 1], "");
    EXPECT_EQ(columns(lines[first], 1, 4), "   1");
    EXPECT_EQ(columns(lines[first], 6, 10), "ACCOUNT 1 ");
    EXPECT_EQ(columns(lines[first], 36, 3), "[A]");
    EXPECT_EQ(columns(lines[first], 41, 5), "  51 ");
    EXPECT_EQ(columns(lines[first], 46, 10), "ACCOUNT 51");
    EXPECT_EQ(columns(lines[first], 78, 3), "[A]");
    EXPECT_EQ(columns(lines[first + 49], 1, 4), "  50");
    EXPECT_EQ(columns(lines[first + 49], 41, 4), " 100");

    const std::size_t page_2 = line_with(lines, "PAGE 2");
    ASSERT_EQ(page_2, first + 50 + 1) << "page 2 starts right after the 50th line";
    const std::size_t second_first = page_2 + 6;
    EXPECT_EQ(columns(lines[second_first], 1, 4), " 101");
    // The category closes the left half in columns 36 to 38, so a trimmed length of 38 leaves
    // nothing in the right half.
    EXPECT_EQ(trim_right(lines[second_first]).size(), 38u) << "nothing on the right";
    EXPECT_EQ(columns(lines[second_first + 29], 1, 4), " 130");
    EXPECT_EQ(lines.size(), second_first + 30);
}

TEST_F(AccountList, NameOrderPutsSmithersBeforeSmithAndCo) {
    testing::Company company(ws, 20, 10);
    put_account(company, 3, "SMITHERS", 'A');
    put_account(company, 5, "BROWN LTD", 'A');
    put_account(company, 12, "SMITH & CO", 'A');
    company.start('S');
    const std::vector<std::string> lines = print("1{Enter}2{Enter}{Enter}{Enter}");
    const std::size_t title = line_with(lines, "CUSTOMERS IN NAME ORDER");
    ASSERT_LT(title, lines.size());
    EXPECT_EQ(columns(lines[title + 2], 2, 4), "NAME");
    EXPECT_EQ(columns(lines[title + 2], 34, 3), "A/C");
    const std::size_t first = title + 5;
    EXPECT_EQ(columns(lines[first], 2, 9), "BROWN LTD");
    EXPECT_EQ(columns(lines[first + 1], 2, 8), "SMITHERS");
    EXPECT_EQ(columns(lines[first + 1], 33, 7), "   3[A]");
    EXPECT_EQ(columns(lines[first + 2], 2, 10), "SMITH & CO");
    EXPECT_EQ(columns(lines[first + 2], 33, 4), "  12");
}

TEST_F(AccountList, ACategoryListsOnlyItsAccountsAndFreeAccountsNever) {
    testing::Company company(ws, 20, 10);
    put_accounts(company, 1, 2, "IN A ", 'A');
    put_accounts(company, 3, 4, "IN B ", 'B');
    put_accounts(company, 6, 6, "IN A ", 'A');   // 5 stays free
    company.start('S');
    std::vector<std::string> lines = print("1{Enter}1{Enter}A{Enter}{Enter}");
    std::string listed;
    // Only the left column is read, which is enough because five accounts do not reach the right
    // one. The names are collected in printed order, so a missing, extra or misplaced account
    // changes the text.
    for (const std::string& line : lines)
        if (columns(line, 6, 3) == "IN ") listed += trim_right(columns(line, 6, 30)) + ";";
    EXPECT_EQ(listed, "IN A 1;IN A 2;IN A 6;");
    EXPECT_EQ(ws.printer.bytes().find("UNUSED"), std::string::npos);
}

// Categories are stored as capital letters: a lower-case letter or any
// other character would select nothing, and is refused with the bell.
TEST_F(AccountList, ACategoryIsChosenByItsCapitalLetter) {
    testing::Company company(ws, 20, 10);
    put_accounts(company, 1, 2, "IN A ", 'A');
    company.start('S');
    ws.type("1{Enter}1{Enter}a{Enter}1{Enter}");
    // Both a and 1 are refused, which leaves the program at the question with no keys to read;
    // InputEnded is how the run stops there.
    EXPECT_THROW(ws.run("LDG14"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 2);
    EXPECT_EQ(ws.screen.text(16, 29, 41), "WHICH CATEGORY (CARRIAGE RETURN FOR ALL) ") << "asked again";
    EXPECT_EQ(ws.printer.bytes(), "");
}

TEST_F(AccountList, DetailBlocksStandTwoAcross) {
    testing::Company company(ws, 20, 10);
    put_accounts(company, 1, 3, "DETAIL ", 'C');
    company.start('S');
    const std::vector<std::string> lines = print("2{Enter}1{Enter}{Enter}{Enter}N{Enter}");
    const std::size_t block = line_with(lines, " NAME:") - 1;
    // line_with gives lines.size() when no name line exists, so block + 1 equals the size and this
    // check stops the test before any indexing.
    ASSERT_LT(block + 1, lines.size());
    EXPECT_EQ(lines[block - 2], std::string(80, '-')) << "four heading lines, then an empty one";
    EXPECT_EQ(columns(lines[block], 1, 23), " ACCOUNT NO.    1   [C]");
    EXPECT_EQ(columns(lines[block], 41, 23), " ACCOUNT NO.    2   [C]");
    EXPECT_EQ(columns(lines[block + 1], 1, 15), " NAME: DETAIL 1");
    EXPECT_EQ(columns(lines[block + 1], 41, 15), " NAME: DETAIL 2");
    EXPECT_EQ(columns(lines[block + 2], 8, 9), "1 HIGH ST");
    EXPECT_EQ(columns(lines[block + 3], 48, 5), "LEEDS");
    // Line block + 4 is the third address line, empty because put_account gives two; the post code
    // keeps its place below it, on the block's last line.
    EXPECT_EQ(columns(lines[block + 5], 8, 7), "LS1 4AB");
    EXPECT_EQ(columns(lines[block + 5], 20, 13), "TEL.0113 4960");
    EXPECT_EQ(columns(lines[block + 5], 60, 13), "TEL.0113 4960");
    const std::size_t next = line_with(lines, " NAME:", block + 2) - 1;
    EXPECT_EQ(next, block + 6 + 2) << "two empty lines between pairs";
    EXPECT_EQ(columns(lines[next], 14, 4), "   3");
    EXPECT_EQ(trim_right(lines[next]).size(), 23u);
}

TEST_F(AccountList, LabelsPrintTwoAcrossAfterTheSampleRows) {
    testing::Company company(ws, 20, 10);
    put_accounts(company, 1, 3, "LABEL ", 'C');
    company.start('S');
    const std::vector<std::string> lines = print("2{Enter}1{Enter}{Enter}{Enter}Y{Enter}xY{Enter}N{Enter}");
    ASSERT_GE(lines.size(), 9u + 9u + 9u);
    EXPECT_EQ(columns(lines[0], 1, 30), std::string(30, 'N'));
    EXPECT_EQ(columns(lines[0], 37, 30), std::string(30, 'N'));
    EXPECT_EQ(columns(lines[3], 37, 25), std::string(25, 'A'));
    EXPECT_EQ(trim_right(lines[4]), std::string(7, 'P') + std::string(29, ' ') + std::string(7, 'P'));
    for (int i = 5; i < 9; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "");
    EXPECT_EQ(columns(lines[9], 1, 7), "LABEL 1");
    EXPECT_EQ(columns(lines[9], 37, 7), "LABEL 2");
    EXPECT_EQ(lines[12], "") << "an empty address line";
    EXPECT_EQ(columns(lines[13], 37, 7), "LS1 4AB");
    EXPECT_EQ(columns(lines[18], 1, 7), "LABEL 3");
    EXPECT_EQ(lines.size(), 27u);
    EXPECT_EQ(line_with(lines, "PAGE"), lines.size()) << "labels have no headings";
}

TEST_F(AccountList, BothOrdersAndCopiesPrintNumberOrderCopiesFirst) {
    testing::Company company(ws, 20, 10);
    put_account(company, 1, "ZEBRA LTD", 'A');
    put_account(company, 2, "ALPHA LTD", 'A');
    company.start('S');
    // Answer 3 asks for both orders and the last answer for two copies; each list fits one page,
    // so its title appears once per copy and four titles are expected.
    const std::vector<std::string> lines = print("1{Enter}3{Enter}{Enter}2{Enter}");
    std::vector<std::string> titles;
    for (const std::string& line : lines)
        if (line.find(" ORDER") != std::string::npos) titles.push_back(line.substr(line.find("CUSTOMERS")));
    EXPECT_EQ(titles, (std::vector<std::string>{"CUSTOMERS IN ACCOUNT NO. ORDER", "CUSTOMERS IN ACCOUNT NO. ORDER",
                                                "CUSTOMERS IN NAME ORDER", "CUSTOMERS IN NAME ORDER"}));
    EXPECT_TRUE(ws.terminal.output().find("PRINTING COMPLETE") != std::string::npos);
}

TEST_F(AccountList, ReadsTheLedgerWithoutLockRequestsAndWritesNothing) {
    testing::Company company(ws, 20, 10);
    put_accounts(company, 1, 3, "READ ", 'A');
    company.settings("30=Y").start('S');
    const std::string before = ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL") + ws.folder.read("CUSTEXT") +
                               ws.folder.read("STRAN");
    // The test calls account_list with its own FileAccess instead of ws.run, so that the trace can
    // watch the lock requests made through it.
    FileAccess files(ws.drives);
    testing::LockTrace trace(files);
    ws.type("2{Enter}3{Enter}{Enter}{Enter}N{Enter}");
    EXPECT_EQ(account_list(ws.station, files), "LDG10");
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
    // The last account must have been printed; otherwise an empty trace and unchanged files would
    // only show that nothing was read.
    EXPECT_NE(line_with(ws.printer.lines(), "READ 3"), ws.printer.lines().size());
    EXPECT_TRUE(trace.requests().empty());
    EXPECT_EQ(ws.folder.read("CUSTNA") + ws.folder.read("CUSTCTRL") + ws.folder.read("CUSTEXT") +
                  ws.folder.read("STRAN"),
              before);
}

TEST_F(AccountList, EndWithoutPrintingAndRefusedAnswers) {
    testing::Company company(ws, 20, 10);
    put_accounts(company, 1, 2, "ANY ", 'A');
    company.start('S');
    ws.type("3{Enter}E{Enter}");
    EXPECT_EQ(ws.run("LDG14"), "LDG10");
    EXPECT_EQ(ws.screen.bells(), 1);
    ws.type("1{Enter}4{Enter}2{Enter}{Enter}0{Enter}C{Enter}E{Enter}");
    EXPECT_EQ(ws.run("LDG14"), "LDG10");
    // The count runs on from the first run's one bell; the order 4 and the copy count 0 add the
    // other two.
    EXPECT_EQ(ws.screen.bells(), 3);
    EXPECT_EQ(ws.printer.bytes(), "");
}

TEST_F(AccountList, MoreThan2000AccountsWarnAndListTheFirst2000) {
    testing::Company company(ws, 2001, 10);
    put_accounts(company, 1, 2001, "MANY ", 'A');
    company.start('S');
    ws.type("1{Enter}1{Enter}{Enter}{Enter}");
    EXPECT_EQ(ws.run("LDG14"), "LDG10");
    const std::string warning = "WARNING ***  (((( OVERFLOW IN ACCOUNT ARRAY ))))   CONTACT YOUR SUPPLIER";
    EXPECT_EQ(ws.screen.text(7, 1, 72), warning);
    EXPECT_EQ(ws.screen.text(8, 3, 72), warning);
    // Column 23 leaves 58 columns up to column 80, so the end of the warning is cut off.
    EXPECT_EQ(ws.screen.text(18, 23, 58), warning.substr(0, 58));
    const std::vector<std::string> lines = ws.printer.lines();
    EXPECT_NE(line_with(lines, "MANY 2000"), lines.size());
    EXPECT_EQ(line_with(lines, "MANY 2001"), lines.size());
}

}  // namespace
}  // namespace daybook
