// The statement page, line by line at the page's positions: the heading
// block, the item lines, the unallocated cash line, period sub-totals,
// continuation pages, the aged footer and the reminders.
#include <gtest/gtest.h>

#include "core/text.h"
#include "documents/statement_layout.h"
#include "store/record_bytes.h"
#include "tests/support/case_names.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// Builds statements and ledger copies from made-up transactions and compares them with the form,
// position by position. item() makes one transaction with its reference padded to six characters;
// the fixture holds options, settings, company and account, which a test changes first, because
// document() hands them to a StatementDocument and then calls begin, add for each item and finish.
// The result is one run of StatementLines, whole pages of kStatementFormLength lines one after the
// other, from which page_line() picks a line by page and number. Besides text, lines carry a
// colour mask and marks for blank lines and plain masks.
LedgerTransaction item(float date, char type, std::string_view reference, double amount, double paid = 0,
                       char status = ' ') {
    LedgerTransaction t;
    // Dates are the number yymmdd, so 870301 prints as 01.03.87; a float holds whole numbers up to
    // 16777216 exactly, which covers six digits.
    t.date = date;
    t.type = type;
    t.reference = fixed_text(reference, 6);
    t.amount = amount;
    t.paid_or_balance = paid;
    t.status = status;
    return t;
}

class StatementPage : public ::testing::Test {
protected:
    StatementPage() {
        options.run_date = "15.03.87";
        // The company name stays unpadded because its length decides where it starts and how many
        // mask columns are coloured; the address fields are padded to fixed widths.
        company.name = "TEST TRADING CO";
        company.address = {fixed_text("1 HIGH STREET", 20), fixed_text("NEWTOWN", 20), fixed_text("WESSEX", 20)};
        company.post_code = "NT1 2AB   ";
        account.number = 12;
        account.name.account_name = fixed_text("ACME BUILDERS LTD", 30);
        account.name.address_line_1 = fixed_text("UNIT 4", 25);
        account.name.address_line_2 = fixed_text("RIVERSIDE", 25);
        account.name.address_line_3 = fixed_text("NEWTOWN", 25);
        account.name.post_code = "NT4 7QR";
    }
    // The account's statement with these items, as printed lines.
    std::vector<StatementLine> document(const std::vector<LedgerTransaction>& items) {
        std::vector<StatementLine> out;
        StatementDocument doc(options, settings, company, account, out);
        doc.begin();
        for (const LedgerTransaction& t : items) doc.add({t, "    17      "});
        doc.finish();
        return out;
    }
    // Page line n (from 1) of page p (from 1), without trailing blanks.
    static std::string page_line(const std::vector<StatementLine>& lines, int page, int n) {
        const std::size_t index = static_cast<std::size_t>((page - 1) * kStatementFormLength + n - 1);
        EXPECT_LT(index, lines.size());
        return index < lines.size() ? trim_right(lines[index].text) : "";
    }
    static std::vector<LedgerTransaction> invoices(int count) {
        std::vector<LedgerTransaction> items;
        for (int n = 1; n <= count; ++n) items.push_back(item(870301, '1', "I" + std::to_string(n), 10));
        return items;
    }
    StatementOptions options;
    PrintSettings settings;
    StatementCompany company;
    StatementAccount account;
};

TEST_F(StatementPage, TheHeadingBlockPlacesTheCompanyAndTheAccount) {
    account.balance.current_month = 10;
    const std::vector<StatementLine> lines = document({item(870301, '1', "INV101", 10)});
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kStatementFormLength));
    EXPECT_TRUE(lines[0].page_start);
    EXPECT_EQ(page_line(lines, 1, 1), "");
    // 81 - 15 is after 55, so the name starts at 55.
    EXPECT_EQ(page_line(lines, 1, 2), at({{55, "TEST TRADING CO"}}));
    EXPECT_EQ(page_line(lines, 1, 4), at({{55, "1 HIGH STREET"}}));
    EXPECT_EQ(page_line(lines, 1, 6), at({{55, "WESSEX"}}));
    EXPECT_EQ(page_line(lines, 1, 7), at({{6, "ACME BUILDERS LTD"}, {55, "NT1 2AB"}}));
    EXPECT_EQ(page_line(lines, 1, 8), at({{6, "UNIT 4"}}));
    EXPECT_EQ(page_line(lines, 1, 10), at({{6, "NEWTOWN"}}));
    EXPECT_EQ(page_line(lines, 1, 11), at({{6, "NT4 7QR"}}));
    EXPECT_EQ(page_line(lines, 1, 19), at({{11, "  12"}, {29, "15.03.87"}, {78, " 1"}}));
    for (int n : {12, 18, 20, 21, 22}) EXPECT_EQ(page_line(lines, 1, n), "") << "page line " << n;
    EXPECT_EQ(page_line(lines, 1, 23), at({{1, "01.03.87"}, {11, "Invoice"}, {20, "INV101"}, {33, "     10.00"}, {57, "     10.00"}}));
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_FALSE(lines[i].page_start);
}

TEST_F(StatementPage, AnEmphasisedNameIsPlacedByItsDoubleWidthAndTheLongPostCodeAndNoCompanyOptions) {
    // The literals are split because a hex escape takes every hex digit that follows: written in
    // one piece, E would become part of the character's code.
    settings.emphasis_on_string = "\x1b" "E";
    settings.emphasis_off_string = "\x1b" "F";
    settings.title_factor = 2;
    std::vector<StatementLine> lines = document({});
    // Printed at double width the 15 characters need 30 columns: 81 - 30 is 51, before 55, so the
    // name starts at 51 after 50 blanks. The printer codes around it are not counted.
    EXPECT_EQ(page_line(lines, 1, 2), std::string(50, ' ') + "\x1b" "E" "TEST TRADING CO" "\x1b" "F");

    options.company_printed = false;
    options.long_post_codes = true;
    account.post_code_tail = "9ZZ";
    lines = document({});
    EXPECT_EQ(page_line(lines, 1, 2), "");
    EXPECT_EQ(page_line(lines, 1, 4), "");
    EXPECT_EQ(page_line(lines, 1, 7), at({{6, "ACME BUILDERS LTD"}}));
    EXPECT_EQ(page_line(lines, 1, 11), at({{6, "NT4 7QR9ZZ"}}));
}

TEST_F(StatementPage, OnAColourPrinterTheCompanyTakesTheFirstHeadingColour) {
    settings.colour_printing = true;
    settings.heading_colours = {'4', '5', '6'};
    const std::vector<StatementLine> lines = document({});
    // The mask has one colour digit for each of the 80 columns: 54 plain, 15 for the length of the
    // company name and 11 plain.
    EXPECT_EQ(lines[1].mask, std::string(54, '0') + std::string(15, '4') + std::string(11, '0'));
    for (std::size_t n = 3; n <= 6; ++n)
        EXPECT_EQ(lines[n].mask, std::string(54, '0') + std::string(25, '4') + "0") << "page line " << n + 1;
    EXPECT_EQ(lines[7].mask, std::string(80, '0'));
}

TEST_F(StatementPage, ItemLinesShowTheirCodesAndLeaveNoughtsBlank) {
    // The last argument is the status that picks the code after the reference: 4 gives B/F, 5
    // gives Jnl, 9 one star and 8 two. The one before it is what has been paid, so INV001 has 250
    // - 100 = 150 left.
    const std::vector<StatementLine> lines = document({
        item(870115, '1', "INV001", 250, 100, '4'),
        item(870201, '2', "CN0002", -40, -40, '5'),
        item(870210, '1', "INV003", 75, 0, '9'),
        item(870211, '1', "INV004", 12, 0, '8'),
    });
    EXPECT_EQ(page_line(lines, 1, 23),
              at({{1, "15.01.87"}, {11, "Invoice"}, {20, "INV001"}, {28, " B/F"}, {33, "    250.00"}, {45, "    100.00"},
                  {57, "    150.00"}}));
    EXPECT_EQ(lines[22].mask, std::string(80, '0'));
    EXPECT_EQ(page_line(lines, 1, 24),
              at({{1, "01.02.87"}, {11, "Cr/Note"}, {20, "CN0002"}, {28, "Jnl"}, {33, "     40.00-"}, {45, "     40.00-"}}));
    EXPECT_EQ(lines[23].mask, std::string(80, '1')) << "a credit note prints in colour 1";
    EXPECT_EQ(columns(page_line(lines, 1, 25), 28, 4), "*   ");
    EXPECT_EQ(columns(page_line(lines, 1, 26), 28, 4), "**  ");
    // The footer's totals: 297.00, 60.00, 237.00.
    EXPECT_EQ(page_line(lines, 1, 49), at({{33, "    297.00"}, {45, "     60.00"}, {57, "    237.00"}}));
}

TEST_F(StatementPage, ALedgerCopyCarriesThePurchaseInvoiceNumberAfterTheReference) {
    options.sales = false;
    options.extra_references = true;
    const std::vector<StatementLine> lines = document({item(870301, '1', "NT4471", -2300), item(870302, '2', "NT4480", 50)});
    // Purchase invoices are stored as negative amounts and print without a sign on a ledger copy;
    // 2300.00 from column 36 ends in column 42, just as a ten-character amount from 33 does.
    EXPECT_EQ(page_line(lines, 1, 23), at({{1, "01.03.87"}, {11, "Inv NT4471/    17"}, {36, "2300.00"}, {57, "   2300.00"}}));
    EXPECT_EQ(columns(page_line(lines, 1, 24), 33, 11), "     50.00-") << "a supplier's credit is on the unusual side";
    EXPECT_EQ(page_line(lines, 1, 62), "") << "no reminder on a ledger copy";
    EXPECT_EQ(page_line(lines, 1, 63), "") << "no remittance sentence on a ledger copy";
}

TEST_F(StatementPage, APurchaseInvoiceNumberNeverWrittenPrintsAsBlanks) {
    // A PTRAN2 record past the file's end, or in the gap a later record
    // left, reads as NULs; the printer would drop them and pull the amounts
    // 12 columns to the left.
    options.sales = false;
    options.extra_references = true;
    std::vector<StatementLine> out;
    StatementDocument doc(options, settings, company, account, out);
    doc.begin();
    doc.add({item(870301, '1', "NT4471", -2300), std::string(12, '\0')});
    doc.finish();
    EXPECT_EQ(out[22].text.find('\0'), std::string::npos);
    EXPECT_EQ(trim_right(out[22].text), at({{1, "01.03.87"}, {11, "Inv NT4471/"}, {36, "2300.00"}, {57, "   2300.00"}}));
}

TEST_F(StatementPage, UnallocatedCashComesFirstAndStartsTheTotals) {
    account.balance.unallocated_brought_forward = -100;
    account.balance.unallocated_cash = -30;
    account.balance.current_month = 250;
    const std::vector<StatementLine> lines = document({item(870301, '1', "INV101", 250)});
    // The amount is what was brought forward, -100; the part left is the unallocated -30, and the
    // middle column is the difference, -100 + 30 = -70.
    EXPECT_EQ(page_line(lines, 1, 23),
              at({{1, "Unallocated Cash"}, {33, "    100.00-"}, {45, "     70.00-"}, {57, "     30.00-"}}));
    EXPECT_EQ(columns(page_line(lines, 1, 24), 20, 6), "INV101");
    // The totals start from the cash line: -100 + 250 = 150, -70 + 0 = -70, and 150 + 70 = 220.
    EXPECT_EQ(page_line(lines, 1, 49), at({{33, "    150.00"}, {45, "     70.00-"}, {57, "    220.00"}}));
    // The current amount of the footer takes the unallocated cash too.
    EXPECT_EQ(page_line(lines, 1, 52), at({{15, "    220.00"}}));
}

TEST_F(StatementPage, TotalsAreExactToThePennySoNothingLeftTakesNoSign) {
    options.sales = false;
    // In double arithmetic -0.10 - 0.20 + 0.30 leaves about -5.6E-17 instead of 0, which is why
    // sums have to be kept to the penny.
    const std::vector<StatementLine> lines =
        document({item(870301, '1', "P1", -0.10), item(870301, '1', "P2", -0.20), item(870301, '2', "P3", 0.30)});
    EXPECT_EQ(columns(page_line(lines, 1, 25), 33, 11), "      0.30-");
    // The raw text is compared because page_line() trims the blanks on the right, and here the
    // blank in the place of the suffix matters. Each amount takes 12 columns: ten characters, the
    // suffix and a gap.
    EXPECT_EQ(lines[48].text.substr(32, 36), "      0.00        0.00        0.00  ") << "no suffix: nothing is owed either way";
}

TEST_F(StatementPage, TwentyFourItemsFillOnePageExactly) {
    const std::vector<StatementLine> lines = document(invoices(24));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kStatementFormLength));
    EXPECT_EQ(columns(page_line(lines, 1, 46), 20, 3), "I24");
    EXPECT_EQ(page_line(lines, 1, 47), "");
    EXPECT_EQ(page_line(lines, 1, 48), "");
    EXPECT_EQ(page_line(lines, 1, 49), at({{33, "    240.00"}, {45, "      0.00"}, {57, "    240.00"}}));
    for (const StatementLine& line : lines) EXPECT_EQ(line.text.find("Continued"), std::string::npos);
}

TEST_F(StatementPage, TheTwentyFifthItemContinuesOnPageTwoAtTheTopOfTheNextForm) {
    // Item 25 closes page 1 with no footer, and the totals wait for the last page, where 26 items
    // of 10.00 give 260.00 over both pages.
    const std::vector<StatementLine> lines = document(invoices(26));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * kStatementFormLength));
    EXPECT_EQ(columns(page_line(lines, 1, 46), 20, 3), "I24");
    for (int n = 47; n <= 49; ++n) EXPECT_EQ(page_line(lines, 1, n), "") << "page line " << n;
    EXPECT_EQ(page_line(lines, 1, 50), at({{57, "Continued..."}}));
    for (int n = 51; n <= 63; ++n) EXPECT_EQ(page_line(lines, 1, n), "") << "page line " << n;
    EXPECT_TRUE(lines[kStatementFormLength].page_start);
    EXPECT_EQ(page_line(lines, 2, 7), at({{6, "ACME BUILDERS LTD"}, {55, "NT1 2AB"}}));
    EXPECT_EQ(page_line(lines, 2, 19), at({{11, "  12"}, {29, "15.03.87"}, {78, " 2"}}));
    EXPECT_EQ(columns(page_line(lines, 2, 23), 20, 3), "I25");
    EXPECT_EQ(columns(page_line(lines, 2, 24), 20, 3), "I26");
    EXPECT_EQ(page_line(lines, 2, 25), "");
    EXPECT_EQ(page_line(lines, 2, 49), at({{33, "    260.00"}, {45, "      0.00"}, {57, "    260.00"}}));
    EXPECT_EQ(page_line(lines, 2, 50), "") << "\"Continued...\" is gone from the last page";
}

TEST_F(StatementPage, MonthlySubTotalsPrintWhenThePeriodFallsAndNotForTheLastPeriod) {
    options.period_subtotals = true;
    // Months count back from the run date's, which is 1: January is 3, February 2 and December 4.
    // A sub-total prints when the next item's number is lower, so December after February ends
    // nothing and its 7.00 joins February's 30.00 to make 37.00.
    const std::vector<StatementLine> lines = document({
        item(870105, '1', "JAN1", 100),
        item(870120, '1', "JAN2", 50),
        item(870203, '1', "FEB1", 30),
        item(861210, '1', "DEC1", 7),   // out of date order: merged into February's period
        item(870302, '2', "MAR1", -20),
    });
    const std::vector<std::string> expected = {
        at({{20, "JAN1"}}), at({{20, "JAN2"}}),
        at({{33, "----------"}, {45, "----------"}, {57, "----------"}}),
        at({{2, "[ MONTH    3 ]"}, {33, "    150.00"}, {45, "      0.00"}, {57, "    150.00"}}),
        at({{33, "=========="}, {45, "=========="}, {57, "=========="}}),
        at({{20, "FEB1"}}), at({{20, "DEC1"}}),
        at({{33, "----------"}, {45, "----------"}, {57, "----------"}}),
        at({{2, "[ MONTH    2 ]"}, {33, "     37.00"}, {45, "      0.00"}, {57, "     37.00"}}),
        at({{33, "=========="}, {45, "=========="}, {57, "=========="}}),
        at({{20, "MAR1"}}),
        "",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string line = page_line(lines, 1, 23 + static_cast<int>(i));
        // Item lines are compared by their reference alone; the rules and sub-totals are blank in
        // column 20 and are compared whole. The empty last entry also takes the first branch,
        // where columns() gives an empty text for both.
        if (columns(expected[i], 20, 1) != " ") EXPECT_EQ(columns(line, 20, 4), columns(expected[i], 20, 4)) << i;
        else EXPECT_EQ(line, expected[i]) << i;
    }
    EXPECT_EQ(page_line(lines, 1, 49), at({{33, "    167.00"}, {45, "      0.00"}, {57, "    167.00"}}));

    options.period_subtotals = false;
    const std::vector<StatementLine> plain = document({item(870105, '1', "JAN1", 100), item(870302, '1', "MAR1", 5)});
    EXPECT_EQ(columns(page_line(plain, 1, 24), 20, 4), "MAR1");
}

TEST_F(StatementPage, WeeklySubTotalsCountWeeksToTheSundayOfTheRunDate) {
    options.period_subtotals = true;
    options.weekly = true;   // 15.03.87 is a Sunday
    // A week here runs from Sunday to Saturday: the 15th opens week 1, the 8th to the 14th are
    // week 2 and the 1st falls in week 3. W2 and W3 therefore add up to 5.00.
    const std::vector<StatementLine> lines = document({
        item(870301, '1', "W1", 1), item(870308, '1', "W2", 2), item(870314, '1', "W3", 3), item(870315, '1', "W4", 4)});
    EXPECT_EQ(columns(page_line(lines, 1, 25), 2, 13), "[ WEEK    3 ]");
    EXPECT_EQ(columns(page_line(lines, 1, 25), 33, 10), "      1.00");
    EXPECT_EQ(columns(page_line(lines, 1, 30), 2, 13), "[ WEEK    2 ]");
    EXPECT_EQ(columns(page_line(lines, 1, 30), 33, 10), "      5.00");
    EXPECT_EQ(columns(page_line(lines, 1, 32), 20, 2), "W4");
}

TEST_F(StatementPage, SubTotalLinesAreBodyLinesAndCanRunOntoTheNextPage) {
    options.period_subtotals = true;
    std::vector<LedgerTransaction> items = invoices(23);
    for (LedgerTransaction& t : items) t.date = 870101;
    items.push_back(item(870301, '1', "LAST", 1));
    const std::vector<StatementLine> lines = document(items);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * kStatementFormLength));
    EXPECT_EQ(columns(page_line(lines, 1, 46), 33, 10), "----------");
    EXPECT_EQ(page_line(lines, 1, 50), at({{57, "Continued..."}}));
    EXPECT_EQ(columns(page_line(lines, 2, 23), 2, 14), "[ MONTH    3 ]");
    EXPECT_EQ(columns(page_line(lines, 2, 24), 33, 10), "==========");
    EXPECT_EQ(columns(page_line(lines, 2, 25), 20, 4), "LAST");
}

struct ReminderCase {
    const char* what;
    double one, two, three;
    int index;
};

class Reminders : public StatementPage, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(Reminders, AreChosenByTheOldestArrearsThatAreNotNought) {
    const ReminderCase& c = GetParam();
    account.balance.current_month = 5;
    account.balance.one_month = c.one;
    account.balance.two_months = c.two;
    account.balance.three_months_plus = c.three;
    EXPECT_EQ(reminder_index(account.balance), c.index);
    const std::vector<StatementLine> lines = document({});
    const Reminder reminder = statement_reminders(true)[static_cast<std::size_t>(c.index)];
    std::string expected = blank_line();
    put_centred(expected, reminder.text);
    EXPECT_EQ(page_line(lines, 1, 62), trim_right(expected));
    EXPECT_EQ(lines[61].mask, std::string(80, reminder.colour));
    EXPECT_EQ(page_line(lines, 1, 63), at({{6, std::string(kRemittanceSentence)}}));
}

// The oldest amount owed wins: 10 and 20 choose index 2. A credit of 30 at three months is passed
// over and one month's 10 counts, giving 1, and 0.004 is under a penny, giving 0.
INSTANTIATE_TEST_SUITE_P(
    Statements, Reminders,
    ::testing::Values(ReminderCase{"nothing overdue", 0, 0, 0, 0}, ReminderCase{"one month overdue", 10, 0, 0, 1},
                      ReminderCase{"two months overdue", 10, 20, 0, 2},
                      ReminderCase{"one and three months overdue", 10, 0, 30, 3},
                      ReminderCase{"a credit three months old does not count", 10, 0, -30, 1},
                      ReminderCase{"less than a penny does not count", 0, 0.004, 0, 0}),
    NamedByWhat{});

TEST_F(StatementPage, TheAgedFooterOnFourLinesOrOnOneAndTheRemittanceWithoutNarratives) {
    account.balance.current_month = 10;
    account.balance.one_month = 20;
    account.balance.two_months = 30;
    account.balance.three_months_plus = 40;
    options.reminders = statement_reminders(false);
    std::vector<StatementLine> lines = document({});
    EXPECT_EQ(page_line(lines, 1, 52), at({{15, "     10.00"}}));
    EXPECT_EQ(page_line(lines, 1, 53), at({{15, "     20.00"}}));
    // substr(14, 11) is columns 15 to 25, the place of the figure; each later age has its own
    // colour, 2, 3 and 6.
    EXPECT_EQ(lines[52].mask.substr(14, 11), std::string(11, '2'));
    EXPECT_EQ(page_line(lines, 1, 54), at({{15, "     30.00"}}));
    EXPECT_EQ(lines[53].mask.substr(14, 11), std::string(11, '3'));
    EXPECT_EQ(page_line(lines, 1, 55), at({{15, "     40.00"}}));
    EXPECT_EQ(lines[54].mask.substr(14, 11), std::string(11, '6'));
    EXPECT_EQ(page_line(lines, 1, 59), "");
    EXPECT_EQ(page_line(lines, 1, 62), "") << "no reminder without narratives";
    EXPECT_EQ(page_line(lines, 1, 63), at({{6, std::string(kRemittanceSentence)}}));

    options.aged_on_one_line = true;
    lines = document({});
    for (int n = 52; n <= 55; ++n) EXPECT_EQ(page_line(lines, 1, n), "") << "page line " << n;
    EXPECT_EQ(page_line(lines, 1, 59), at({{9, "     10.00"}, {21, "     20.00"}, {33, "     30.00"}, {45, "     40.00"}}));
}

// A line said to be blank prints as an empty line without being looked at,
// so it must be all blanks; every line with something on it must say so.
// A mask said to be plain must be all "0". Also when the lines are written
// over a longer statement's before them, its colours included.
TEST_F(StatementPage, ALineIsMarkedBlankExactlyWhenNothingIsOnIt) {
    options.period_subtotals = true;
    account.balance.unallocated_cash = -30;
    account.balance.two_months = 5;   // a coloured aged figure and reminder
    std::vector<LedgerTransaction> items = invoices(30);
    // December is month 4 among March items of month 1, so the step back to March after it prints
    // a sub-total. With the cash line, 30 items and three sub-total lines the body needs 34 lines
    // and so two pages.
    items[10].date = 861203;   // the months go back and forth: sub-totals
    for (std::size_t n : {0, 2, 20}) items[n].type = kCreditNoteType;   // lines in colour 1
    std::vector<StatementLine> out;
    // The second statement is written into the same vector as the first, so text, colours or marks
    // left from the longer one would show up here.
    for (int items_taken : {30, 3}) {
        StatementDocument doc(options, settings, company, account, out);
        doc.begin();
        for (int n = 0; n < items_taken; ++n) doc.add({items[static_cast<std::size_t>(n)], ""});
        doc.finish();
        ASSERT_EQ(out.size(), static_cast<std::size_t>(doc.pages() * kStatementFormLength));
        int blank = 0;
        for (std::size_t n = 0; n < out.size(); ++n) {
            const bool nothing_on_it = out[n].text.find_first_not_of(' ') == std::string::npos;
            // An empty line without the mark is let through; the failure is a mark on a line that
            // has text, which would then be lost in print.
            if (out[n].blank || !nothing_on_it) {
                EXPECT_EQ(out[n].blank, nothing_on_it) << "line " << n + 1 << " of " << items_taken << " items";
            }
            blank += out[n].blank ? 1 : 0;
            if (out[n].plain_mask) {
                EXPECT_EQ(out[n].mask, std::string(80, '0')) << "line " << n + 1 << " of " << items_taken << " items";
            }
        }
        // Without this a document that marked no line at all would pass the checks above.
        EXPECT_GT(blank, 30) << "the empty lines of the form";
    }
}

// Each amount put as "SIZE ERROR" is counted (the program rings the bell
// for each); an item's amount of nought prints nothing and counts nothing.
TEST_F(StatementPage, AmountsTooLargeToShowAreCounted) {
    account.balance.current_month = 12e6;
    std::vector<StatementLine> out;
    StatementDocument doc(options, settings, company, account, out);
    doc.begin();
    doc.add({item(870301, '1', "BIG", 12e6), ""});
    doc.add({item(870301, '1', "SMALL", 10), ""});
    doc.finish();
    long shown = 0;
    for (const StatementLine& line : out) {
        for (std::size_t at = line.text.find(kSizeError); at != std::string::npos; at = line.text.find(kSizeError, at + 1)) ++shown;
    }
    // The item's paid amount is nought and prints nothing, and the paid total is 0.00, which fits;
    // so two of three columns count on each of those lines.
    EXPECT_EQ(shown, 5) << "the item's amount and what is left, the two totals, the current figure";
    EXPECT_EQ(doc.size_errors(), shown);
}

TEST(StatementAmounts, TakeTheOneCharacterSuffixAndTheStatementsLimit) {
    // The flag is true for a sales statement. Negative amounts get the minus there and positive
    // ones on a purchase statement, with a blank otherwise, so the text is eleven characters in
    // each case.
    EXPECT_EQ(statement_amount(-12.5, true), "     12.50-");
    EXPECT_EQ(statement_amount(12.5, true), "     12.50 ");
    EXPECT_EQ(statement_amount(-12.5, false), "     12.50 ");
    EXPECT_EQ(statement_amount(12.5, false), "     12.50-");
    // 10000000.00 would need eleven characters where the column has ten; 9999999.99 is the largest
    // that fits.
    EXPECT_EQ(statement_amount(10000000, true), "SIZE ERROR ");
    EXPECT_EQ(statement_amount(9999999.99, true), "9999999.99 ");
}

}  // namespace
}  // namespace daybook::testing
