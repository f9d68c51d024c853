// Ledger entry posting invoices and credit notes: the records written to the
// account at once, the daybook lines printed, and the nominal ledger and VAT
// file brought up to date at the end of the run.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "posting/ledger_daybook.h"
#include "posting/ledger_entry_posting.h"
#include "posting/ledger_entry_run.h"
#include "posting/posting_books.h"
#include "posting/run_notices.h"
#include "store/transaction_chain.h"
#include "tests/support/company.h"
#include "tests/support/lock_trace.h"
#include "tests/support/printed_lines.h"
#include "tests/support/report_pages.h"
#include "ui/console.h"

namespace daybook::testing {
namespace {

// The printer warning's key, then an entry dated with the run date whose
// net goes in one line to the default analysis account at VAT code 1.
std::string entry(const std::string& account, const std::string& type, const std::string& reference,
                  const std::string& total, const std::string& vat) {
    return "{Enter}" + account + "{Enter}" + type + "{Enter}" + reference + "{Enter}" + total + "{Enter}" + vat +
           "{Enter}{Enter}{Enter}{Enter}";
}
const std::string kWarning = "{Enter}";
const std::string kEndOfRun = "E{Enter}";

class LedgerEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS").credit_limit(500.0);
        company.customer(4, "CROWN STORES");
        company.supplier(1, "NORTHERN SUPPLIES");
        company.supplier(3, "WESTERN TIMBER").credit_limit(-500.0);
    }
    Workstation ws;
    Company company{ws};
};

TEST_F(LedgerEntryTest, SalesInvoiceIsPostedToTheAccountAtOnce) {
    company.start('S');   // open item; turnover to date takes the gross
    ws.type(kWarning + entry("1", "", "INV001", "115.00", "15.00"));
    EXPECT_THROW(ws.run("ledger_entry"), InputEnded);   // waiting at the next date

    const LedgerTransaction t = transaction(ws, 'S', 2);
    EXPECT_FLOAT_EQ(t.date, 870315);
    EXPECT_EQ(t.type, '1');
    EXPECT_EQ(t.reference, "INV001");
    EXPECT_DOUBLE_EQ(t.amount, 115.0);
    EXPECT_DOUBLE_EQ(t.paid_or_balance, 0.0);
    EXPECT_EQ(t.status, ' ');
    EXPECT_EQ(t.previous, 0);
    EXPECT_EQ(t.next, 0);
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 2);

    const AccountBalance b = account_balance(ws, 'S', 1);
    EXPECT_EQ(b.first_transaction, 2);
    EXPECT_EQ(b.last_transaction, 2);
    EXPECT_DOUBLE_EQ(b.current_month, 115.0);
    EXPECT_DOUBLE_EQ(b.turnover_ytd, 115.0);
    EXPECT_DOUBLE_EQ(b.turnover_this_month, 100.0);
    EXPECT_DOUBLE_EQ(b.account_balance, 115.0);
    EXPECT_FLOAT_EQ(b.last_transaction_date, 870315);

    // Nothing reaches the nominal ledger before the end of the run.
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1);

    const std::vector<std::string> lines = printed_lines_with(ws, "INV001");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(columns(lines[0], 1, 80),
              "15.03.87    1 (ABLE ENGINEERIN) INV001     115.00      15.00      100.00  1    1");
}

TEST_F(LedgerEntryTest, SecondEntryLinksToTheFirstAndRepeatsAccountAndReference) {
    company.start('S');
    ws.type(kWarning + entry("1", "", "INV001", "115.00", "15.00") + entry("", "2", "", "23.00", "3.00") + kEndOfRun);
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    const LedgerTransaction first = transaction(ws, 'S', 2);
    const LedgerTransaction second = transaction(ws, 'S', 3);
    EXPECT_EQ(first.next, 3);
    EXPECT_EQ(second.previous, 2);
    EXPECT_EQ(second.reference, "INV001");
    EXPECT_EQ(second.type, '2');
    EXPECT_DOUBLE_EQ(second.amount, -23.0);
    const AccountBalance b = account_balance(ws, 'S', 1);
    EXPECT_EQ(b.first_transaction, 2);
    EXPECT_EQ(b.last_transaction, 3);
    EXPECT_DOUBLE_EQ(b.current_month, 92.0);
    EXPECT_DOUBLE_EQ(b.account_balance, 92.0);
}

TEST_F(LedgerEntryTest, SalesCreditNoteIsStoredNegativeAndCreditsTheVatAndSalesAccounts) {
    company.start('S');
    ws.type(kWarning + entry("4", "2", "CN0001", "117.50", "17.50") + kEndOfRun);
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    EXPECT_EQ(transaction(ws, 'S', 2).type, '2');
    EXPECT_DOUBLE_EQ(transaction(ws, 'S', 2).amount, -117.5);
    const AccountBalance b = account_balance(ws, 'S', 4);
    EXPECT_DOUBLE_EQ(b.current_month, -117.5);
    EXPECT_DOUBLE_EQ(b.turnover_this_month, -100.0);

    // One posting each, in account order: sales 1, debtors control 24, VAT 25.
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 4);
    const struct {
        int account;
        double amount;
    } postings[] = {{1, 100.0}, {24, -117.5}, {25, 17.5}};
    long record = 2;
    for (const auto& expected : postings) {
        const NominalPosting p = nominal_posting(ws, "SDBTRANS", record);
        EXPECT_EQ(p.reference, "S.D.B.") << expected.account;
        EXPECT_FLOAT_EQ(p.date, 870315);
        EXPECT_DOUBLE_EQ(p.amount, expected.amount) << expected.account;
        EXPECT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", expected.account).current_balance, expected.amount);
        EXPECT_EQ(nominal_account(ws, "SDBSUMM", expected.account).first_transaction, record);
        ++record;
    }
    const VatRecord vat = vat_record(ws);
    EXPECT_DOUBLE_EQ(vat.outputs[0], -100.0);
    EXPECT_DOUBLE_EQ(vat.total_output_vat, 17.5);
    EXPECT_DOUBLE_EQ(vat.inputs[0], 0.0);

    // Credit notes show "-" on the sales daybook.
    const std::vector<std::string> lines = printed_lines_with(ws, "CN0001");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(columns(lines[0], 40, 11), "    117.50-");
    EXPECT_EQ(columns(lines[0], 51, 11), "     17.50-");
    EXPECT_EQ(columns(lines[0], 63, 11), "    100.00-");
}

TEST_F(LedgerEntryTest, PurchaseInvoiceIsStoredNegativeAndPostedAsThePurchaseDaybook) {
    company.start('P');
    ws.type(kWarning + entry("3", "I", "A/4471", "115.00", "15.00") + kEndOfRun);
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    const LedgerTransaction t = transaction(ws, 'P', 2);
    EXPECT_EQ(t.type, '1');   // "I" is an invoice
    EXPECT_DOUBLE_EQ(t.amount, -115.0);
    EXPECT_DOUBLE_EQ(account_balance(ws, 'P', 3).current_month, -115.0);
    EXPECT_DOUBLE_EQ(account_balance(ws, 'P', 3).turnover_this_month, -100.0);

    EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", 2).current_balance, 100.0);     // purchases 1
    EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", 125).current_balance, 15.0);    // V.A.T.
    EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", 129).current_balance, -115.0);  // creditors control
    EXPECT_EQ(nominal_posting(ws, "PDBTRANS", 2).reference, "P.D.B.");
    const VatRecord vat = vat_record(ws);
    EXPECT_DOUBLE_EQ(vat.inputs[0], -100.0);
    EXPECT_DOUBLE_EQ(vat.total_input_vat, 15.0);
    EXPECT_DOUBLE_EQ(vat.outputs[0], 0.0);

    // An invoice is the usual side of the purchase daybook: no "-".
    const std::vector<std::string> lines = printed_lines_with(ws, "A/4471");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(columns(lines[0], 40, 11), "    115.00 ");
    EXPECT_EQ(columns(lines[0], 63, 17), "    100.00  1    ");
    EXPECT_EQ(columns(lines[0], 78, 3), "  2");
    EXPECT_EQ(printed_lines_with(ws, "PURCHASE DAYBOOK").size(), 1u);
}

TEST_F(LedgerEntryTest, BalanceRecordVariants) {
    // Balance forward keeps a running balance in the transaction and no
    // account balance; character 14 "Y" puts the net into turnover to date;
    // an entry dated two months back goes to the two-month aged amount.
    company.settings("2=B 14=Y").start('S');
    ws.type(kWarning + entry("1", "", "INV001", "115.00", "15.00"));
    ws.type("150187{Enter}{Enter}{Enter}INV002{Enter}46.00{Enter}6.00{Enter}{Enter}{Enter}{Enter}");
    ws.type(kEndOfRun);
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    EXPECT_DOUBLE_EQ(transaction(ws, 'S', 2).paid_or_balance, 115.0);
    EXPECT_DOUBLE_EQ(transaction(ws, 'S', 3).paid_or_balance, 161.0);
    EXPECT_FLOAT_EQ(transaction(ws, 'S', 3).date, 870115);
    const AccountBalance b = account_balance(ws, 'S', 1);
    EXPECT_DOUBLE_EQ(b.current_month, 115.0);
    EXPECT_DOUBLE_EQ(b.two_months, 46.0);
    EXPECT_DOUBLE_EQ(b.turnover_ytd, 140.0);
    EXPECT_DOUBLE_EQ(b.turnover_this_month, 140.0);
    EXPECT_DOUBLE_EQ(b.account_balance, 0.0);
    EXPECT_FLOAT_EQ(b.last_transaction_date, 870315);   // the earlier date does not replace it
}

TEST_F(LedgerEntryTest, CreditLimitWarningDoesNotStopTheEntry) {
    company.start('S');
    ws.type(kWarning + "{Enter}2{Enter}{Enter}BIG{Enter}600.00{Enter}");
    EXPECT_THROW(ws.run("ledger_entry"), InputEnded);   // at the VAT field
    EXPECT_EQ(ws.screen.text(11, 38, 21), "CREDIT LIMIT EXCEEDED");
    EXPECT_TRUE(ws.screen.reverse(11, 38));
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.cursor_row(), 12);

    ws.type(kWarning + "{Enter}2{Enter}{Enter}BIG{Enter}500.00{Enter}");
    EXPECT_THROW(ws.run("ledger_entry"), InputEnded);
    EXPECT_EQ(ws.screen.text(11, 38, 21), std::string(21, ' '));   // 500 is within the limit
}

TEST_F(LedgerEntryTest, PurchaseCreditLimitIsPassedBelowIt) {
    // Purchase balances are negative: an invoice that takes the balance
    // below the (negative) limit is warned of; a credit note never is.
    company.start('P');
    ws.type(kWarning + "{Enter}3{Enter}{Enter}BIG{Enter}500.01{Enter}");
    EXPECT_THROW(ws.run("ledger_entry"), InputEnded);
    EXPECT_EQ(ws.screen.text(11, 38, 21), "CREDIT LIMIT EXCEEDED");

    ws.type(kWarning + "{Enter}3{Enter}2{Enter}BIG{Enter}900.00{Enter}");
    EXPECT_THROW(ws.run("ledger_entry"), InputEnded);
    EXPECT_EQ(ws.screen.text(11, 38, 21), std::string(21, ' '));
}

TEST_F(LedgerEntryTest, PurchaseInvoiceNumbersAreIssuedPrintedAndKeptInPtran2) {
    // The counter stands at 32699: the next numbers are 32700 and then 1.
    {
        FileAccess files(ws.drives);
        files.open(1, "PTRAN", kTransactionRecordLength);
        LedgerControl control = LedgerControl::decode(files.read(1, kLedgerControlRecord));
        control.purchase_invoice_counter = 32699;
        files.write(1, kLedgerControlRecord, control.encode());
    }
    company.settings("25=Y 46=Y").start('P');
    ws.type(kWarning + entry("1", "", "X1", "23.00", "3.00") + entry("3", "2", "X2", "11.50", "1.50") + kEndOfRun);
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    EXPECT_EQ(ledger_header(ws, 'P').purchase_invoice_counter, 1);
    EXPECT_EQ(ptran2(ws, 2).source, "L");
    EXPECT_EQ(ptran2(ws, 2).invoice_number, " 32700      ");
    EXPECT_EQ(ptran2(ws, 3).invoice_number, "     1      ");

    const std::vector<std::string> heading = printed_lines_with(ws, "  DATE     A/C NAME      INV.");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(columns(heading[0], 34, 4), "INV.");
    const std::vector<std::string> codes = printed_lines_with(ws, "CD  CD");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(columns(codes[0], 26, 11), "REF.    NO.");
    const std::vector<std::string> first = printed_lines_with(ws, "X1");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(columns(first[0], 10, 29), "   1 (NORTHERN ) 32700-X1    ");
    const std::vector<std::string> second = printed_lines_with(ws, "X2");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(columns(second[0], 15, 18), "(WESTERN T)     1-");
    EXPECT_EQ(columns(second[0], 40, 11), "     11.50-");   // a purchase credit note shows "-"
}

// The lock requests of one run, "LR3:1" for a lock of record 1 of file 3,
// "LF5" for a lock of the whole of file 5.
std::string lock_trace(const testing::LockTrace& trace) {
    std::string out;
    for (const LockRequest& l : trace.requests()) {
        out += (out.empty() ? "" : " ") + l.operation + std::to_string(l.file_number);
        if (l.operation == "LR" || l.operation == "UR") out += ":" + std::to_string(l.first);
    }
    return out;
}

TEST_F(LedgerEntryTest, LockRequestsMarkEveryRewriteAndTheWholeNominalUpdate) {
    // A purchase invoice with PTRAN2 and numbering on, then the end of the
    // run. Files: 2 SUPPCTRL, 3 PTRAN, 4 PTRAN2, 5 PDBSUMM, 6 PDBTRANS, 7 VAT.
    company.settings("25=Y 46=Y").start('P');
    std::optional<Console> console = start_program(ws.station);
    ASSERT_TRUE(console);
    PostingBooks books(ws.common, ws.drives);
    // The run file is made and locked before the requests are traced.
    LedgerEntryRun run(books, ws.common, run_printing(*console));
    testing::LockTrace trace(books.files());
    LedgerDaybook daybook(*console, ws.printer, books.invoice_numbering());

    LedgerEntryItem item;
    item.date_text = "15.03.87";
    item.date_number = 870315;
    item.account = 1;
    item.account_name = "NORTHERN SUPPLIES";
    item.reference = "A1";
    item.total = 115.0;
    item.vat = 15.0;
    item.lines = {{100.0, 1, books.default_analysis_account()}};
    const LedgerPosting posted = run.post(item);
    ASSERT_EQ(posted.entry.transaction, 2);
    daybook.print_entry(posted.signed_item, posted.invoice_number);
    run.end();

    // PTRAN2 record 2 is written beside the new transaction, inside the
    // locks of the account and of record 1; the invoice counter is stepped
    // under its own lock; the nominal update (one posting each for accounts
    // 2, 125 and 129, records 2 to 4) is inside a lock of the whole nominal
    // account file; the VAT record is locked from its read to its write.
    EXPECT_EQ(lock_trace(trace),
              "LR3:1 LR2:1 LR4:2 UR4:2 UR2:1 UR3:1 "
              "LR3:1 UR3:1 "
              "LF5 LR6:1 LR6:2 UR6:2 UR6:1 LR6:1 LR6:3 UR6:3 UR6:1 LR6:1 LR6:4 UR6:4 UR6:1 UF5 "
              "LR7:1 UR7:1");
}

TEST_F(LedgerEntryTest, AnEntryWhoseLinesDoNotFitStartsANewDaybookPage) {
    company.start('S');
    std::optional<Console> console = start_program(ws.station);
    ASSERT_TRUE(console);
    const struct {
        int lines_left;
        int analysis_lines;
        int page_number;   // the page the entry is printed on
    } cases[] = {{1, 2, 2}, {2, 2, 1}, {1, 1, 1}, {3, 9, 2}};
    for (const auto& c : cases) {
        LedgerDaybook daybook(*console, ws.printer, false);
        LedgerEntryItem item;
        item.date_text = "15.03.87";
        item.account = 1;
        item.account_name = "ABLE ENGINEERING LTD";
        item.reference = "FIRST";
        item.total = 1.0;
        item.lines = {{1.0, 1, 1}};
        daybook.print_entry(item, 0);   // page 1 is started
        leave_lines_free(daybook.page(), c.lines_left);
        item.reference = "NEXT";
        item.lines.assign(static_cast<std::size_t>(c.analysis_lines), AnalysisLine{1.0, 1, 1});
        ws.printer = CapturedPrinter{};
        daybook.print_entry(item, 0);
        EXPECT_EQ(daybook.page().page_number(), c.page_number) << c.lines_left << " " << c.analysis_lines;
        // The entry's first line comes after the new page's 7 headings and
        // empty line, and all its lines are on one page.
        const std::vector<std::string> lines = ws.printer.lines();
        const std::size_t first = c.page_number == 2 ? 8 : 0;
        ASSERT_EQ(lines.size(), first + static_cast<std::size_t>(c.analysis_lines)) << c.lines_left;
        EXPECT_EQ(columns(lines[first], 33, 4), "NEXT") << c.lines_left << " " << c.analysis_lines;
    }
}

TEST_F(LedgerEntryTest, WithoutTheStartMarkerNothingIsTouched) {
    company.start('S');
    ws.common.start_marker = "";
    const std::string stran_before = ws.folder.read("STRAN");
    EXPECT_EQ(ws.run("ledger_entry"), "");
    EXPECT_EQ(ws.terminal.output(), "");
    EXPECT_TRUE(ws.printer.bytes().empty());
    EXPECT_EQ(ws.folder.read("STRAN"), stran_before);
}

}  // namespace
}  // namespace daybook::testing
