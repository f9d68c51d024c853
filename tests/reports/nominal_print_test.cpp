// Nominal print: the trial balance of both nominal summaries after ledger
// entry runs, the code list's groups, and the ledger sheets' pages, options
// and damaged chains; the menu of an integrated system and the road back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/money.h"
#include "core/number_text.h"
#include "core/text.h"
#include "platform/run_time_error.h"
#include "tests/reports/nominal_fixture.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

std::string dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

class NominalPrint : public ::testing::Test {
protected:
    // The setting brings up the menu of reports, and E there returns to NOMMAIN. Without it the
    // program opens at the ledger sheets and returns to LDGMAIN, so the keys a test types depend
    // on which of the two it has called.
    void integrated(char ledger = 'S') { company.settings("3=I").start(ledger); }
    void stand_alone(char ledger = 'S') { company.start(ledger); }
    // This is for keys that take the program to its end, and returns the name of the program to go
    // to. Tests that stop at a prompt call ws.run themselves, since it then throws InputEnded.
    std::string run(std::string_view keys) {
        ws.type(keys);
        return ws.run("nominal_print");
    }
    // The name is padded to the 30 characters of its field, and the balances already in the record
    // are kept. A test may therefore name an account before or after setting its figures.
    void name(int account, std::string_view name, char ledger = 'S') {
        NominalAccount record = nominal_account(ws, nominal_summary(ledger).accounts, account);
        record.name = fixed_text(name, 30);
        company.nominal_account(nominal_summary(ledger).accounts, account, record);
    }
    // The printed lines from the first one holding `from` on, trimmed.
    std::vector<std::string> printed_from(std::string_view from) {
        std::vector<std::string> lines = trimmed(ws.printer.lines());
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(from) != std::string::npos) return {lines.begin() + static_cast<long>(i), lines.end()};
        return {};
    }
    Workstation ws;
    Company company{ws};
};

// --- trial balance --------------------------------------------------------------

// Invoices and credit notes typed into ledger entry: date, account, type,
// reference, total and VAT, the whole net to the default analysis account.
std::string entry(int account, int type, std::string_view reference, std::string_view total, std::string_view vat) {
    // The leading Enter accepts the date offered, and the last ones accept what is offered after
    // the VAT, so the net goes to one analysis account. A total of 115.00 with VAT of 15.00 leaves
    // a net of 100.00.
    return "{Enter}" + std::to_string(account) + "{Enter}" + std::to_string(type) + "{Enter}" + std::string(reference) +
           "{Enter}" + std::string(total) + "{Enter}" + std::string(vat) + "{Enter}{Enter}{Enter}{Enter}";
}

// The fixture is joined to a parameter, the ledger letter, so that one test body serves both
// nominal summaries.
class TrialBalanceAfterEntries : public NominalPrint, public ::testing::WithParamInterface<char> {};

// The figures are reached by two roads: the printed trial balance on one side, the postings added
// up along their chains on the other. The balance stored in the account record is not used for the
// check, so a balance that drifted from its postings would be caught.
TEST_P(TrialBalanceAfterEntries, EachFigureIsTheSumOfItsPostingsAndTheTotalsBalance) {
    const char ledger = GetParam();
    company.account(ledger, 1, "FIRST ACCOUNT");
    company.account(ledger, 2, "SECOND ACCOUNT");
    company.settings("3=I");
    // Type 2 entries are credit notes and work against the invoices, so postings of both signs
    // meet in the same accounts. The amounts with odd pennies, such as 345.67 less 45.09 giving
    // 300.58, put the rounding to the test as well.
    const std::string runs[] = {
        entry(1, 1, "A1", "115.00", "15.00") + entry(2, 1, "A2", "230.00", "30.00"),
        entry(1, 2, "A3", "23.00", "3.00") + entry(2, 1, "A4", "345.67", "45.09"),
        entry(2, 2, "A5", "11.50", "1.50") + entry(1, 1, "A6", "1000.00", "130.43"),
    };
    // Ledger entry is run three times with a fresh start before each, so later runs must add to
    // chains that earlier ones left in the files. A run that fails stops the test at once, as the
    // sums after it would mean nothing.
    for (const std::string& keys : runs) {
        company.start(ledger);
        ws.type("{Enter}" + keys + "E{Enter}");
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    }
    company.start(ledger);
    // A new printer is put in so that the lines read below come from the trial balance and not
    // from the ledger entry runs.
    ws.printer = CapturedPrinter();
    EXPECT_EQ(run("2{Enter}E{Enter}"), "NOMMAIN");

    // The sum of each account's postings, as the chains hold them.
    const NominalSummary summary = nominal_summary(ledger);
    FileAccess files(ws.drives);
    files.open(2, summary.postings, kNominalTransactionRecordLength);
    std::map<int, double> posted;
    for (int n = 1; n <= ws.common.nominal_account_count; ++n) {
        // The chain is followed from the account record through the postings file, which is why
        // that file is opened under the same number 2 that is passed here.
        for (const ChainedPosting& p : nominal_chain(files, 2, nominal_account(ws, summary.accounts, n), "postings"))
            posted[n] += p.posting.amount;
    }
    std::map<int, double> printed;
    double debits = 0, credits = 0;
    for (const std::string& line : ws.printer.lines()) {
        // An account line has its bracket in the second column. The length is checked as well
        // because the credit figure occupies columns 61 to 70.
        if (line.size() < 70 || line[1] != '[') continue;
        // The four characters after the bracket hold the number and the closing bracket. For "[
        // 2]" stoi skips the blank, reads 2 and stops at the bracket.
        const int account = std::stoi(line.substr(2, 4));
        const double debit = number_value(columns(line, 41, 10));
        const double credit = number_value(columns(line, 61, 10));
        EXPECT_TRUE(debit == 0 || credit == 0) << line;
        EXPECT_FALSE(printed.contains(account)) << "account " << account << " printed twice";
        // Debit less credit gives back a signed balance, with credits negative, which can be
        // compared directly with the sum of the postings.
        printed[account] = debit - credit;
        debits += debit;
        credits += credit;
    }
    int with_balance = 0;
    for (const auto& [account, sum] : posted) {
        // Balances within 0.009 of nil are left out of the listing, so they are passed over here
        // too. The bound has to agree with the one the report uses, or the count of lines below
        // would differ.
        if (std::fabs(sum) <= 0.009) continue;
        ++with_balance;
        ASSERT_TRUE(printed.contains(account)) << "account " << account;
        // The sum is rounded before comparing because adding many amounts in binary leaves tiny
        // remainders, while the printed figure has exact pennies.
        EXPECT_DOUBLE_EQ(printed[account], round_money(sum)) << "account " << account;
    }
    // Together with the loop above, this shows that no account is printed beyond those with a
    // balance.
    EXPECT_EQ(static_cast<int>(printed.size()), with_balance);
    // At least three accounts must carry a balance, or the comparisons above could pass with
    // almost nothing posted.
    EXPECT_GE(with_balance, 3);
    const std::vector<std::string> total = printed_lines_with(ws, "GRAND TOTAL");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_DOUBLE_EQ(number_value(columns(total[0], 41, 10)), round_money(debits));
    EXPECT_DOUBLE_EQ(number_value(columns(total[0], 61, 10)), round_money(credits));
    // The two totals are compared as text, so they must agree in each printed digit and not just
    // closely.
    EXPECT_EQ(columns(total[0], 41, 10), columns(total[0], 61, 10)) << "the totals balance to the penny";
}

INSTANTIATE_TEST_SUITE_P(BothSummaries, TrialBalanceAfterEntries, ::testing::Values('S', 'P'),
                         [](const auto& info) { return std::string(info.param == 'S' ? "Sales" : "Purchase"); });

// The balances sit on both sides of the nil limit: 0.005, -0.009 and 0.0 are left out, while
// 1234.50 stands as a debit against 1000.00 and 234.50 as credits.
TEST_F(NominalPrint, TheTrialBalanceLeavesOutNilBalancesAndPrintsEachSideUnsigned) {
    const struct {
        int account;
        double balance;
    } balances[] = {{1, 0.005}, {2, 1234.5}, {3, -1000}, {4, -0.009}, {5, -234.5}, {6, 0.0}};
    for (const auto& b : balances) {
        NominalAccount record = nominal_account(ws, "SDBSUMM", b.account);
        // The balance is written straight into the account with no posting behind it, so the
        // report must take its figures from the account records.
        record.current_balance = b.balance;
        company.nominal_account("SDBSUMM", b.account, record);
    }
    name(2, "DEBTORS");
    name(3, "SALES");
    name(5, "VAT");
    integrated();
    EXPECT_EQ(run("2{Enter}E{Enter}"), "NOMMAIN");
    const std::vector<std::string> expected = {
        at({{34, "TEST TRADING CO"}}),
        at({{1, "15.03.87"}, {71, "PAGE 1"}}),
        at({{31, "NOMINAL TRIAL BALANCE"}}),
        "",
        dashes(79),
        "       ACCOUNT                               DEBIT              CREDIT",
        dashes(79),
        "",
        at({{2, "[ 2]"}, {8, "DEBTORS"}, {41, "   1234.50"}}),
        at({{2, "[ 3]"}, {8, "SALES"}, {61, "   1000.00"}}),
        at({{2, "[ 5]"}, {8, "VAT"}, {61, "    234.50"}}),
        dashes(80),
        at({{1, "GRAND TOTAL"}, {41, "   1234.50"}, {61, "   1234.50"}}),
        std::string(80, '='),
    };
    // The whole listing is compared, so a line too many fails as surely as a wrong one. The rules
    // around the heading are 79 wide and those around the total 80.
    EXPECT_EQ(trimmed(ws.printer.lines()), expected);
    EXPECT_TRUE(output_contains(ws, "TRIAL BALANCE PRINTING"));
}

// --- code list ------------------------------------------------------------------

TEST_F(NominalPrint, TheCodeListShowsGroupsSubGroupsTheFixedAssetsRuleAndMissingCodes) {
    // The test's own table replaces the one in the folder, so that the group limits, a one-letter
    // code and an unknown code fall at known accounts.
    ws.folder.write("SDBSUMM.TAB", test_posting_table());
    for (int n = 1; n <= 29; ++n) name(n, "ACCOUNT " + std::to_string(n));
    integrated();
    EXPECT_EQ(run("1{Enter}E{Enter}"), "NOMMAIN");
    // The code is set right in four columns, so 9 and 10 line up by their last digit. The
    // sub-group is given for the account that opens it and left empty for those that follow.
    const auto account_line = [](std::string sub_group, int n) {
        std::string code = std::to_string(n);
        return at({{1, sub_group}, {32, std::string(4 - code.size(), ' ') + code}, {42, "ACCOUNT " + code}});
    };
    // The rule under a group name is as long as the name printed: 32 dashes for the fixed assets
    // with their note, 6 for INCOME and 9 for NOT FOUND.
    std::vector<std::string> expected = {
        at({{34, "TEST TRADING CO"}}),
        at({{1, "15.03.87"}, {71, "PAGE 1"}}),
        at({{33, "NOMINAL CODE LIST"}}),
        dashes(79),
        "GROUP / SUB-GROUP               CODE     USERS DESCRIPTION",
        dashes(79),
        "",
        "",
        "FIXED ASSETS (In Groups Of Four)",
        dashes(32),
        account_line("PLANT", 1),
    };
    for (int n = 2; n <= 8; ++n) expected.push_back(account_line("", n));   // VEHICLES never shows
    expected.insert(expected.end(), {"", "INCOME", dashes(6), account_line("SALES", 9)});
    // Account 19 has the one-letter code and still runs on under SALES, with no heading of its
    // own.
    for (int n = 10; n <= 19; ++n) expected.push_back(account_line("", n));
    // Account 20 has a code that is not in the table, which breaks the group. Account 21 therefore
    // gets the INCOME and SALES headings again, although they were printed before account 9.
    expected.insert(expected.end(), {"", "NOT FOUND", dashes(9), account_line("NOT FOUND", 20)});
    expected.insert(expected.end(), {"", "INCOME", dashes(6), account_line("SALES", 21)});
    for (int n = 22; n <= 29; ++n) expected.push_back(account_line("", n));
    EXPECT_EQ(trimmed(ws.printer.lines()), expected);
    EXPECT_TRUE(output_contains(ws, "CODE LIST PRINTING"));
    EXPECT_EQ(ws.screen.bells(), 1) << "the bell at the end of the list";
}

// Anything carried over from the first listing, such as a page number or the last group printed,
// would make the second half differ from the first.
TEST_F(NominalPrint, TheCodeListPrintedTwiceInOneRunIsTheSameListing) {
    integrated();
    EXPECT_EQ(run("1{Enter}1{Enter}E{Enter}"), "NOMMAIN");
    const std::vector<std::string> lines = ws.printer.lines();
    ASSERT_EQ(lines.size() % 2, 0u);
    const std::size_t half = lines.size() / 2;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(half)),
              std::vector<std::string>(lines.begin() + static_cast<long>(half), lines.end()));
    // Equal halves could also be two empty listings, so known lines are counted as well, one from
    // each half.
    EXPECT_EQ(printed_lines_with(ws, "FIXED ASSETS (In Groups Of Four)").size(), 2u);
    EXPECT_EQ(printed_lines_with(ws, "DEBTORS CONTROL").size(), 2u);
}

// --- ledger sheets --------------------------------------------------------------

TEST_F(NominalPrint, ASheetOfOneHundredAndTwentyPostingsHasThreePagesWithContinuedHeadings) {
    name(1, "SALES");
    NominalAccount first = nominal_account(ws, "SDBSUMM", 1);
    first.balance_brought_forward = 500;
    first.current_balance = 500;
    company.nominal_account("SDBSUMM", 1, first);
    std::vector<long> records;
    // Every third posting is negative, the third being -3.03, and the others are positive, the
    // first being 0.50. Both columns are filled and the running balance moves in both directions.
    for (int n = 1; n <= 120; ++n) records.push_back(post(ws, 'S', 1, n % 3 == 0 ? -n * 1.01 : n * 0.5));
    post(ws, 'S', 2, 99);   // another account's posting in between
    stand_alone();
    // The form feed makes the page starts countable in the printed bytes, and it is expected in
    // front of the first line of each heading.
    ws.common.page_start_string = "\f";
    EXPECT_EQ(run("1{Enter}E{Enter}"), "LDGMAIN");

    std::vector<std::string> lines = trimmed(ws.printer.lines());
    const std::string title = at({{16, fixed_text("SALES", 30) + "[ACCOUNT NUMBER 1]"}});
    // Three pages, each opened by the page-start string and a heading block.
    std::size_t pages = 0;
    for (char c : ws.printer.bytes()) pages += c == '\f' ? 1 : 0;
    EXPECT_EQ(pages, 3u);
    // Three headings of 8 lines, 120 postings and 3 closing lines make 147. This is asserted first
    // because the checks below index straight into the lines.
    ASSERT_GE(lines.size(), 3u * 8 + 120 + 3);
    // The page start comes on the same line as the company name, so it takes no line of its own.
    // The previous balance passed in is the opening balance on page 1 and the balance carried from
    // the page before on the others.
    const auto heading = [&](std::size_t at_line, int page, std::string_view continued, double previous) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(lines[at_line], "\f" + at({{34, "TEST TRADING CO"}}));
        EXPECT_EQ(lines[at_line + 1], at({{1, "15.03.87"}, {71, "PAGE " + std::to_string(page)}}));
        EXPECT_EQ(lines[at_line + 2], title);
        EXPECT_EQ(lines[at_line + 3], continued);
        EXPECT_EQ(lines[at_line + 4], dashes(79));
        EXPECT_EQ(lines[at_line + 5], "  DATE    REFERENCE           DEBIT        CREDIT             BALANCE");
        EXPECT_EQ(lines[at_line + 6], dashes(79));
        EXPECT_EQ(lines[at_line + 7], at({{1, "          PREVIOUS BALANCE"}, {60, format_money_signed(previous)}}));
    };
    double running = 500;
    std::size_t line = 0;
    // A page holds 50 postings, so 120 fall as 50, 50 and 20. The line index goes on from page to
    // page, and a missing or extra line would put everything after it out of step.
    for (int page = 1; page <= 3; ++page) {
        heading(line, page, page == 1 ? "" : at({{35, "(CONTINUED)"}}), running);
        line += 8;
        for (int item = 0; item < (page < 3 ? 50 : 20); ++item, ++line) {
            // The first posting of page 2 is item 50 counting from 0, which is (2 - 1) * 50 + 0.
            const long record = records[static_cast<std::size_t>((page - 1) * 50 + item)];
            const NominalPosting p = nominal_posting(ws, "SDBTRANS", record);
            // The balance is rounded after each posting, so that 120 additions do not build up a
            // binary remainder that shows in the pennies.
            running = round_money(running + p.amount);
            const std::string amount = format_money(p.amount);
            EXPECT_EQ(lines[line], at({{1, "15.03.87"}, {12, "S.D.B."}, {p.amount < 0 ? 40 : 26, amount},
                                       {60, format_money_signed(running)}}));
            // The running balance agrees with the balance stored after the posting.
            EXPECT_EQ(format_money_signed(running), format_money_signed(p.balance_after)) << "record " << record;
        }
    }
    EXPECT_EQ(lines[line], dashes(79));
    EXPECT_EQ(lines[line + 1], at({{1, "          BALANCE FORWARD"},
                                   {60, format_money_signed(nominal_account(ws, "SDBSUMM", 1).current_balance)}}));
    EXPECT_EQ(lines[line + 2], std::string(79, '='));
    // The three closing lines must be the last ones printed, with nothing after the double rule.
    EXPECT_EQ(lines.size(), line + 3);
    EXPECT_EQ(ws.screen.text(15, 20, 35), "PRINTING LEDGER SHEET FOR ACCOUNT 1");
}

// What selects an account here is a posting, not a balance: account 5 has 75.00 and gets no sheet.
// Account 3 has two postings and still gets one sheet. No E is typed, as the program leaves by
// itself after the run.
TEST_F(NominalPrint, UPrintsExactlyTheAccountsWithPostingsAndLeavesTheSheets) {
    post(ws, 'S', 3, 10);
    post(ws, 'S', 24, -10);
    post(ws, 'S', 3, 5);
    NominalAccount balance_only = nominal_account(ws, "SDBSUMM", 5);
    balance_only.current_balance = 75;   // a balance, but no postings
    company.nominal_account("SDBSUMM", 5, balance_only);
    stand_alone();
    EXPECT_EQ(run("U{Enter}"), "LDGMAIN");
    std::vector<std::string> titles = printed_lines_with(ws, "[ACCOUNT NUMBER");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[0].find("[ACCOUNT NUMBER 3]"), std::string::npos);
    EXPECT_NE(titles[1].find("[ACCOUNT NUMBER 24]"), std::string::npos);
    EXPECT_EQ(ws.screen.bells(), 1);
}

// One account has a posting, yet all 29 get a sheet. Those without postings still print their
// closing balance, hence the second count.
TEST_F(NominalPrint, APrintsEverySheet) {
    post(ws, 'S', 3, 10);
    stand_alone();
    EXPECT_EQ(run("A{Enter}"), "LDGMAIN");
    EXPECT_EQ(printed_lines_with(ws, "[ACCOUNT NUMBER").size(), 29u);
    EXPECT_EQ(printed_lines_with(ws, "BALANCE FORWARD").size(), 29u);
}

TEST_F(NominalPrint, EnterPrintsTheNextSheetAndWrapsAfterTheLastAccount) {
    stand_alone();
    // The first two Enters give sheets 1 and 2, the number 28 moves the place, and the next two
    // give 29 and then 1 again.
    ws.type("{Enter}{Enter}28{Enter}{Enter}{Enter}");
    EXPECT_THROW(ws.run("nominal_print"), InputEnded);
    std::vector<std::string> numbers;
    for (const std::string& line : printed_lines_with(ws, "[ACCOUNT NUMBER")) {
        // The number is cut out between the 7 characters of "NUMBER " and the closing bracket, so
        // that the order of the sheets can be compared as a list.
        const std::size_t at = line.find("NUMBER ");
        numbers.push_back(line.substr(at + 7, line.find(']') - at - 7));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "28", "29", "1"}));
    EXPECT_TRUE(output_contains(ws, "\x1b[12;40H 29")) << "the number stepped to shows at column 40";
    // And it stays there, none of 29 left beside it, while the next option is asked.
    EXPECT_EQ(ws.screen.text(12, 28, 17), "Enter Option 1   ");
    // The cursor is on the first place of the answer: the prompt starts at column 28 and is 13
    // characters long with its blank. The number left there can be typed over.
    EXPECT_EQ(ws.screen.cursor_column(), 41);
}

// Enter follows the sheets asked for by number (or by Enter), not the last
// sheet of an "A" run.
TEST_F(NominalPrint, EnterAfterAnAllRunFollowsTheLastSheetAskedForByNumber) {
    integrated();
    // The all run ends back at the menu, so 3 is typed again to reach the sheets. The Enter after
    // it must give 6, following 5, and not 1, following 29. The sheets expected are one for 5, 29
    // for the run and one more.
    ws.type("3{Enter}5{Enter}A{Enter}3{Enter}{Enter}");
    EXPECT_THROW(ws.run("nominal_print"), InputEnded);
    const std::vector<std::string> titles = printed_lines_with(ws, "[ACCOUNT NUMBER");
    ASSERT_EQ(titles.size(), 1u + 29u + 1u);
    EXPECT_NE(titles.back().find("[ACCOUNT NUMBER 6]"), std::string::npos) << titles.back();
}

TEST_F(NominalPrint, RefusedChoicesRingTheBellAndPrintNothing) {
    // The same key can be refused at either prompt, so each case says whether it is meant for the
    // menu or for the sheets. With 29 accounts, 30 is the first sheet number too high.
    const struct Case {
        std::string_view story, keys;
        bool integrated;
    } cases[] = {
        {"menu 0", "0{Enter}", true},          {"menu letter", "X{Enter}", true},
        {"menu above 4", "5{Enter}", true},    {"menu lower-case e", "e{Enter}", true},
        {"sheet 0", "0{Enter}", false},        {"sheet above the count", "30{Enter}", false},
        {"sheet 5A", "5A{Enter}", false},      {"sheet lower-case a", "a{Enter}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Each case has its own workstation, so one bell and an empty printer can be expected
        // without regard to the cases before it.
        Workstation w;
        Company books(w);
        if (c.integrated) books.settings("3=I");
        books.start('S');
        w.type(c.keys);
        EXPECT_THROW(w.run("nominal_print"), InputEnded);
        EXPECT_EQ(w.screen.bells(), 1);
        EXPECT_EQ(w.printer.bytes(), "");
        // The menu asks on row 13 and the sheets on row 12, so the cursor row also proves that the
        // refusal came from the prompt intended.
        EXPECT_EQ(w.screen.cursor_row(), c.integrated ? 13 : 12);
        EXPECT_EQ(w.screen.cursor_column(), 41);
    }
}

TEST_F(NominalPrint, TheIntegratedMenuRunsEachReportAndComesBackToItThenToTheNominalMenu) {
    integrated();
    // The sheets are opened and left again before the keys run out, so the screen checked below is
    // the menu drawn on the way back and not the first one.
    ws.type("3{Enter}E{Enter}");
    EXPECT_THROW(ws.run("nominal_print"), InputEnded);
    EXPECT_EQ(ws.screen.text(5, 29, 21), "PRINT NOMINAL DETAILS");
    EXPECT_EQ(ws.screen.row(7), at({{28, "OPTION     FUNCTION"}}));
    EXPECT_EQ(ws.screen.row(8), at({{28, "  1        Print Code List"}}));
    EXPECT_EQ(ws.screen.row(9), at({{28, "  2        Print Trial Balance"}}));
    EXPECT_EQ(ws.screen.row(10), at({{28, "  3        Print Ledger Sheets"}}));
    EXPECT_EQ(ws.screen.row(11), at({{28, "  4        Print Combined Trial Balance"}}));
    EXPECT_EQ(ws.screen.text(13, 28, 13), "Enter Option ");
    // The first E leaves the sheets for the menu and the second leaves the menu. No report was
    // asked for, so the printer must still be empty.
    EXPECT_EQ(run("3{Enter}E{Enter}E{Enter}"), "NOMMAIN");
    EXPECT_EQ(ws.printer.bytes(), "");
}

TEST_F(NominalPrint, StandAloneGoesStraightToTheSheetsAndBackToTheLedgerMenu) {
    stand_alone();
    // With no keys at all the program stops at its first question, which proves that the sheets
    // are asked for without a menu before them.
    ws.type("");
    EXPECT_THROW(ws.run("nominal_print"), InputEnded);
    EXPECT_EQ(ws.screen.text(5, 30, 19), "PRINT LEDGER SHEETS");
    EXPECT_EQ(ws.screen.row(7), at({{28, "OPTION    FUNCTION"}}));
    EXPECT_EQ(ws.screen.row(8), at({{28, "  A       ALL Accounts"}}));
    EXPECT_EQ(ws.screen.row(9), at({{28, "  U       Accounts Updated This Month"}}));
    EXPECT_EQ(ws.screen.row(10), at({{28, " num      Actual Account Number"}}));
    EXPECT_EQ(ws.screen.text(12, 28, 17), "Enter Option ____");
    EXPECT_FALSE(output_contains(ws, "W A R N I N G")) << "no printer warning";
    EXPECT_EQ(run("E{Enter}"), "LDGMAIN");
}

// --- damaged chains -------------------------------------------------------------

TEST_F(NominalPrint, ADamagedChainPrintsEachPostingOnceNamesTheRecordAndTheRunGoesOn) {
    // The fourth of five postings is given a bad link, so the fifth can no longer be reached and
    // four rows are expected on the sheet in both cases.
    const struct Case {
        std::string_view story;
        int next;
    } cases[] = {{"a loop back to the first posting", 2}, {"a link past the end of the file", 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Workstation w;
        Company books(w);
        std::vector<long> records;
        for (int n = 1; n <= 5; ++n) records.push_back(post(w, 'S', 1, n));
        // The second account has a sound chain of its own, so the run has postings to read after
        // the damaged one.
        post(w, 'S', 2, 7);
        spoil_next(w, 'S', records[3], c.next);
        books.start('S');
        w.type("A{Enter}");
        EXPECT_EQ(w.run("nominal_print"), "LDGMAIN");
        const std::string message = "TRANSACTION CHAIN DAMAGED AT RECORD " + std::to_string(records[3]);
        std::vector<std::string> lines = trimmed(w.printer.lines());
        // The first double rule closes the sheet of account 1. The sheet is cut off before it, so
        // postings of later accounts are not counted with those of the damaged chain.
        const auto first_sheet_end = std::find(lines.begin(), lines.end(), std::string(79, '='));
        ASSERT_NE(first_sheet_end, lines.end());
        const std::vector<std::string> sheet(lines.begin(), first_sheet_end);
        EXPECT_EQ(std::count_if(sheet.begin(), sheet.end(), [](const std::string& l) { return l.find("S.D.B.") != std::string::npos; }), 4);
        ASSERT_GE(sheet.size(), 3u);
        // Counted from the end, the last line is the closing balance, the one before it the rule,
        // and the third the message, which thus stands straight after the last posting that could
        // be read.
        EXPECT_EQ(sheet[sheet.size() - 3], message);
        EXPECT_EQ(sheet[sheet.size() - 2], dashes(79));
        EXPECT_EQ(printed_lines_with(w, "[ACCOUNT NUMBER").size(), 29u) << "the run goes on to the last sheet";
        EXPECT_TRUE(output_contains(w, message));
    }
}

}  // namespace
}  // namespace daybook::testing
