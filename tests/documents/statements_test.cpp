// The statements program: the alignment sample, the selection dialogue and
// its refusals, which accounts each option prints and in what order over
// the copies, continuation pages through the real chain, the ledger copy of
// a supplier with its purchase invoice numbers, and that no file changes.
#include <gtest/gtest.h>


#include "documents/statement_layout.h"
#include "platform/run_time_error.h"
#include "store/record_bytes.h"
#include "tests/support/case_names.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// Changes an account's balance record in place, links and all kept.
void change_balance(Workstation& ws, char ledger, int account, const std::function<void(AccountBalance&)>& change) {
    // The whole record is read first and written back through encode, so fields the callback
    // leaves alone return as they were.
    AccountBalance balance = account_balance(ws, ledger, account);
    change(balance);
    write_raw_record(ws, ledger_files(ledger).balances, account, balance.encode());
}

// The load-stationery key, no sample, narratives wanted.
constexpr std::string_view kNoSample = "{Enter}N{Enter}";

// Each test sets up accounts, starts a ledger, hands over the whole dialogue as one string of keys
// and then compares the captured pages line by line.
class StatementsRun : public ::testing::Test {
protected:
    // Runs the program once over a prepared dialogue and returns the printed lines. The keys must
    // lead back to LDGMAIN: with too few of them the run throws InputEnded instead of returning.
    std::vector<std::string> print(std::string_view keys) {
        const auto before = folder_bytes(ws);
        ws.type(keys);
        EXPECT_EQ(ws.run("statements"), "LDGMAIN");
        // A key left over means the program asked fewer questions than the script answers, so the
        // pages may come from another path than the one under test.
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        EXPECT_EQ(folder_bytes(ws), before) << "statements changed a file";
        return ws.printer.lines();
    }
    // The account numbers and page numbers of the printed pages, in order.
    static std::vector<std::string> pages_of(const std::vector<std::string>& lines) {
        std::vector<std::string> pages;
        for (std::size_t i = 18; i < lines.size(); i += kStatementFormLength)
            pages.push_back(std::to_string(std::stoi(columns(lines[i], 11, 4))) + "/" +
                            std::to_string(std::stoi(columns(lines[i], 78, 2))));
        return pages;
    }
    static std::string page_line(const std::vector<std::string>& lines, int page, int n) {
        const std::size_t index = static_cast<std::size_t>((page - 1) * kStatementFormLength + n - 1);
        return index < lines.size() ? trim_right(lines[index]) : "(no such line)";
    }
    // Declared before the company, which is constructed from it: members are initialised in the
    // order of declaration.
    Workstation ws;
    Company company{ws};
};

// The keys answer start 1, end 4, option 2, two copies and Enter to confirm; the E then leaves
// from the start account, where the dialogue resumes after printing.
TEST_F(StatementsRun, OptionTwoPrintsTheDebtorsOfTheRangeInEveryCopyWithTheirReminders) {
    Account acme = company.customer(1, "ACME BUILDERS LTD");
    for (int n = 1; n <= 25; ++n) acme.invoice("A" + std::to_string(n), 10);
    company.customer(2, "BAKER & SONS").credit_note("CN0001", 50);
    company.customer(3, "CROWN STORES");
    company.customer(4, "DOVER DAIRIES").invoice("D1", 200, 870201);
    // The ageing is set by hand to make the invoice one month overdue. The figures have to agree:
    // 200.00 at one month less 50.00 unallocated cash is the balance of 150.00.
    change_balance(ws, 'S', 4, [](AccountBalance& b) {
        b.current_month = 0;
        b.one_month = 200;
        b.unallocated_cash = -50;
        b.account_balance = 150;
    });
    company.start('S');
    const std::vector<std::string> lines =
        print(std::string(kNoSample) + "1{Enter}4{Enter}2{Enter}2{Enter}{Enter}E{Enter}");

    ASSERT_EQ(lines.size(), 6u * kStatementFormLength);
    // A copy is the whole range printed through, so the second begins again at account 1 after
    // account 4; pages are not doubled one by one.
    EXPECT_EQ(pages_of(lines), (std::vector<std::string>{"1/1", "1/2", "4/1", "1/1", "1/2", "4/1"}));
    // ACME: 24 items on page 1, "Continued...", the 25th on page 2, no reminder.
    EXPECT_EQ(page_line(lines, 1, 23), at({{1, "01.03.87"}, {11, "Invoice"}, {20, "A1"}, {33, "     10.00"}, {57, "     10.00"}}));
    EXPECT_EQ(columns(page_line(lines, 1, 46), 20, 3), "A24");
    EXPECT_EQ(page_line(lines, 1, 50), at({{57, "Continued..."}}));
    EXPECT_EQ(columns(page_line(lines, 2, 23), 20, 3), "A25");
    // The totals come on the account's last page and cover both pages: 25 items of 10.00 make
    // 250.00.
    EXPECT_EQ(page_line(lines, 2, 49), at({{33, "    250.00"}, {45, "      0.00"}, {57, "    250.00"}}));
    EXPECT_EQ(page_line(lines, 2, 52), at({{15, "    250.00"}}));
    EXPECT_EQ(page_line(lines, 2, 62), "");
    EXPECT_EQ(page_line(lines, 2, 63), at({{6, std::string(kRemittanceSentence)}}));
    // DOVER: the unallocated cash first, one month overdue, reminder 1.
    EXPECT_EQ(page_line(lines, 3, 7), at({{6, "DOVER DAIRIES"}}));
    // The cash has no amount of its own: 50.00 stands in the paid column and the balance is 0.00
    // less 50.00, printed with the minus behind.
    EXPECT_EQ(page_line(lines, 3, 23),
              at({{1, "Unallocated Cash"}, {33, "      0.00"}, {45, "     50.00"}, {57, "     50.00-"}}));
    // The last column holds what is outstanding on this item, not a running balance, which would
    // be 150.00 after the cash line above.
    EXPECT_EQ(page_line(lines, 3, 24), at({{1, "01.02.87"}, {11, "Invoice"}, {20, "D1"}, {33, "    200.00"}, {57, "    200.00"}}));
    EXPECT_EQ(page_line(lines, 3, 49), at({{33, "    200.00"}, {45, "     50.00"}, {57, "    150.00"}}));
    // The current figure takes in the unallocated cash: 0.00 less 50.00. With the 200.00 of one
    // month on the next line it adds up to the 150.00 of the totals line.
    EXPECT_EQ(page_line(lines, 3, 52), at({{15, "     50.00-"}}));
    EXPECT_EQ(page_line(lines, 3, 53), at({{15, "    200.00"}}));
    EXPECT_EQ(page_line(lines, 3, 62).substr(12), "MAY WE DRAW YOUR ATTENTION TO THE OVERDUE ITEMS PLEASE.");
    EXPECT_TRUE(printed_lines_with(ws, "BAKER").empty()) << "a customer in credit is not sent a statement";
    EXPECT_TRUE(printed_lines_with(ws, "CROWN").empty());
    EXPECT_TRUE(output_contains(ws, "Printing copy 2"));
    EXPECT_TRUE(output_contains(ws, "Processing account    4"));
    EXPECT_EQ(ws.screen.text(8, 23, 17), "Start account  : ") << "the dialogue again after the run";
}

// The accounts are overdue by two months and by three or more. The second also owes 5.00 at one
// month, which would earn the mildest reminder by itself, so its page shows that the oldest
// overdue figure chooses the sentence.
TEST_F(StatementsRun, RemindersTwoAndThreeFollowTheOldestArrears) {
    company.customer(1, "TWO MONTHS LTD").invoice("T1", 30, 870115);
    change_balance(ws, 'S', 1, [](AccountBalance& b) {
        b.current_month = 0;
        b.two_months = 30;
    });
    company.customer(2, "THREE MONTHS LTD").invoice("T2", 40, 861115).invoice("T3", 5, 870215);
    change_balance(ws, 'S', 2, [](AccountBalance& b) {
        b.current_month = 0;
        b.one_month = 5;
        b.three_months_plus = 40;
    });
    company.start('S');
    // Enter alone at the start, the end, the copies and the confirmation takes what the program
    // offers: accounts 1 to 2, one copy and yes.
    const std::vector<std::string> lines = print(std::string(kNoSample) + "{Enter}{Enter}1{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(lines.size(), 2u * kStatementFormLength);
    EXPECT_EQ(page_line(lines, 1, 62).substr(5), "OUR TERMS HAVE BEEN EXCEEDED, PLEASE REMIT OVERDUE AMOUNT BY RETURN.");
    EXPECT_EQ(page_line(lines, 2, 62).substr(5), "IMMEDIATE SETTLEMENT OF ALL OVERDUE ITEMS WILL AVOID FURTHER ACTION.");
    EXPECT_EQ(page_line(lines, 2, 54), at({{15, "      0.00"}}));
    EXPECT_EQ(page_line(lines, 2, 55), at({{15, "     40.00"}}));
}

TEST_F(StatementsRun, WithoutNarrativesTheRemittanceSentenceStillPrints) {
    company.customer(1, "LATE PAYERS LTD").invoice("L1", 30, 861115);
    change_balance(ws, 'S', 1, [](AccountBalance& b) {
        b.current_month = 0;
        b.three_months_plus = 30;
    });
    company.start('S');
    // The first N answers the sample question, which takes a single key without Enter; the second
    // N, with its Enter, declines the narratives.
    const std::vector<std::string> lines = print("{Enter}NN{Enter}{Enter}{Enter}1{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kStatementFormLength));
    EXPECT_EQ(page_line(lines, 1, 62), "");
    EXPECT_EQ(page_line(lines, 1, 63), at({{6, std::string(kRemittanceSentence)}}));
}

TEST_F(StatementsRun, OptionOnePrintsEveryAccountOfTheRangeAndOptionThreeThoseWithAnythingToShow) {
    company.customer(1, "ACME");
    // The two items cancel out to a balance of nil, yet option 3 prints the account: having items
    // is enough, even with nothing owed.
    company.customer(2, "BAKER").invoice("B1", 10).credit_note("B2", 10);
    company.customer(4, "DOVER").invoice("D1", 20);   // 3 stays free
    company.start('S');
    std::vector<std::string> lines = print(std::string(kNoSample) + "{Enter}{Enter}1{Enter}{Enter}{Enter}E{Enter}");
    EXPECT_EQ(pages_of(lines), (std::vector<std::string>{"1/1", "2/1", "3/1", "4/1"}));
    // Account 3 was never opened but lies inside the range 1 to 4, so option 1 gives it a page
    // with this in place of the name.
    EXPECT_EQ(page_line(lines, 3, 7), "     UNUSED");

    // A fresh printer drops the four pages of the first run, so the next list holds those of
    // option 3 alone.
    ws.printer = CapturedPrinter{};
    company.start('S');
    lines = print(std::string(kNoSample) + "{Enter}{Enter}3{Enter}{Enter}{Enter}E{Enter}");
    EXPECT_EQ(pages_of(lines), (std::vector<std::string>{"2/1", "4/1"})) << "nothing to show on 1 and 3";
}

// ACME owes 100.00 and 15.00, together 115.00, and BAKER is 20.00 in credit, so ACME alone gets a
// page.
TEST_F(StatementsRun, OnABalanceForwardLedgerOptionTwoGoesByWhatIsOutstanding) {
    // A balance forward ledger keeps no account balance: the total
    // outstanding decides who is in debit.
    company.settings("2=B");
    company.customer(1, "ACME").invoice("A1", 100).invoice("A2", 15);
    company.customer(2, "BAKER").credit_note("B1", 20);
    company.start('S');
    // Guards the premise: if the record did hold a balance, the test would pass without the total
    // outstanding being consulted.
    ASSERT_EQ(account_balance(ws, 'S', 1).account_balance, 0);
    const std::vector<std::string> lines = print(std::string(kNoSample) + "{Enter}{Enter}2{Enter}{Enter}{Enter}E{Enter}");
    EXPECT_EQ(pages_of(lines), (std::vector<std::string>{"1/1"}));
    EXPECT_EQ(page_line(lines, 1, 24), at({{1, "01.03.87"}, {11, "Invoice"}, {20, "A2"}, {33, "     15.00"},
                                          {57, "    115.00"}}));
}

// A balance forward ledger allocates nothing: each line shows its amount and
// the balance after it, the paid column stays empty, a period's sub-total is
// its amounts and the balance it ended on, and the totals line shows what
// the account owes: the total of the aged figures printed below it.
TEST_F(StatementsRun, OnABalanceForwardLedgerTheTotalsLineShowsWhatTheAccountOwes) {
    company.settings("2=B 26=Y");
    Account acme = company.customer(1, "ACME");
    // The 50.00 goes into two fields, as the balance the items start from and as a debt one month
    // old, so that the aged figures can add up to the closing balance.
    change_balance(ws, 'S', 1, [](AccountBalance& b) {
        b.balance_brought_forward = 50;
        b.one_month = 50;
    });
    acme.invoice("A1", 100, 870215).credit_note("A2", 11.50);
    LedgerTransaction cash;
    cash.date = 870310;
    cash.type = kCashType;
    cash.reference = "CHQ001";
    cash.amount = -60;
    acme.transaction(cash);
    // The payment was added as a bare transaction, so the aged figure is lowered here: 100.00 less
    // 11.50 is 88.50, and less 60.00 is 28.50.
    change_balance(ws, 'S', 1, [](AccountBalance& b) { b.current_month -= 60; });
    company.customer(2, "BAKER").credit_note("B1", 20);
    company.customer(3, "CROWN");
    change_balance(ws, 'S', 3, [](AccountBalance& b) {
        b.balance_brought_forward = 276;
        b.three_months_plus = 276;
    });
    company.start('S');
    const std::vector<std::string> lines = print(std::string(kNoSample) + "{Enter}{Enter}1{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(pages_of(lines), (std::vector<std::string>{"1/1", "2/1", "3/1"}));

    // ACME, in debit: 50.00 brought forward, then its items.
    EXPECT_EQ(page_line(lines, 1, 23), at({{1, "15.02.87"}, {11, "Invoice"}, {20, "A1"}, {33, "    100.00"},
                                          {57, "    150.00"}}));
    EXPECT_EQ(page_line(lines, 1, 24), at({{33, "----------"}, {57, "----------"}}));
    EXPECT_EQ(page_line(lines, 1, 25), at({{2, "[ MONTH    2 ]"}, {33, "    100.00 "}, {57, "    150.00"}}));
    EXPECT_EQ(page_line(lines, 1, 26), at({{33, "=========="}, {57, "=========="}}));
    EXPECT_EQ(page_line(lines, 1, 27), at({{1, "01.03.87"}, {11, "Cr/Note"}, {20, "A2"}, {33, "     11.50-"},
                                          {57, "    138.50"}}));
    EXPECT_EQ(page_line(lines, 1, 28), at({{1, "10.03.87"}, {11, "Cash"}, {20, "CHQ001"}, {33, "     60.00-"},
                                          {57, "     78.50"}}));
    EXPECT_EQ(page_line(lines, 1, 49), at({{33, "     28.50 "}, {57, "     78.50"}}));
    EXPECT_EQ(page_line(lines, 1, 52), at({{15, "     28.50"}}));
    EXPECT_EQ(page_line(lines, 1, 53), at({{15, "     50.00"}}));
    EXPECT_EQ(page_line(lines, 1, 54), at({{15, "      0.00"}}));
    EXPECT_EQ(page_line(lines, 1, 55), at({{15, "      0.00"}}));

    // BAKER, in credit.
    EXPECT_EQ(page_line(lines, 2, 23), at({{1, "01.03.87"}, {11, "Cr/Note"}, {20, "B1"}, {33, "     20.00-"},
                                          {57, "     20.00-"}}));
    EXPECT_EQ(page_line(lines, 2, 49), at({{33, "     20.00-"}, {57, "     20.00-"}}));
    EXPECT_EQ(page_line(lines, 2, 52), at({{15, "     20.00-"}}));

    // CROWN: only a balance brought forward, no items.
    EXPECT_EQ(page_line(lines, 3, 23), "");
    // With no items the amounts come to 0.00, while the 276.00 brought forward is still owed and
    // shows again at three months or more.
    EXPECT_EQ(page_line(lines, 3, 49), at({{33, "      0.00 "}, {57, "    276.00"}}));
    EXPECT_EQ(page_line(lines, 3, 55), at({{15, "    276.00"}}));
}

TEST_F(StatementsRun, TheLedgerCopyOfASupplierCarriesItsPurchaseInvoiceNumbers) {
    company.supplier(1, "NORTHERN TIMBER").invoice("NT4471", 2300).credit_note("NT4480", 50);
    company.supplier(2, "OFFICE ESSENTIALS").credit_note("OE0990", 23);
    // Records 2 and 3 go with the first supplier's two transactions, in the order they were
    // entered: 17 prints beside NT4471 and 18 beside NT4480.
    Ptran2Record number;
    number.set_ledger_invoice(17);
    write_raw_record(ws, "PTRAN2", 2, number.encode());
    number.set_ledger_invoice(18);
    write_raw_record(ws, "PTRAN2", 3, number.encode());
    company.settings("46=Y").start('P');
    const std::vector<std::string> lines = print(std::string(kNoSample) + "{Enter}{Enter}2{Enter}{Enter}{Enter}E{Enter}");

    EXPECT_TRUE(output_contains(ws, "PRINT PURCHASE LEDGERS"));
    EXPECT_EQ(pages_of(lines), (std::vector<std::string>{"1/1"})) << "only suppliers in credit";
    EXPECT_EQ(page_line(lines, 1, 7), at({{6, "NORTHERN TIMBER"}}));
    // The ledger copy shortens the type and joins the reference, a slash and the number,
    // right-aligned in six places, into one text from column 11.
    EXPECT_EQ(page_line(lines, 1, 23), at({{1, "01.03.87"}, {11, "Inv NT4471/    17"}, {36, "2300.00"}, {57, "   2300.00"}}));
    EXPECT_EQ(page_line(lines, 1, 24), at({{1, "01.03.87"}, {11, "Cr/ NT4480/    18"}, {36, "  50.00-"}, {57, "     50.00-"}}));
    EXPECT_EQ(page_line(lines, 1, 49), at({{33, "   2250.00 "}, {45, "      0.00 "}, {57, "   2250.00"}}));
    EXPECT_EQ(page_line(lines, 1, 52), at({{15, "   2250.00"}}));
    EXPECT_EQ(page_line(lines, 1, 62), "");
    // Narratives were accepted in the dialogue, yet the ledger copy leaves out the remittance
    // sentence that a customer's statement carries on this line.
    EXPECT_EQ(page_line(lines, 1, 63), "");
}

TEST_F(StatementsRun, TheAlignmentSampleMarksEveryFieldOfTheFormAsOftenAsAsked) {
    company.customer(1, "ACME").invoice("A1", 10);
    company.start('S');
    const std::vector<std::string> lines =
        print("{Enter}YYN{Enter}{Enter}{Enter}1{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(lines.size(), 3u * kStatementFormLength);
    for (int sample = 1; sample <= 2; ++sample) {
        EXPECT_EQ(page_line(lines, sample, 1), "");
        EXPECT_EQ(page_line(lines, sample, 2), at({{50, std::string(30, 'X')}}));
        EXPECT_EQ(page_line(lines, sample, 23),
                  at({{1, "XXXXXXXX"}, {11, "XXXXXXX"}, {20, "XXXXXX"}, {28, "XXXX"}, {33, std::string(11, 'X')},
                      {45, std::string(11, 'X')}, {57, std::string(11, 'X')}}));
        EXPECT_EQ(page_line(lines, sample, 63), std::string(79, 'X'));
    }
    EXPECT_EQ(columns(page_line(lines, 3, 23), 20, 2), "A1");
    EXPECT_EQ(ws.screen.bells(), 1) << "only the bell of the copy";
}

TEST_F(StatementsRun, ALayoutFileWhoseLinesGoDownEndsTheProgram) {
    company.customer(1, "ACME");
    company.start('S');
    ws.folder.write("STATMNT.LU", "\"X\",\"STATEMENT\",63\n5,1,1\n4,1,1\n99,0,0\n");
    EXPECT_EQ(ws.run("statements"), "");
    EXPECT_TRUE(output_contains(ws, "FILE LINE COUNT INCORRECT"));
    EXPECT_TRUE(ws.printer.bytes().empty());
}

// Each of the first three rounds is abandoned at a later question. Had one of them printed, its
// pages would stand before the single page of account 2. The last C, at the start account, leaves
// the program as E does elsewhere.
TEST_F(StatementsRun, EndAndCancelGoBackToTheStartAccount) {
    company.customer(1, "ACME").invoice("A1", 10);
    company.customer(2, "BAKER").invoice("B1", 10);
    company.start('S');
    // E at the end account, C at the option, N at the confirmation: each back
    // to the start account, where the run is chosen again.
    const std::vector<std::string> lines = print(std::string(kNoSample) +
                                                 "1{Enter}E{Enter}1{Enter}2{Enter}C{Enter}"
                                                 "2{Enter}2{Enter}1{Enter}{Enter}N{Enter}"
                                                 "2{Enter}{Enter}1{Enter}{Enter}{Enter}C{Enter}");
    EXPECT_EQ(pages_of(lines), (std::vector<std::string>{"2/1"}));
}

// An amount too large to show prints "SIZE ERROR" and rings the bell, once
// for each, beside the bell of the copy.
TEST_F(StatementsRun, EachSizeErrorPrintedRingsTheBell) {
    company.customer(1, "ACME").invoice("A1", 12e6);
    company.customer(2, "BAKER").invoice("B1", 10);
    company.start('S');
    const std::vector<std::string> lines = print(std::string(kNoSample) + "{Enter}{Enter}1{Enter}{Enter}{Enter}E{Enter}");
    int size_errors = 0;
    for (const std::string& line : lines) {
        // The search resumes one place further on, so several errors on one line are each counted,
        // as each rings the bell.
        for (std::size_t at = line.find(kSizeError); at != std::string::npos; at = line.find(kSizeError, at + 1)) ++size_errors;
    }
    // Without this the test could pass with no error printed, on the bell of the copy alone.
    EXPECT_GT(size_errors, 0);
    EXPECT_EQ(ws.screen.bells(), 1 + size_errors);
}

// Enter takes account 1 as the start and the highest in use as the end:
// the field shows the number taken, the name 25 columns right of the question.
TEST_F(StatementsRun, EnterAtTheAccountsShowsTheNumbersTaken) {
    company.customer(1, "ACME").invoice("A1", 10);
    company.customer(12, "BAKER").invoice("B1", 10);
    company.start('S');
    ws.type(std::string(kNoSample) + "{Enter}{Enter}");
    // The keys stop after the end account, so the run breaks off at the next question and leaves
    // the screen as it was, to be read here.
    EXPECT_THROW(ws.run("statements"), InputEnded);
    EXPECT_EQ(ws.screen.text(8, 23, 29), "Start account  : 1       ACME");
    // The question takes 17 columns from column 23, so the number stands at 40 and the name at 48.
    // Accounts 2 to 11 are free, and the end is still 12.
    EXPECT_EQ(ws.screen.text(10, 23, 30), "End   account  : 12      BAKER");
}

struct StatementRefusal {
    const char* what;
    const char* keys;   // ending with the refused answer
    // For the accounts this is the column right behind the question: 23 + 17 = 40.
    int row, column;    // where it is asked again
};

class StatementRefusals : public ::testing::TestWithParam<StatementRefusal> {};

// The keys end with the refused answer, so the program runs out of input while asking again, and
// the cursor still stands where it waits.
TEST_P(StatementRefusals, RingTheBellAndAskAgainInPlace) {
    const StatementRefusal& r = GetParam();
    Workstation ws;
    Company company(ws);
    for (int n = 1; n <= 4; ++n) company.customer(n, "CUSTOMER " + std::to_string(n)).invoice("I", 10);
    company.start('S');
    const auto before = folder_bytes(ws);
    ws.type(r.keys);
    EXPECT_THROW(ws.run("statements"), InputEnded);
    // One bell is the refusal's own: nothing is printed, so the bell of a copy cannot be mixed in.
    EXPECT_EQ(ws.screen.bells(), 1) << ws.screen_dump();
    EXPECT_EQ(ws.screen.cursor_row(), r.row) << ws.screen_dump();
    EXPECT_EQ(ws.screen.cursor_column(), r.column);
    EXPECT_TRUE(ws.printer.bytes().empty());
    EXPECT_EQ(folder_bytes(ws), before);
}

// The answers before the last are acceptable in each case, so the bell belongs to the last one.
// Four customers exist, which makes 5 the first number above the highest in use. The small y is
// refused without an Enter, since that question takes a single key.
INSTANTIATE_TEST_SUITE_P(
    Statements, StatementRefusals,
    ::testing::Values(StatementRefusal{"a sample answer other than Y N C", "{Enter}y", 9, 60},
                      StatementRefusal{"narratives other than Y or N", "{Enter}NX{Enter}", 10, 67},
                      StatementRefusal{"start account 0", "{Enter}N{Enter}0{Enter}", 8, 40},
                      StatementRefusal{"start above the highest in use", "{Enter}N{Enter}5{Enter}", 8, 40},
                      StatementRefusal{"start with a letter", "{Enter}N{Enter}1A{Enter}", 8, 40},
                      StatementRefusal{"end below the start", "{Enter}N{Enter}3{Enter}2{Enter}", 10, 40},
                      StatementRefusal{"end above the highest in use", "{Enter}N{Enter}1{Enter}5{Enter}", 10, 40},
                      StatementRefusal{"option 4", "{Enter}N{Enter}1{Enter}4{Enter}4{Enter}", 16, 38},
                      StatementRefusal{"copies 0", "{Enter}N{Enter}1{Enter}4{Enter}1{Enter}0{Enter}", 18, 56},
                      StatementRefusal{"copies X", "{Enter}N{Enter}1{Enter}4{Enter}1{Enter}X{Enter}", 18, 56},
                      StatementRefusal{"a confirmation other than Y or N",
                                       "{Enter}N{Enter}1{Enter}4{Enter}1{Enter}{Enter}X{Enter}", 20, 53}),
    NamedByWhat{});

}  // namespace
}  // namespace daybook::testing
