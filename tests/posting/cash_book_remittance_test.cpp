// REMINFO across two purchase runs, the second numbering on from the
// first's count, and LDG46LU printing one advice per payment after "Y" and
// setting the count back once they are printed.
#include <gtest/gtest.h>

#include "menus/remittance_advices.h"
#include "platform/run_time_error.h"
#include "posting/cash_book_remittance.h"
#include "store/file_access.h"
#include "store/record_bytes.h"
#include "tests/posting/cash_book_fixture.h"

namespace daybook::testing {
namespace {

// Plays purchase runs and the advice program from typed keys and checks REMINFO, the file that
// hands payments from one to the other. Cash book appends an "H" record for a payment, a "D" for
// an invoice paid and a "U" for cash left over, and raises the count in the header; the advice
// program prints what the count covers and lowers it again. The fixture leaves supplier 1 owed
// 100.00 and supplier 2 owed 20.00, stored as negative amounts.
class RemittanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        make_company(ws, {}, {{1, "NORTHERN SUPPLIES"}, {2, "WESTERN TIMBER"}});
        items = add_items(ws, 'P', {{1, "02.03.87", kInvoiceType, "NS100", -60.00},
                                    {1, "05.02.87", kInvoiceType, "NS101", -40.00},
                                    {2, "01.03.87", kInvoiceType, "WT7", -20.00}});
    }
    Workstation ws;
    std::vector<long> items;
};

TEST_F(RemittanceTest, TwoRunsAccumulateAndTheAdviceProgramPrintsEveryPaymentThenResetsTheCount) {
    start_ledger(ws, 'P', "23=Y");   // debug: every record written is printed too
    // After the amount come a blank discount, one more Enter, "*" to allocate, "E" to leave the
    // allocation and "E" to end the run. The final "N" declines the advices, so the records wait
    // in the file.
    ws.type(std::string(kStartOnFirstBank) + "{Enter}000101{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
            "E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    // The count starts at 1, so an "H" and two "D" records take 2 to 4.
    EXPECT_EQ(remittance_header(ws).last_record_written, 4);
    // Numbers are printed with a sign place in front: "Amount- 0" is a zero, and "Amount--60" is
    // the label's dash followed by -60.
    EXPECT_EQ(trimmed(printed_lines_with(ws, "Rec%-")),
              (std::vector<std::string>{"Rec%- 2 Type - H Tran No%- 1 Amount- 0",
                                        "Rec%- 3 Type - D Tran No%- " + std::to_string(items[0]) + " Amount--60",
                                        "Rec%- 4 Type - D Tran No%- " + std::to_string(items[1]) + " Amount--40"}));

    // The second run: 30.00 to a supplier owed 20.00, 10.00 left on account.
    start_ledger(ws, 'P');
    // The "Y" after the allocation accepts 10.00 as unallocated; the last "Y" asks for the
    // advices, which makes cash book chain to LDG46LU.
    ws.type(std::string(kStartOnFirstBank) +
            "{Enter}000102{Enter}2{Enter}30.00{Enter}{Enter}{Enter}*{Enter}E{Enter}Y{Enter}E{Enter}Y{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDG46LU");
    EXPECT_EQ(remittance_header(ws).last_record_written, 7);
    // The "H" names the supplier and the "D" the invoice's PTRAN record; the "U" has no invoice to
    // name, so its number is 0.
    const RemittanceRecord h = remittance_record(ws, 5), d = remittance_record(ws, 6), u = remittance_record(ws, 7);
    EXPECT_EQ(h.record_kind, 'H');
    EXPECT_EQ(h.number, 2);
    EXPECT_EQ(d.record_kind, 'D');
    EXPECT_EQ(d.number, items[2]);
    EXPECT_EQ(d.amount, -20.00);
    EXPECT_EQ(u.record_kind, 'U');
    EXPECT_EQ(u.number, 0);
    EXPECT_EQ(u.amount, -10.00);   // paid on account reads like a payment against an invoice
    EXPECT_EQ(u.reference, "000102");
    // Unallocated cash has the opposite sign to the invoices: 20.00 owed less 30.00 paid leaves
    // 10.00 in the company's favour.
    EXPECT_EQ(balance(ws, "SUPPCTRL", 2).unallocated_cash, 10.00);
    expect_account_agrees(ws, 'P', 2);

    // The advice program, as the chain hands over to it.
    const std::size_t printed_before = ws.printer.lines().size();
    ws.type("{Enter}");   // its printer warning
    ASSERT_EQ(ws.run("LDG46LU"), "LDGMAIN");
    const std::vector<std::string> all = trimmed(ws.printer.lines());
    const std::vector<std::string> advices(all.begin() + static_cast<long>(printed_before), all.end());
    const auto has = [&](const std::string& line) {
        return std::find(advices.begin(), advices.end(), line) != advices.end();
    };
    // One title for each payment on file, including the one from the run answered "N".
    EXPECT_EQ(std::count(advices.begin(), advices.end(), at({{32, "REMITTANCE ADVICE"}})), 2);
    EXPECT_TRUE(has(at({{3, "TO:"}, {8, "NORTHERN SUPPLIES"}})));
    EXPECT_TRUE(has(at({{3, "TO:"}, {8, "WESTERN TIMBER"}})));
    EXPECT_TRUE(has(at({{3, "02.03.87"}, {13, "NS100"}, {60, "     60.00"}})));
    EXPECT_TRUE(has(at({{3, "05.02.87"}, {13, "NS101"}, {60, "     40.00"}})));
    EXPECT_TRUE(has(at({{3, "01.03.87"}, {13, "WT7"}, {60, "     20.00"}})));
    EXPECT_TRUE(has(at({{36, "PAID ON ACCOUNT"}, {60, "     10.00"}})));
    EXPECT_TRUE(has(at({{36, "TOTAL OF THIS PAYMENT"}, {60, "    100.00"}})));
    EXPECT_TRUE(has(at({{36, "TOTAL OF THIS PAYMENT"}, {60, "     30.00"}})));
    EXPECT_TRUE(has(at({{3, "DATE: 15.03.87"}, {36, "OUR REFERENCE: 000102"}, {62, "YOUR A/C: 2"}})));

    // Printed: the count goes back to 1, so nothing is advised twice.
    EXPECT_EQ(remittance_header(ws).last_record_written, 1);
    const std::size_t printed_after = ws.printer.lines().size();
    ws.type("{Enter}");
    // With the count at 1 there is no payment to read, so the program returns without adding a
    // line.
    ASSERT_EQ(ws.run("LDG46LU"), "LDGMAIN");
    EXPECT_EQ(ws.printer.lines().size(), printed_after);
}

// The month-end renumbers the items REMINFO names and drops those a payment
// settled, so it waits for the advices: refused, with what to do and not a
// byte changed, until they are printed.
TEST_F(RemittanceTest, MonthEndWaitsUntilThePaymentsHaveTheirAdvices) {
    start_ledger(ws, 'P');
    ws.type(std::string(kStartOnFirstBank) + "{Enter}000101{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
            "E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    ASSERT_EQ(remittance_header(ws).last_record_written, 4);
    const std::map<std::string, std::string> before = folder_bytes(ws);

    const std::string month_end_keys = "Y{Enter}{Enter}Y{Enter}";
    ws.type(month_end_keys + "N{Enter}{Key:32}");
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(ws.terminal.keys_left(), 0u);
    EXPECT_EQ(ws.screen.text(13, 10, 45), "MONTH-END NOT DONE - NOTHING HAS BEEN CHANGED");
    EXPECT_EQ(ws.screen.text(14, 10, 53), "REMITTANCE ADVICES FOR 1 PAYMENT ARE NOT YET PRINTED:");
    EXPECT_EQ(ws.screen.text(15, 10, 39), "THE MONTH-END CAN BE RUN ONCE THEY ARE.");
    EXPECT_EQ(ws.screen.text(16, 10, 49), "Do you want to print remittance advices (Y/N) ? N");
    EXPECT_EQ(ws.screen.text(18, 10, 37), "Press any key to return to the menu. ");
    EXPECT_TRUE(folder_bytes(ws) == before) << "a file changed";

    // Asked again, "Y": the advices are printed, and the month-end then runs.
    ws.type(month_end_keys + "Y{Enter}{Enter}");
    ASSERT_TRUE(ws.run_until("month_end", "LDGMAIN"));
    EXPECT_EQ(trimmed(printed_lines_with(ws, "TOTAL OF THIS PAYMENT")).size(), 1u);
    ASSERT_EQ(remittance_header(ws).last_record_written, 1);

    ws.type(month_end_keys + "{Key:32}");
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(16, 10, 29), "Month-End processing complete");
    EXPECT_EQ(balance(ws, "SUPPCTRL", 1).first_transaction, 0) << "both invoices were settled and are gone";
}

// A purchase run that posts nothing still asks the remittance question
// when payments wait in REMINFO for their advices, at the question's own
// place; with none waiting it asks nothing.
TEST_F(RemittanceTest, ARunThatPostsNothingAsksWhilePaymentsWaitForTheirAdvices) {
    const char* question = "Do you want to print remittance advices (Y/N) ? ";
    struct End {
        const char* what;
        std::string keys;
    };
    for (const End& end : {End{"ended at the bank or cash account", "{Enter}E{Enter}"},
                           End{"ended with no entry", std::string(kStartOnFirstBank) + "E{Enter}"}}) {
        SCOPED_TRACE(end.what);
        start_ledger(ws, 'P');
        ws.type(end.keys);
        ASSERT_EQ(ws.run("cash_book"), "LDGMAIN") << "nothing waits: nothing asked";
        EXPECT_EQ(ws.terminal.keys_left(), 0u);
        EXPECT_FALSE(output_contains(ws, question));
    }

    start_ledger(ws, 'P');
    ws.type(std::string(kStartOnFirstBank) + "{Enter}000101{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
            "E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    ASSERT_EQ(remittance_header(ws).last_record_written, 4);
    for (const End& end : {End{"ended at the bank or cash account", "{Enter}E{Enter}"},
                           End{"ended with no entry", std::string(kStartOnFirstBank) + "E{Enter}"}}) {
        SCOPED_TRACE(end.what);
        start_ledger(ws, 'P');
        ws.type(end.keys + "X{Enter}N{Enter}");
        ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
        EXPECT_EQ(ws.terminal.keys_left(), 0u) << "\"X\" refused, \"N\" taken";
        EXPECT_EQ(ws.screen.text(13, 16, 49), std::string(question) + "N");
        EXPECT_EQ(ws.screen.text(12, 1, 80), std::string(80, ' '));
        EXPECT_EQ(remittance_header(ws).last_record_written, 4) << "still waiting";
    }
    start_ledger(ws, 'P');
    ws.type("{Enter}E{Enter}Y{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDG46LU");
}

// A purchase run stopped after a payment, before its end: the next purchase
// run completes it and, ended without an entry of its own, asks the
// question, so the stopped run's payment gets its advice.
TEST_F(RemittanceTest, APaymentOfAStoppedRunIsAskedForByTheRunThatCompletesIt) {
    start_ledger(ws, 'P');
    ws.type(std::string(kStartOnFirstBank) + "{Enter}000101{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}");
    EXPECT_THROW(ws.run("cash_book"), InputEnded);
    ASSERT_EQ(remittance_header(ws).last_record_written, 4);

    start_ledger(ws, 'P');
    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}Y{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDG46LU");
    EXPECT_EQ(ws.screen.text(13, 16, 49), "Do you want to print remittance advices (Y/N) ? Y");
    EXPECT_EQ(ws.screen.row(24), "STOPPED RUN OF 15.03.87 POSTED TO THE NOMINAL LEDGER - SUMMARY PRINTED");
    EXPECT_EQ(printed_lines_with(ws, "RECOVERED RUN OF 15.03.87 - POSTED ON RESTART").size(), 1u);

    ws.type("{Enter}");   // the advice program's printer warning
    ASSERT_EQ(ws.run("LDG46LU"), "LDGMAIN");
    EXPECT_EQ(trimmed(printed_lines_with(ws, "TOTAL OF THIS PAYMENT")).size(), 1u);
    EXPECT_EQ(remittance_header(ws).last_record_written, 1);
}

TEST_F(RemittanceTest, ADiscountIsShownTakenOffThePayment) {
    start_ledger(ws, 'P', "46=Y");
    // 95.00 paid and 5.00 discount together cover the invoices of 60.00 and 40.00. The last Enter
    // is for the advice program's printer warning, typed now because run_until goes on through the
    // chain to LDGMAIN.
    ws.type(std::string(kStartOnFirstBank) +
            "{Enter}000103{Enter}1{Enter}95.00{Enter}5.00{Enter}{Enter}*{Enter}E{Enter}E{Enter}Y{Enter}{Enter}");
    ASSERT_TRUE(ws.run_until("cash_book", "LDGMAIN"));
    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has(at({{36, "LESS DISCOUNT TAKEN"}, {60, "      5.00"}})));
    EXPECT_TRUE(has(at({{36, "TOTAL OF THIS PAYMENT"}, {60, "     95.00"}})));
    EXPECT_TRUE(has(at({{3, "DATE"}, {13, "REFERENCE"}, {24, "INVOICE NO."}, {61, "AMOUNT PAID"}})));
}

TEST_F(RemittanceTest, ASalesRunWritesNothingToTheRemittanceFileAndAsksNothing) {
    make_company(ws, {{1, "ABLE ENGINEERING LTD"}}, {});
    add_items(ws, 'S', {{1, "02.03.87", kInvoiceType, "INV1", 60.00}});
    start_ledger(ws, 'S');
    const std::string reminfo = ws.folder.read("REMINFO");
    // No key follows the "E" that ends the run. A remittance question would find no input left,
    // and the run would throw InputEnded instead of returning LDGMAIN.
    ws.type(std::string(kStartOnFirstBank) + "{Enter}CHQ{Enter}1{Enter}60.00{Enter}{Enter}{Enter}*{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(ws.folder.read("REMINFO"), reminfo);
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

TEST_F(RemittanceTest, APaymentThatWouldRunPastTheLargestRecordNumberWritesNothing) {
    FileAccess files(ws.drives);
    files.open(1, "REMINFO", kTransactionRecordLength);
    RemittanceHeader header = RemittanceHeader::decode(files.read(1, kRemittanceHeaderRecord));
    // Leaves room for two records up to 32767, the largest 16-bit signed integer. The payment
    // needs three, an "H" and two "D"s, and would reach 32768.
    header.last_record_written = 32765;
    files.write(1, kRemittanceHeaderRecord, header.encode());
    const std::string before = ws.folder.read("REMINFO");
    RemittancePayment payment;
    payment.reference = "000104";
    payment.supplier = 1;
    payment.details = {{2, -60.00}, {3, -40.00}};
    EXPECT_THROW(write_remittance(files, 1, payment, "15.03.87"), RunTimeError);
    // The payment has to be refused before its first record goes out; an "H" without its details,
    // or a raised count, would show as a changed file.
    EXPECT_TRUE(ws.folder.read("REMINFO") == before);
    payment.details.pop_back();
    EXPECT_EQ(write_remittance(files, 1, payment, "15.03.87").size(), 2u);   // 32766 and 32767 still fit
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

// Payments of two runs on different days, advised on the second: REMINFO
// keeps no date of its own for each payment, so every advice carries the
// day it is printed, not the last run's date as if it were the payment's.
TEST_F(RemittanceTest, EachAdviceIsDatedTheDayItIsPrinted) {
    start_ledger(ws, 'P', "", "130387");
    ws.type(std::string(kStartOnFirstBank) + "{Enter}000101{Enter}1{Enter}60.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
            "E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    start_ledger(ws, 'P');   // 15.03.87
    ws.type(std::string(kStartOnFirstBank) + "{Enter}000102{Enter}2{Enter}20.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
            "E{Enter}Y{Enter}{Enter}");
    ASSERT_TRUE(ws.run_until("cash_book", "LDGMAIN"));
    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    // Matches just the start of the line, because the reference and account number follow the date
    // and differ between the two advices.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with(at({{3, "DATE: 15.03.87"}})); }),
              2);
}

// Another terminal's payment written to REMINFO while the advices print.
class PaymentWhilePrinting : public Printer {
public:
    PaymentWhilePrinting(Workstation& ws, RemittancePayment payment) : ws_(ws), payment_(std::move(payment)) {}
    // Passes the bytes on to the real printer, then on the first call writes the payment through a
    // second FileAccess on its own channel, as another terminal would.
    void write(std::string_view bytes) override {
        ws_.printer.write(bytes);
        if (written_) return;
        // Set before the payment is written, so a later call cannot write it again even if this
        // one throws.
        written_ = true;
        FileAccess other(ws_.drives);
        other.open(9, "REMINFO", kTransactionRecordLength);
        write_remittance(other, 9, payment_, "15.03.87");
    }

private:
    Workstation& ws_;
    RemittancePayment payment_;
    bool written_ = false;
};

TEST_F(RemittanceTest, APaymentWrittenWhileTheAdvicesPrintIsKeptForTheNextAdvices) {
    start_ledger(ws, 'P');
    ws.type(std::string(kStartOnFirstBank) + "{Enter}000101{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
            "E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    ASSERT_EQ(remittance_header(ws).last_record_written, 4);

    RemittancePayment payment;
    payment.reference = "000102";
    payment.supplier = 2;
    payment.details = {{items[2], -20.00}};
    PaymentWhilePrinting printer(ws, payment);
    // Shares the workstation's common area, terminal, drives, clock and programs, and differs in
    // the printer alone. The program is called directly so that it gets this station.
    Station station{ws.common, ws.terminal, printer, ws.drives, ws.clock, ws.station.programs};
    ws.type("{Enter}");
    ASSERT_EQ(remittance_advices(station), "LDGMAIN");
    // Counts over everything printed so far, so a figure that stays at 1 after another run means
    // nothing was advised again.
    const auto advices_to = [&](const std::string& supplier) {
        const std::vector<std::string> lines = trimmed(ws.printer.lines());
        return std::count(lines.begin(), lines.end(), at({{3, "TO:"}, {8, supplier}}));
    };
    EXPECT_EQ(advices_to("NORTHERN SUPPLIES"), 1);
    EXPECT_EQ(advices_to("WESTERN TIMBER"), 0);   // not there when printing began

    // The later payment is all that is left, from record 2 on.
    ASSERT_EQ(remittance_header(ws).last_record_written, 3);
    // The late payment went in as records 5 and 6. Dropping the three printed records, 2 to 4,
    // moves it down to 2 and 3, and the count goes from 6 to 3; setting it straight to 1 would
    // have lost the payment.
    EXPECT_EQ(remittance_record(ws, 2).record_kind, 'H');
    EXPECT_EQ(remittance_record(ws, 2).number, 2);
    EXPECT_EQ(remittance_record(ws, 3).record_kind, 'D');
    EXPECT_EQ(remittance_record(ws, 3).number, items[2]);
    EXPECT_EQ(remittance_record(ws, 3).amount, -20.00);
    ws.type("{Enter}");
    ASSERT_EQ(ws.run("LDG46LU"), "LDGMAIN");
    EXPECT_EQ(advices_to("WESTERN TIMBER"), 1);
    EXPECT_EQ(advices_to("NORTHERN SUPPLIES"), 1);   // advised once only
    EXPECT_EQ(remittance_header(ws).last_record_written, 1);
}

}  // namespace
}  // namespace daybook::testing
