// Invoice production end to end in-process: an invoice of stock, non-stock
// and text lines over three VAT codes with a settlement discount, printed
// and posted to the penny; a credit note on a balance-forward ledger with
// the number wrapping and the stock coming back; the end of the run.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/invoicing/invoice_fixture.h"

namespace daybook::testing {
namespace {

// Answers the printer warning that comes before the first date prompt, so scripted runs begin with
// it. A second run on the same workstation has to type it again, because the program starts
// afresh.
const std::string kWarning = "{Enter}";
// E is typed at the date prompt, where a next document would begin. The same key at the item code
// prompt ends the lines of a document instead, so a script for a finished document often has both.
const std::string kEndOfRun = "E{Enter}";
// One more key is taken after the posting summary; with it the run can return the name of the next
// program instead of stopping for want of input.
const std::string kSummaryKey = "{Enter}";

// Shared by the plain tests here and, through inheritance, by the two parameterised suites.
// GoogleTest builds a new object for each test, so ledgers, stock and the document counter start
// from the same state each time. No SetUp starts the ledger: each test calls start itself, because
// the configuration differs and some tests change files first.
class InvoiceProductionTest : public ::testing::Test {
protected:
    // Must stay declared before trading, which keeps a reference to it: members are built in
    // declaration order and destroyed in reverse.
    Workstation ws;
    TradingCompany trading{ws};
};

// The printed lines of the run without the page start strings.
std::vector<std::string> printed(const Workstation& ws) {
    // Lines are trimmed on the right, so expected lines carry no padding, and a leftover character
    // at the end of a printed line would show up as a difference.
    std::vector<std::string> lines = trimmed(ws.printer.lines());
    for (std::string& line : lines) {
        // The string is removed as often as it is repeated at the start of a line. The test for
        // empty is needed because every line starts with an empty string, and erasing nothing
        // would loop for ever.
        const std::string& page_start = ws.common.page_start_string;
        while (!page_start.empty() && line.starts_with(page_start)) line.erase(0, page_start.size());
    }
    return lines;
}

// One invoice followed through every book it touches: the printed form, the sales ledger, the
// stock, the nominal ledger, the VAT totals and the summary. The figures depend on one another, so
// a change to a price or quantity in kAbleInvoice must be carried through all the sections below.
TEST_F(InvoiceProductionTest, InvoiceOverThreeCodesIsPrintedPostedAndTakenFromStock) {
    trading.start();
    ws.type(kWarning + kAbleInvoice + kEndOfRun + kSummaryKey);
    // The run hands back the name of the program to go to next. Getting LDGMAIN shows that the
    // script had enough keys to reach the end of the run.
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();

    const std::vector<std::string> lines = printed(ws);
    // A fatal check, because the loop below indexes 62 lines, the length of one form, and would
    // read past the end of a shorter print.
    ASSERT_GE(lines.size(), 62u);
    // Lines not filled in below are expected blank, so printing on a wrong form line fails as
    // well. An index is one less than its form line.
    std::vector<std::string> expected(62, "");
    // The numbers given to at are print columns counted from 1: text at column 2 has one space
    // before it.
    expected[6] = at({{5, "ABLE ENGINEERING LTD"}, {43, "From : TEST TRADING CO"}});
    expected[11] = at({{50, "Tel:"}});
    expected[12] = at({{50, "V.A.T."}});
    expected[7] = at({{5, "UNIT 4 MILL LANE"}, {50, "1 HIGH STREET"}});
    expected[8] = at({{5, "HALIFAX"}});
    expected[9] = at({{5, "WEST YORKSHIRE"}});
    expected[10] = at({{5, "HX1 2AB"}});
    expected[17] = ">";
    expected[22] = at({{15, "   1"}, {69, "15.03.87"}});
    expected[24] = at({{15, "PO 4471"}, {72, " 1"}});
    // The customer's order number stands on the left and the document number on the right, the
    // latter with a leading space.
    expected[30] = at({{2, "S2   -001"}, {12, "HEXAGON BOLTS M8"}, {43, "  10"}, {51, "DOZ"}, {58, "    4.50"},
                       {69, "1"}, {71, "     45.00"}});
    expected[31] = at({{2, "S3   -001"}, {12, "CHILDRENS BOOKS"}, {43, "   5"}, {51, "EACH"}, {58, "    3.99"},
                       {69, "2"}, {71, "     19.95"}});
    // A quantity with a fraction prints with two decimals, 2.5 as 2.50, while the whole quantities
    // above print without any. 2.5 x 12.00 gives 30.00.
    expected[32] = at({{2, "S4   -001"}, {12, "DOMESTIC FUEL"}, {43, "   2.50"}, {51, "CASES"}, {58, "   12.00"},
                       {69, "3"}, {71, "     30.00"}});
    // The suffix after the item code is the nominal account of the line: 10 was keyed for
    // carriage, 001 is what the stock lines took by default. Non-stock lines have no unit.
    expected[33] = at({{2, "1    -010"}, {12, "CARRIAGE"}, {43, "   1"}, {58, "    7.50"}, {69, "1"},
                       {71, "      7.50"}});
    expected[34] = at({{12, "DELIVERED TO SITE OFFICE"}});
    // VAT is charged on the net less the settlement discount: 52.50 less 2.5% is 51.1875, and 15%
    // of that is 7.678, shown as 7.68. The net column still shows the full 52.50.
    expected[54] = at({{2, "1"}, {4, "15.00%"}, {11, "     52.50"}, {22, "      7.68"}, {36, "SETTLEMENT DISCOUNT"}});
    // 102.45 is the sum of the goods before discount: 52.50 + 19.95 + 30.00.
    expected[55] = at({{2, "2"}, {4, " 0.00%"}, {11, "     19.95"}, {22, "      0.00"}, {36, "-------------------"},
                       {71, "    102.45"}});
    // Code 3 works the same way: 30.00 less 2.5% is 29.25, and 5% of that is 1.4625, shown as
    // 1.46. The discount on offer is 2.5% of 102.45, which is 2.56.
    expected[56] = at({{2, "3"}, {4, " 5.00%"}, {11, "     30.00"}, {22, "      1.46"},
                       {36, "      2.56   MAY BE"}});
    expected[57] = at({{36, "DEDUCTED IF PAYMENT"}, {71, "      9.14"}});
    expected[58] = at({{36, "IS MADE  *STRICTLY*"}});
    // The total to pay is 102.45 + 9.14 = 111.59. The offered 2.56 is not taken off it; it lowers
    // the VAT alone.
    expected[59] = at({{36, "WITHIN     30 DAYS."}, {71, "    111.59"}});
    // The narrative is centred about column 41: 24 characters start at 29, and the ten characters
    // of a later test start at 36.
    expected[61] = at({{29, "THANK YOU FOR YOUR ORDER"}});
    for (std::size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(lines[n], expected[n]) << "form line " << n + 1;

    // The ledger: transaction, account and record 1.
    const LedgerTransaction t = transaction(ws, 'S', 2);
    EXPECT_FLOAT_EQ(t.date, 870315);
    EXPECT_EQ(t.type, '1');
    // The ledger keeps the number from the first position, padded to six characters. The stock
    // record keeps it with a leading space, so the two references are not interchangeable.
    EXPECT_EQ(t.reference, "1     ");
    EXPECT_DOUBLE_EQ(t.amount, 111.59);
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 2);
    const AccountBalance b = account_balance(ws, 'S', 1);
    // First and last pointer are equal because the account's chain holds this one transaction, in
    // record 2.
    EXPECT_EQ(b.first_transaction, 2);
    EXPECT_EQ(b.last_transaction, 2);
    EXPECT_DOUBLE_EQ(b.current_month, 111.59);
    EXPECT_DOUBLE_EQ(b.turnover_ytd, 111.59);
    // This month's turnover is net of VAT, 102.45, while the year-to-date figure above it takes
    // the full 111.59.
    EXPECT_DOUBLE_EQ(b.turnover_this_month, 102.45);
    EXPECT_DOUBLE_EQ(b.turnover_last_year, 0.0);
    EXPECT_DOUBLE_EQ(b.account_balance, 111.59);
    EXPECT_FLOAT_EQ(b.last_transaction_date, 870315);

    // The stock, each moved line's item with the document.
    EXPECT_DOUBLE_EQ(stock_control(ws).document_counter, 1);
    const struct {
        long record;
        double left;
    } moved[] = {{5, 90}, {6, 35}, {7, 7.5}};
    // Records 5, 6 and 7 are S2, S3 and S4: the stock on hand of 100, 40 and 10 less the 10, 5 and
    // 2.5 sold.
    for (const auto& m : moved) {
        const StockItem item = stock_item(ws, m.record);
        EXPECT_DOUBLE_EQ(item.qty_in_stock, m.left) << m.record;
        EXPECT_EQ(item.last_invoice_ref, " 1    ") << m.record;
        EXPECT_FLOAT_EQ(item.last_sale_date, 870315) << m.record;
        // These bytes belong to other programs. They have to come through the rewrite of the stock
        // record unchanged, which a program that wrote back just the fields it knows would not
        // manage.
        EXPECT_EQ(stock_record(ws, m.record).substr(115, 13), "SUPPLIER REF1");
    }
    EXPECT_DOUBLE_EQ(stock_item(ws, 4).qty_in_stock, 0);   // S1 untouched

    // The nominal ledger: one "S.D.B." posting per moved account.
    const struct {
        int account;
        double movement;
    } postings[] = {{1, -94.95}, {10, -7.50}, {24, 111.59}, {25, -9.14}};
    // Record 1 is the control record, so postings start at 2. Four of them, in ascending account
    // order, bring the last record used to 5.
    long record = 2;
    // Credits are negative and debits positive, and the four movements cancel: -94.95 - 7.50 +
    // 111.59 - 9.14 = 0. Account 1 collects the three stock lines, 45.00 + 19.95 + 30.00.
    for (const auto& p : postings) {
        const NominalPosting posting = nominal_posting(ws, "SDBTRANS", record++);
        EXPECT_EQ(posting.reference, "S.D.B.");
        EXPECT_NEAR(posting.amount, p.movement, 1e-9) << p.account;
        EXPECT_NEAR(nominal_account(ws, "SDBSUMM", p.account).current_balance, p.movement, 1e-9) << p.account;
    }
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 5);

    // The VAT totals.
    const VatRecord vat = vat_record(ws);
    // The index is the VAT code less one. Outputs hold the full net before settlement discount,
    // and the VAT total below is kept as a credit, hence its minus sign.
    EXPECT_DOUBLE_EQ(vat.outputs[0], 52.50);
    EXPECT_DOUBLE_EQ(vat.outputs[1], 19.95);
    EXPECT_DOUBLE_EQ(vat.outputs[2], 30.00);
    EXPECT_DOUBLE_EQ(vat.total_output_vat, -9.14);

    // The posting summary after the document.
    const std::vector<std::string> summary(lines.begin() + 62, lines.end());
    const std::vector<std::string> expected_summary = {
        "",
        at({{34, "TEST TRADING CO"}}),
        "",
        at({{1, "15.03.87"}, {21, "SALES INVOICE / CREDIT NOTE PRODUCTION"}}),
        "", "", "", "", "",
        at({{28, "P O S T I N G   S U M M A R Y"}}),
        at({{28, "============================="}}),
        "",
        at({{17, "A/C      DESCRIPTION"}}),
        "",
        at({{17, "  1  SALES 1"}, {50, "CR."}, {54, "     94.95"}}),
        at({{17, " 10  SUNDRY INCOME 1"}, {50, "CR."}, {54, "      7.50"}}),
        at({{17, " 25  V.A.T."}, {50, "CR."}, {54, "      9.14"}}),
        at({{54, "----------"}}),
        at({{17, " 24  DEBTORS CONTROL"}, {50, "DR."}, {54, "    111.59"}}),
        at({{54, "=========="}}),
        "",
        at({{27, "***** NOMINAL UPDATED *****"}}),
    };
    EXPECT_EQ(summary, expected_summary);
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

// The answers to the header prompts in order: date, account 4, type, order number, discount and
// delivery address. The bare Enters take the defaults, which make an invoice at today's run date
// with no discount.
const std::string kCrownHeader = "{Enter}4{Enter}{Enter}{Enter}{Enter}{Enter}";

TEST_F(InvoiceProductionTest, CreditNoteOnABalanceForwardLedgerWrapsTheNumberAndPutsStockBack) {
    trading.start("2=B");
    // Document numbers go up to 9998 and then restart at 1, so this setting makes the very next
    // document the one that wraps.
    set_document_counter(ws, 9998);
    // The second document answers the account prompt with a bare Enter, which repeats account 4
    // from the first. Its type 2 makes it a credit note, and RETURNS is its order number.
    ws.type(kWarning + kCrownHeader + "S2{Enter}{Enter}{Enter}{Enter}{Enter}10{Enter}E{Enter}{Enter}" +
            "{Enter}{Enter}2{Enter}RETURNS{Enter}{Enter}{Enter}S2{Enter}{Enter}{Enter}{Enter}{Enter}3{Enter}E{Enter}"
            "{Enter}" +
            kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();

    const LedgerTransaction invoice = transaction(ws, 'S', 2);
    const LedgerTransaction credit = transaction(ws, 'S', 3);
    EXPECT_EQ(invoice.reference, "1     ");   // 9998 + 1 is the wrap value
    // 10 x 4.50 is 45.00, and 15% VAT adds 6.75.
    EXPECT_DOUBLE_EQ(invoice.amount, 51.75);
    EXPECT_DOUBLE_EQ(invoice.paid_or_balance, 51.75);
    EXPECT_EQ(credit.type, '2');
    EXPECT_EQ(credit.reference, "2     ");
    EXPECT_DOUBLE_EQ(credit.amount, -15.52);   // 13.50 and VAT 2.025, cut
    // On this balance-forward ledger the field carries the running balance: 51.75 - 15.52 = 36.23,
    // the same figure as the current month of the account below.
    EXPECT_DOUBLE_EQ(credit.paid_or_balance, 36.23);
    // The credit note is hung behind the invoice, and both links have to agree: record 3 points
    // back to 2 and record 2 forward to 3.
    EXPECT_EQ(credit.previous, 2);
    EXPECT_EQ(invoice.next, 3);
    const AccountBalance b = account_balance(ws, 'S', 4);
    EXPECT_DOUBLE_EQ(b.current_month, 36.23);
    EXPECT_DOUBLE_EQ(b.account_balance, 0.0);   // not open item

    EXPECT_DOUBLE_EQ(stock_control(ws).document_counter, 2);
    const StockItem bolts = stock_item(ws, 5);
    EXPECT_DOUBLE_EQ(bolts.qty_in_stock, 93);   // 100 less 10 sold plus 3 returned
    EXPECT_EQ(bolts.last_invoice_ref, " 2    ");

    const std::vector<std::string> lines = printed(ws);
    ASSERT_GE(lines.size(), 124u);
    const std::vector<std::string> note(lines.begin() + 62, lines.begin() + 124);
    EXPECT_EQ(note[20], at({{31, "***  CREDIT NOTE  ***"}}));
    EXPECT_EQ(note[21], at({{34, "**************"}}));
    EXPECT_EQ(note[22], at({{15, "   4"}, {34, "**************"}, {69, "15.03.87"}}));
    EXPECT_EQ(note[24], at({{15, "RETURNS"}, {72, " 2"}}));
    EXPECT_EQ(note[30], at({{2, "S2   -001"}, {12, "HEXAGON BOLTS M8"}, {43, "   3"}, {51, "DOZ"}, {58, "    4.50"},
                            {69, "1"}, {71, "     13.50"}}));
    // The VAT analysis shows a credit note's amounts with a trailing minus. The line amounts and
    // the totals on the right are printed without a sign.
    EXPECT_EQ(note[54], at({{2, "1"}, {4, "15.00%"}, {11, "     13.50-"}, {22, "      2.02-"}}));
    EXPECT_EQ(note[55], at({{71, "     13.50"}}));
    EXPECT_EQ(note[59], at({{71, "     15.52"}}));
    // The invoice before it has no banner.
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lines[22], at({{15, "   4"}, {69, "15.03.87"}}));

    // The credit note lowers both totals: 45.00 - 13.50 = 31.50 of outputs, and 6.75 - 2.02 = 4.73
    // of VAT.
    EXPECT_DOUBLE_EQ(vat_record(ws).outputs[0], 31.50);
    EXPECT_NEAR(vat_record(ws).total_output_vat, -4.73, 1e-9);
}

// Turning stock adjustment off spares the item records but not the control record: the document
// number is still taken from its counter and moved on.
TEST_F(InvoiceProductionTest, WithStockAdjustmentOffTheItemsAreLeftAlone) {
    trading.start_as_shipped();
    const Record before = stock_record(ws, 5);
    ws.type(kWarning + kCrownHeader + "S2{Enter}{Enter}{Enter}{Enter}{Enter}10{Enter}E{Enter}{Enter}" + kEndOfRun +
            kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN");
    EXPECT_EQ(stock_record(ws, 5), before);
    EXPECT_DOUBLE_EQ(stock_control(ws).document_counter, 1);
}

// The summary is printed even with nothing to post, and the debtors line stays in it at 0.00. The
// last record used stays at 1, the control record, so no posting is added.
TEST_F(InvoiceProductionTest, ARunOfNoDocumentsPrintsTheSummaryAndPostsNothing) {
    trading.start();
    ws.type(kWarning + kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN");
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1);
    const std::vector<std::string> lines = printed(ws);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), at({{27, "***** NOMINAL UPDATED *****"}}));
    EXPECT_EQ(printed_lines_with(ws, "DEBTORS CONTROL").size(), 1u);
    EXPECT_EQ(trimmed(printed_lines_with(ws, "DEBTORS CONTROL"))[0],
              at({{17, " 24  DEBTORS CONTROL"}, {50, "DR."}, {54, "      0.00"}}));
}

TEST_F(InvoiceProductionTest, TheScreenShowsTheLineAsKeyedAndTheTotals) {
    trading.start();
    ws.type(kWarning + "{Enter}2{Enter}{Enter}{Enter}{Enter}{Enter}S3{Enter}{Enter}{Enter}{Enter}{Enter}30{Enter}");
    // InputEnded is thrown when the script runs out while the program waits for a key. The screen
    // is left as it stood at that prompt, which is how these tests look at a half-entered
    // document.
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.text(4, 23, 33), "PRINT SALES INVOICE / CREDIT NOTE");
    EXPECT_EQ(ws.screen.text(6, 35, 12), "BAKER & SONS");
    EXPECT_EQ(ws.screen.text(7, 28, 7), "INVOICE");
    EXPECT_EQ(ws.screen.row(11), "ITEM   DESCRIPTION                      UNIT   VAT NOM      QTY             NET");
    EXPECT_EQ(ws.screen.row(14),
              "S3     CHILDRENS BOOKS                    3.99  2    1        30          119.70");
    // 119.70 at zero rate is above the limit of 100.00.
    EXPECT_EQ(ws.screen.text(10, 1, 21), "CREDIT LIMIT EXCEEDED");
    EXPECT_TRUE(ws.screen.reverse(10, 1));
    EXPECT_EQ(ws.screen.bells(), 1);
    ws.type("E{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
}

TEST_F(InvoiceProductionTest, TotalsShowTheNewBalanceAgainstTheLimit) {
    trading.start();
    ws.type(kWarning + "{Enter}2{Enter}{Enter}{Enter}{Enter}{Enter}S3{Enter}{Enter}{Enter}{Enter}{Enter}30{Enter}E{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.row(11), "                        INVOICE TOTAL        119.70 Dr");
    // The arrows mark both the balance and the limit once the balance is over it. Nothing is
    // posted at this point; the narrative question is still open.
    EXPECT_EQ(ws.screen.row(13), "                        NEW BALANCE          119.70 Dr  <<<");
    EXPECT_EQ(ws.screen.row(15), "                        CREDIT LIMIT         100.00 Dr  <<<");
    EXPECT_EQ(ws.screen.text(18, 25, 17), "NARRATIVE (Y/N)? ");
}

// --- refusals and abandoned documents ----------------------------------------

struct Refusal {
    const char* what;
    const char* keys;   // after the printer warning
};

// Takes the workstation and company from the fixture and adds the parameter, so the same body runs
// once for each script in the list below.
class InvoiceRefusals : public InvoiceProductionTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(InvoiceRefusals, RingTheBellAndLeaveEveryFileByteIdentical) {
    trading.start();
    // The copy is taken after start, because setting the configuration writes to the files too.
    const auto before = folder_bytes(ws);
    ws.type(kWarning + GetParam().keys);
    EXPECT_THROW(ws.run("invoice_production"), InputEnded) << GetParam().what;
    // Exactly one bell proves two things: the answer under test was refused, and every answer
    // before it was accepted. A script must therefore stop right after the refused answer.
    EXPECT_EQ(ws.screen.bells(), 1) << GetParam().what << "\n" << ws.screen_dump();
    EXPECT_TRUE(folder_bytes(ws) == before) << GetParam().what;
    EXPECT_TRUE(ws.printer.bytes().empty()) << GetParam().what;
}

// The same keys as kCrownHeader, but as a macro: adjoining literals join at compile time and give
// the plain const char* that Refusal holds.
#define CROWN "{Enter}4{Enter}{Enter}{Enter}{Enter}{Enter}"
// Takes a non-stock line as far as its price prompt; VAT code, nominal account and quantity follow
// in that order.
#define NON_STOCK CROWN "1{Enter}CARRIAGE{Enter}"
// Each script ends at the prompt it tests. A price with a single decimal, 12.5, is refused, though
// a quantity may have one. For the size limits, 99999.99 x 1001 = 100,099,989.99 is too large for
// a line, while x 999 = 99,899,990.01 passes. Two such lines make 199,799,980.02, too large for a
// document; they use zero-rated code 2, so VAT plays no part.
INSTANTIATE_TEST_SUITE_P(
    InvoiceProduction, InvoiceRefusals,
    ::testing::Values(
        Refusal{"invalid date", "320187{Enter}"}, Refusal{"C at the date", "C{Enter}"},
        Refusal{"Enter before any account", "{Enter}{Enter}"}, Refusal{"account 0", "{Enter}0{Enter}"},
        Refusal{"account with a letter", "{Enter}1A{Enter}"}, Refusal{"account above capacity", "{Enter}41{Enter}"},
        Refusal{"account above the last in use", "{Enter}5{Enter}"}, Refusal{"free account", "{Enter}3{Enter}"},
        Refusal{"type 3", "{Enter}4{Enter}3{Enter}"}, Refusal{"type X", "{Enter}4{Enter}X{Enter}"},
        Refusal{"discount no group", "{Enter}4{Enter}{Enter}{Enter}Z{Enter}"},
        Refusal{"discount across two slots", "{Enter}4{Enter}{Enter}{Enter}A    B{Enter}"},
        Refusal{"discount of blanks", "{Enter}4{Enter}{Enter}{Enter} {Enter}"},
        Refusal{"delivery answer X", "{Enter}4{Enter}{Enter}{Enter}{Enter}X{Enter}"},
        Refusal{"delivery line 6", "{Enter}4{Enter}{Enter}{Enter}{Enter}Y{Enter}6{Enter}"},
        Refusal{"E before any line", CROWN "E{Enter}"}, Refusal{"item 0", CROWN "S0{Enter}"},
        Refusal{"item beyond the category", CROWN "S51{Enter}"}, Refusal{"unknown category", CROWN "Q1{Enter}"},
        Refusal{"malformed code", CROWN "2S{Enter}"}, Refusal{"category alone", CROWN "S{Enter}"},
        Refusal{"UNUSED item", CROWN "S8{Enter}"}, Refusal{"empty non-stock description", CROWN "1{Enter}{Enter}"},
        Refusal{"price not an amount", NON_STOCK "ABC{Enter}"}, Refusal{"price 12.5", NON_STOCK "12.5{Enter}"},
        Refusal{"price above 99999.99", NON_STOCK "100000{Enter}"}, Refusal{"VAT code 7", NON_STOCK "1.00{Enter}7{Enter}"},
        Refusal{"VAT code 0", NON_STOCK "1.00{Enter}0{Enter}"},
        Refusal{"nominal 0", NON_STOCK "1.00{Enter}1{Enter}0{Enter}"},
        Refusal{"nominal above the count", NON_STOCK "1.00{Enter}1{Enter}999{Enter}"},
        Refusal{"nominal outside the ranges", NON_STOCK "1.00{Enter}1{Enter}24{Enter}"},
        Refusal{"nominal UNUSED", NON_STOCK "1.00{Enter}1{Enter}21{Enter}"},
        Refusal{"nominal E", NON_STOCK "1.00{Enter}1{Enter}E{Enter}"},
        Refusal{"quantity 0", NON_STOCK "1.00{Enter}1{Enter}{Enter}0{Enter}"},
        Refusal{"quantity negative", NON_STOCK "1.00{Enter}1{Enter}{Enter}-1{Enter}"},
        Refusal{"quantity above 9999.99", NON_STOCK "1.00{Enter}1{Enter}{Enter}10000{Enter}"},
        Refusal{"quantity not a number", NON_STOCK "1.00{Enter}1{Enter}{Enter}1X{Enter}"},
        Refusal{"line net too large to show", NON_STOCK "99999.99{Enter}1{Enter}{Enter}1001{Enter}"},
        Refusal{"document too large to show",
                NON_STOCK "99999.99{Enter}2{Enter}{Enter}999{Enter}1{Enter}CARRIAGE{Enter}99999.99{Enter}2{Enter}"
                          "{Enter}999{Enter}"},
        Refusal{"narrative answer X", CROWN "S2{Enter}{Enter}{Enter}{Enter}{Enter}1{Enter}E{Enter}X{Enter}"}));

class AbandonedDocuments : public InvoiceProductionTest, public ::testing::WithParamInterface<Refusal> {};

// "C" abandons the document: back at the date, nothing written, the
// account's records unlocked, the document counter as it was.
TEST_P(AbandonedDocuments, LeaveEveryFileByteIdenticalAndReturnToTheDate) {
    trading.start();
    const auto before = folder_bytes(ws);
    ws.type(kWarning + GetParam().keys);
    EXPECT_THROW(ws.run("invoice_production"), InputEnded) << GetParam().what;
    // Row 5, column 22 is the date field. Landing there shows that the run goes on with a new
    // document and has not ended.
    EXPECT_EQ(ws.screen.cursor_row(), 5) << GetParam().what << "\n" << ws.screen_dump();
    EXPECT_EQ(ws.screen.cursor_column(), 22) << GetParam().what;
    EXPECT_TRUE(folder_bytes(ws) == before) << GetParam().what;
}

// The discount prompt is absent because C is a discount group there, and the date prompt because C
// is refused there. In the last case the first C drops the entered line and stays at the item
// code; it takes the second to give up the document.
INSTANTIATE_TEST_SUITE_P(
    InvoiceProduction, AbandonedDocuments,
    ::testing::Values(Refusal{"C at the account", "{Enter}C{Enter}"},
                      Refusal{"C at the type", "{Enter}4{Enter}C{Enter}"},
                      Refusal{"C at the order number", "{Enter}4{Enter}{Enter}C{Enter}"},
                      Refusal{"C at the delivery question", "{Enter}4{Enter}{Enter}{Enter}{Enter}C{Enter}"},
                      Refusal{"C at the delivery line", "{Enter}4{Enter}{Enter}{Enter}{Enter}Y{Enter}C{Enter}"},
                      Refusal{"C at the first item code", CROWN "C{Enter}"},
                      Refusal{"C at the item code after lines discards them, C again abandons",
                              CROWN "S2{Enter}{Enter}{Enter}{Enter}{Enter}1{Enter}C{Enter}C{Enter}"}));

// At this one prompt C is an ordinary answer: the group is shown and the cursor moves on to the
// delivery question on row 11, with the document still open.
TEST_F(InvoiceProductionTest, CAtTheDiscountIsGroupC) {
    trading.start();
    ws.type(kWarning + "{Enter}4{Enter}{Enter}{Enter}C{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.text(9, 22, 5), "C 0% ");
    EXPECT_EQ(ws.screen.cursor_row(), 11);
}

TEST_F(InvoiceProductionTest, AGroupOfNoDiscountPrintsNoSettlementOffer) {
    // Crown Stores on group C (0%, no settlement days): one line of S2.
    trading.start();
    ws.type(kWarning + "{Enter}4{Enter}{Enter}{Enter}C{Enter}{Enter}S2{Enter}{Enter}{Enter}{Enter}{Enter}10{Enter}"
                       "E{Enter}{Enter}" + kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();
    const std::vector<std::string> lines = printed(ws);
    ASSERT_GE(lines.size(), 62u);
    EXPECT_EQ(lines[54], at({{2, "1"}, {4, "15.00%"}, {11, "     45.00"}, {22, "      6.75"}}));
    for (std::size_t n = 54; n < 60; ++n) {
        // Columns 36 to 55, where the settlement offer would stand, must be blank. The padding is
        // needed because trimmed lines can be shorter than 35 characters, and substr throws when
        // it starts past the end.
        EXPECT_EQ((lines[n] + std::string(80, ' ')).substr(35, 20), std::string(20, ' ')) << "form line " << n + 1;
    }
    EXPECT_EQ(lines[55], at({{71, "     45.00"}}));   // the totals stay
    EXPECT_EQ(lines[59], at({{71, "     51.75"}}));
}

TEST_F(InvoiceProductionTest, NAtTheDiscountIsNoneYTheAccountsOwnAndOtherAnswersAreToldTheGroups) {
    trading.start();
    ws.type(kWarning + "{Enter}1{Enter}{Enter}{Enter}N{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.text(9, 22, 22), std::string(22, ' ')) << "no discount";
    EXPECT_EQ(ws.screen.cursor_row(), 11);

    ws.type(kWarning + "{Enter}1{Enter}{Enter}{Enter}Y{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    // Terms chosen by an answer are worded SETLMNT, 23 characters long; terms merely offered as
    // the default are worded SETLMT, 22 long. The tests use the exact text to tell the two states
    // apart.
    EXPECT_EQ(ws.screen.text(9, 22, 23), "A 2.5% - 30 DAY SETLMNT") << "the account's group A";

    // Bells add up over the runs on one workstation, so the count is taken before this run and
    // compared by difference.
    const int bells = ws.screen.bells();
    // 30 is the number of settlement days of group A, not the name of a group, so it is refused
    // and the possible answers are listed on row 10.
    ws.type(kWarning + "{Enter}1{Enter}{Enter}{Enter}30{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.bells() - bells, 1);
    EXPECT_EQ(ws.screen.row(10), "GROUP A B C D E F G H I J C.O.D C.W.O, N FOR NONE, ENTER FOR ACCOUNT'S");
    EXPECT_EQ(ws.screen.cursor_row(), 9) << "asked again";
}

TEST_F(InvoiceProductionTest, EachDocumentsNumberStandsUnderTheNextOnesScreen) {
    trading.start();
    ws.type(kWarning + kAbleInvoice);
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    // The message survives the clearing for the next document, so the operator can still read the
    // number just given. The script has no end of run, which leaves the program waiting at that
    // next document.
    EXPECT_EQ(ws.screen.row(24), "INVOICE NO. 1 PRODUCED FOR 1 ABLE ENGINEERING LTD");
    EXPECT_EQ(ws.screen.text(5, 10, 4), "Date") << "the next document's screen";
}

TEST_F(InvoiceProductionTest, TheAccountsTermsAreTheDefaultAndZeroTakesNone) {
    trading.start();
    ws.type(kWarning + "{Enter}1{Enter}{Enter}{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.text(9, 22, 22), "A 2.5% - 30 DAY SETLMT");
    ws.type("0{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
}

TEST_F(InvoiceProductionTest, EnterAtAStockLinesVatCodeTakesTheItemsOwnCode) {
    trading.start();
    ws.type(kWarning + CROWN "S3{Enter}{Enter}{Enter}{Enter}{Enter}2{Enter}E{Enter}{Enter}" + kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN");
    // Zero-rated: the 7.98 carries no VAT.
    EXPECT_DOUBLE_EQ(transaction(ws, 'S', 2).amount, 7.98);
    EXPECT_DOUBLE_EQ(vat_record(ws).outputs[1], 7.98);
}

// The VAT code Enter will take stands in the field while it is asked: a
// stock item's own, 1 for a non-stock line, and again after a refused code.
TEST_F(InvoiceProductionTest, TheVatCodeFieldShowsTheCodeEnterTakes) {
    struct Shown {
        const char* line_keys;   // up to the VAT code
        const char* code;
    };
    trading.start();
    // The third script keys the unknown code 7 first. The field has to go back to the item's own 2
    // and not keep the refused digit.
    for (const Shown& shown : {Shown{"S3{Enter}{Enter}{Enter}", "2"}, Shown{"1{Enter}FREIGHT{Enter}10.00{Enter}", "1"},
                               Shown{"S3{Enter}{Enter}{Enter}7{Enter}", "2"}}) {
        SCOPED_TRACE(shown.line_keys);
        ws.type(kWarning + CROWN + shown.line_keys);
        EXPECT_THROW(ws.run("invoice_production"), InputEnded);
        EXPECT_EQ(ws.screen.text(14, 49, 1), shown.code);
        EXPECT_EQ(ws.screen.cursor_column(), 49);
    }
}

// A group the table does not have is refused, and the account's own terms,
// which Enter takes, are shown again in its place.
TEST_F(InvoiceProductionTest, ARefusedDiscountLeavesTheAccountsTermsShown) {
    trading.start();
    ws.type(kWarning + "{Enter}1{Enter}{Enter}{Enter}Z{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    // One character more than the default wording is read: the final blank shows that nothing is
    // left over from a longer text.
    EXPECT_EQ(ws.screen.text(9, 22, 23), "A 2.5% - 30 DAY SETLMT ");
    EXPECT_EQ(ws.screen.bells(), 1);
}

TEST_F(InvoiceProductionTest, ADeliveryAddressCopiedFromAnotherAccountIsPrinted) {
    trading.start();
    ws.type(kWarning + "{Enter}1{Enter}{Enter}{Enter}0{Enter}Y{Enter}1{Enter}4{Enter}4{Enter}DOCK GATE 2{Enter}E{Enter}" +
            "1{Enter}FREIGHT{Enter}10.00{Enter}{Enter}{Enter}1{Enter}E{Enter}{Enter}" + kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();
    const std::vector<std::string> lines = printed(ws);
    EXPECT_EQ(lines[13], at({{5, "CROWN STORES"}}));
    EXPECT_EQ(lines[14], at({{5, "12 HIGH STREET"}}));
    EXPECT_EQ(lines[16], at({{5, "DOCK GATE 2"}}));
    // The fifth address line shares its form line with the mark in column 1 that stands there on
    // forms without a delivery address too.
    EXPECT_EQ(lines[17], at({{1, ">   LS1 4QT"}}));
    // No discount: the analysis still carries the three totals.
    EXPECT_EQ(lines[55], at({{71, "     10.00"}}));
    EXPECT_EQ(lines[57], at({{71, "      1.50"}}));
    EXPECT_EQ(lines[59], at({{71, "     11.50"}}));
    EXPECT_EQ(lines[54], at({{2, "1"}, {4, "15.00%"}, {11, "     10.00"}, {22, "      1.50"}}));
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

// The keys of a complete stock line. The four bare Enters after the code keep the item's
// description, price, VAT code and nominal account, so the quantity is the one thing keyed.
std::string stock_line(const std::string& code, const std::string& quantity) {
    return code + "{Enter}{Enter}{Enter}{Enter}{Enter}" + quantity + "{Enter}";
}

TEST_F(InvoiceProductionTest, TwentyLinesGoStraightToTheTotalsAndFillTheBody) {
    trading.start();
    std::string lines;
    for (int n = 0; n < 20; ++n) lines += stock_line("S2", "1");
    // No E follows the lines: after the twentieth the program goes to the totals by itself, and
    // the Y already answers the narrative question. An extra E here would be taken as that answer.
    ws.type(kWarning + kCrownHeader + lines + "Y{Enter}TEN CHARS.{Enter}" + kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();
    const std::vector<std::string> printed_lines = printed(ws);
    // Indexes 30 to 49 are the whole body of the form, one line for each of the 20 entries.
    for (int n = 30; n < 50; ++n) EXPECT_TRUE(printed_lines[n].starts_with(" S2   -001")) << n;
    EXPECT_EQ(printed_lines[54], at({{2, "1"}, {4, "15.00%"}, {11, "     90.00"}, {22, "     13.50"}}));
    EXPECT_EQ(printed_lines[61], at({{36, "TEN CHARS."}}));   // a narrative of 10 starts at column 36
    EXPECT_DOUBLE_EQ(stock_item(ws, 5).qty_in_stock, 80);
}

TEST_F(InvoiceProductionTest, AfterARefusedPriceEnterNoLongerKeepsTheItemsPrice) {
    trading.start();
    // The first bell is for 12.5, the second for the Enter after it. Once a price has been
    // refused, a bare Enter no longer stands for the item's 4.50, and the cursor waits in the
    // price field for an amount.
    ws.type(kWarning + CROWN "S2{Enter}{Enter}12.5{Enter}{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 2);
    EXPECT_EQ(ws.screen.cursor_column(), 39);
}

TEST_F(InvoiceProductionTest, AStockItemsPriceStaysShownWhileThePriceIsAsked) {
    trading.start();
    ws.type(kWarning + CROWN "S3{Enter}{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.text(14, 39, 8), "    3.99");
    EXPECT_EQ(ws.screen.cursor_column(), 39);
}

TEST_F(InvoiceProductionTest, EnterAtTheDeliveryLinePromptMovesToTheNextLine) {
    trading.start();
    ws.type(kWarning + "{Enter}4{Enter}{Enter}{Enter}{Enter}Y{Enter}{Enter}{Enter}{Enter}");
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    EXPECT_EQ(ws.screen.text(5, 47, 2), "1.");
    EXPECT_EQ(ws.screen.text(5, 50, 12), "CROWN STORES");
    EXPECT_EQ(ws.screen.text(11, 47, 16), "INPUT LINE NO. 2");
    EXPECT_EQ(ws.screen.cursor_row(), 6);   // line 2 is being edited
    EXPECT_EQ(ws.screen.cursor_column(), 50);
}

TEST_F(InvoiceProductionTest, AShorterNumberAfterTheWrapLeavesNoDigitsOfTheLastOne) {
    trading.start();
    // The two documents get 9998 and 1. They are printed in one run, so the second number goes
    // into a field that last held four digits.
    set_document_counter(ws, 9997);
    ws.type(kWarning + kCrownHeader + stock_line("S2", "1") + "E{Enter}{Enter}" + kCrownHeader + stock_line("S2", "1") +
            "E{Enter}{Enter}" + kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();
    const std::vector<std::string> lines = printed(ws);
    ASSERT_GE(lines.size(), 124u);
    EXPECT_EQ(lines[24], at({{72, " 9998"}}));
    // Digits left from 9998 would make this 1998.
    EXPECT_EQ(lines[62 + 24], at({{72, " 1"}}));
    EXPECT_EQ(transaction(ws, 'S', 3).reference, "1     ");
}

TEST_F(InvoiceProductionTest, ACreditNoteThatReversesTheRunsInvoiceLeavesNothingToPost) {
    trading.start();
    // The same lines serve both documents. S2 for 45.00 carries exactly 6.75 VAT and S3 for 19.95
    // none, so no half penny is rounded differently on the credit side and both totals are 71.70.
    const std::string two_lines = stock_line("S2", "10") + stock_line("S3", "5") + "E{Enter}{Enter}";
    ws.type(kWarning + kCrownHeader + two_lines + "{Enter}4{Enter}2{Enter}{Enter}{Enter}{Enter}" + two_lines +
            kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();
    EXPECT_DOUBLE_EQ(transaction(ws, 'S', 3).amount, -transaction(ws, 'S', 2).amount);
    // -45.00 - 19.95 + 45.00 + 19.95 leaves no pence: no posting, no line.
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1);
    EXPECT_TRUE(printed_lines_with(ws, "SALES 1").empty());
    EXPECT_EQ(vat_record(ws).outputs[0], 0.0);
    EXPECT_EQ(vat_record(ws).outputs[1], 0.0);
}

TEST_F(InvoiceProductionTest, LongPostcodesCarryTheirThreeExtraCharacters) {
    // The last three characters of a long postcode are kept apart, in the account's CUSTEXT
    // record. The test changes that one field and writes the record back whole.
    AccountExtension extension = account_extension(ws, 'S', 4);
    extension.post_code_tail = "9ZZ";
    write_raw_record(ws, "CUSTEXT", 4, extension.encode());
    // Setting 30=Y is given for this test alone; the printed postcode then becomes LS1 4QT
    // followed directly by 9ZZ, with no space between.
    trading.start("30=Y");
    ws.type(kWarning + kCrownHeader + stock_line("S2", "1") + "E{Enter}{Enter}" + kEndOfRun + kSummaryKey);
    ASSERT_EQ(ws.run("invoice_production"), "LDGMAIN") << ws.screen_dump();
    EXPECT_EQ(printed(ws)[10], at({{5, "LS1 4QT9ZZ"}}));
}

}  // namespace
}  // namespace daybook::testing
