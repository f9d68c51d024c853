// Receipts and payments on a balance-forward ledger, from invoices posted by
// ledger entry to the month-end: the dialogue without allocation, the type
// "3" records with their running balances, the aged balances settled
// oldest first, what is left untouched, the cash book list, summary and
// nominal postings, REMINFO and PTRAN2 on the purchase ledger; then
// validation, the enquiry, the statement and the month-end on the books it
// leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/run_time_error.h"
#include "posting/cash_book_balance_forward.h"
#include "store/company_check.h"
#include "store/entries_file.h"
#include "store/record_bytes.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// An invoice dated DDMMYY typed into ledger entry, analysed to the
// ledger's default account at VAT code 1.
std::string invoice_keys(std::string_view date, int account, std::string_view reference, std::string_view total,
                         std::string_view vat) {
    return std::string(date) + "{Enter}" + std::to_string(account) + "{Enter}{Enter}" + std::string(reference) +
           "{Enter}" + std::string(total) + "{Enter}" + std::string(vat) + "{Enter}{Enter}{Enter}{Enter}";
}

// From the printer warning to the first entry's date: bank 1.
constexpr std::string_view kToFirstDate = "{Enter}B{Enter}1{Enter}{Enter}";

std::string month_end_keys() { return "Y{Enter}{Enter}Y{Enter}{Enter}"; }

class BalanceForwardCashTest : public ::testing::Test {
protected:
    // Invoices of three ages posted by ledger entry on the balance-forward
    // ledger (so the nominal ledger has them too), on 15.03.87.
    void post_invoices(char ledger, std::string_view settings, const std::string& invoices) {
        company.settings(settings).start(ledger);
        ws.type("{Enter}" + invoices + "E{Enter}");
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
        ws.printer = CapturedPrinter();
    }
    void run_cash_book(char ledger, const std::string& entries) {
        company.start(ledger);
        ws.type(std::string(kToFirstDate) + entries + "E{Enter}" + (ledger == 'P' ? "N{Enter}" : ""));
        ASSERT_EQ(ws.run("cash_book"), "LDGMAIN") << ws.screen_dump();
        ASSERT_EQ(ws.terminal.keys_left(), 0u);
    }
    // Validation of the ledger: true when it printed that the totals balance
    // and no account's error line.
    void expect_validation_balances(char ledger) {
        company.start(ledger);
        ws.printer = CapturedPrinter();
        ws.type("Y{Enter}");
        ASSERT_EQ(ws.run("validation"), "LDGMAIN");
        EXPECT_EQ(printed_lines_with(ws, "***   TOTALS BALANCE   ***").size(), 1u) << ::testing::PrintToString(ws.printer.lines());
        EXPECT_EQ(printed_lines_with(ws, "TOTALS DON'T BALANCE").size(), 0u);
        const CompanyCheck check = check_company(ws.drives);
        EXPECT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());
    }
    // The printed lines from the summary's title on, trimmed.
    std::vector<std::string> summary_lines() const {
        const std::vector<std::string> lines = trimmed(ws.printer.lines());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("P O S T I N G   S U M M A R Y") != std::string::npos)
                return {lines.begin() + static_cast<long>(i), lines.end()};
        }
        return {};
    }
    static double aged_total(const AccountBalance& b) {
        return b.current_month + b.one_month + b.two_months + b.three_months_plus;
    }

    Workstation ws;
    Company company{ws};
};

// The aged balances moved by a receipt or payment, from three months and
// over down to the current month.
TEST(AgeCashOldestFirst, SettlesTheOldestBalanceOfTheOtherSignFirstAndLeavesTheRestOnTheCurrentMonth) {
    struct Case {
        const char* what;
        std::array<double, 4> aged;   // current, one, two, three and over
        double movement;
        std::array<double, 4> after;
    };
    const Case cases[] = {
        {"a receipt across two balances", {57.50, 0, 115.00, 46.00}, -155.00, {57.50, 0, 6.00, 0}},
        {"a receipt beyond the debt puts the customer in credit", {10.00, 20.00, 0, 0}, -50.00, {-20.00, 0, 0, 0}},
        {"a receipt passes over a credit balance", {0, 30.00, -10.00, 0}, -20.00, {0, 10.00, -10.00, 0}},
        {"a payment on the purchase ledger", {-46.00, 0, -115.00, 0}, 120.00, {-41.00, 0, 0, 0}},
        {"a refund takes back the oldest credit", {0, -25.00, 0, -40.00}, 50.00, {0, -15.00, 0, 0}},
        {"a refund with no credit adds to the current month", {0, 30.00, 0, 0}, 12.34, {12.34, 30.00, 0, 0}},
        {"to the penny", {0.10, 0.20, 0.30, 0}, -0.45, {0.10, 0.05, 0, 0}},
    };
    for (const Case& c : cases) {
        AccountBalance balance;
        for (int bucket = 0; bucket < 4; ++bucket) balance.aged_amount(bucket) = c.aged[static_cast<std::size_t>(bucket)];
        age_cash_oldest_first(balance, c.movement);
        for (int bucket = 0; bucket < 4; ++bucket)
            EXPECT_EQ(balance.aged_amount(bucket), c.after[static_cast<std::size_t>(bucket)]) << c.what << ", bucket " << bucket;
    }
}

// A customer owing invoices of December, January and March pays 150.00
// with 5.00 discount: the two records, the oldest debt settled first.
class BalanceForwardReceipt : public BalanceForwardCashTest {
protected:
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD").credit_limit(500);
        company.customer(2, "BAKER & SONS");
        post_invoices('S', "2=B",
                      invoice_keys("101286", 1, "INV1", "46.00", "6.00") +
                          invoice_keys("100187", 1, "INV2", "115.00", "15.00") +
                          invoice_keys("020387", 1, "INV3", "57.50", "7.50") +
                          invoice_keys("020387", 2, "INV4", "23.00", "3.00"));
        before = account_balance(ws, 'S', 1);
        ASSERT_EQ(before.three_months_plus, 46.00);
        ASSERT_EQ(before.two_months, 115.00);
        ASSERT_EQ(before.current_month, 57.50);
        ASSERT_EQ(transaction(ws, 'S', 4).paid_or_balance, 218.50);   // INV3, the account's last item
        run_cash_book('S', "{Enter}CHQ1{Enter}1{Enter}150.00{Enter}5.00{Enter}");
    }
    AccountBalance before;
};

TEST_F(BalanceForwardReceipt, TheCashAndTheDiscountAreTwoCashRecordsWithTheRunningBalanceAfterEach) {
    const LedgerTransaction cash = transaction(ws, 'S', 6), discount = transaction(ws, 'S', 7);
    EXPECT_EQ(cash.date, 870315.0f);
    EXPECT_EQ(cash.type, kCashType);
    EXPECT_EQ(cash.reference, "CHQ1  ");
    EXPECT_EQ(cash.amount, -150.00);   // money received credits the customer
    EXPECT_EQ(cash.paid_or_balance, 68.50);
    EXPECT_EQ(cash.status, ' ');
    EXPECT_EQ(cash.previous, 4);
    EXPECT_EQ(cash.next, 7);
    EXPECT_EQ(discount.type, kCashType);
    EXPECT_EQ(discount.reference, "CHQ1  ");
    EXPECT_EQ(discount.amount, -5.00);
    EXPECT_EQ(discount.paid_or_balance, 63.50);
    EXPECT_EQ(discount.previous, 6);
    EXPECT_EQ(discount.next, 0);
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 7);

    const AccountBalance after = account_balance(ws, 'S', 1);
    EXPECT_EQ(after.last_transaction, 7);
    EXPECT_EQ(after.first_transaction, before.first_transaction);
    // 155.00 off the oldest first: December's 46.00, then 109.00 of January's 115.00.
    EXPECT_EQ(after.three_months_plus, 0.00);
    EXPECT_EQ(after.two_months, 6.00);
    EXPECT_EQ(after.one_month, 0.00);
    EXPECT_EQ(after.current_month, 57.50);
    EXPECT_EQ(aged_total(after), discount.paid_or_balance);
    // Untouched: the balance brought forward, turnover, unallocated cash,
    // the open-item balance field and the credit limit.
    EXPECT_EQ(after.balance_brought_forward, before.balance_brought_forward);
    EXPECT_EQ(after.turnover_ytd, before.turnover_ytd);
    EXPECT_EQ(after.turnover_this_month, before.turnover_this_month);
    EXPECT_EQ(after.unallocated_cash, 0.00);
    EXPECT_EQ(after.unallocated_brought_forward, 0.00);
    EXPECT_EQ(after.account_balance, before.account_balance);
    EXPECT_EQ(after.credit_limit, 500.00);
    EXPECT_EQ(after.last_transaction_date, 870315.0f);
    EXPECT_EQ(account_balance(ws, 'S', 2).current_month, 23.00);   // the other customer as he was
}

// The receipt in the ledger's entries file: its amount, discount and bank,
// the first of its own records, and nothing allocated.
TEST_F(BalanceForwardReceipt, IsInTheEntriesFileWithItsCashRecordAndNoAllocation) {
    const EntriesLog log = entries_log(ws, 'S');
    ASSERT_EQ(log.entries().size(), 5u);   // the four invoices, then the receipt
    const LoggedEntry& r = log.entries().back();
    EXPECT_EQ(r.head.kind, EntryKind::kReceipt);
    EXPECT_EQ(r.head.program, EntryProgram::kCashBook);
    EXPECT_EQ(r.head.account, 1);
    EXPECT_EQ(trim_right(r.head.reference), "CHQ1");
    EXPECT_DOUBLE_EQ(r.head.gross, 150.0);
    EXPECT_DOUBLE_EQ(r.head.discount, 5.0);
    EXPECT_EQ(r.head.bank_or_cash, 26);
    EXPECT_EQ(r.head.transaction, 6) << "the cash record";
    EXPECT_TRUE(r.allocations.empty());
}

TEST_F(BalanceForwardReceipt, TheListTheSummaryAndTheNominalPostingsAreAnOpenItemReceipts) {
    const std::vector<std::string> listed = trimmed(printed_lines_with(ws, "CHQ1"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], at({{1, "15.03.87"}, {10, "CHQ1"}, {17, "   1"}, {22, "ABLE ENGINEERING LTD"},
                             {53, "    150.00 "}, {68, "      5.00"}}));
    const std::vector<std::string> summary = summary_lines();
    const std::string bank = trim_right(nominal_account(ws, "SDBSUMM", 26).name);
    const std::vector<std::string> expected = {
        at({{6, "  26"}, {12, bank}, {51, "    150.00"}}),
        at({{6, "  15"}, {12, "DISCOUNT"}, {51, "      5.00"}}),
        at({{6, "  24"}, {12, "DEBTORS CONTROL"}, {66, "    155.00"}}),
        at({{51, "----------     ----------"}}),
        at({{51, "    155.00"}, {66, "    155.00"}}),
    };
    ASSERT_GE(summary.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(summary.begin() + 5, summary.begin() + 10), expected);
    // Bank and discount allowed debited, the debtors control credited:
    // after ledger entry's 241.50 of invoices, the control holds what is owed.
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 26).current_balance, 150.00);
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 15).current_balance, 5.00);
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 24).current_balance, 241.50 - 155.00);
    const NominalAccount control = nominal_account(ws, "SDBSUMM", 24);
    const NominalPosting posting = nominal_posting(ws, "SDBTRANS", control.last_transaction);
    EXPECT_EQ(trim_right(posting.reference), "CASH");
    EXPECT_EQ(posting.amount, -155.00);
}

TEST_F(BalanceForwardReceipt, ValidationBalancesTheEnquiryAndStatementShowCashAndTheMonthEndCarriesTheBalanceForward) {
    expect_validation_balances('S');

    company.start('S');
    ws.type("1{Enter}");
    EXPECT_THROW(ws.run("account_enquiry"), InputEnded);
    EXPECT_EQ(ws.screen.text(7, 1, 37), "Current balance :     63.50  Cr Lim :");
    EXPECT_EQ(ws.screen.text(14, 1, 36), "15.03.87  CASH      CHQ1            ");
    EXPECT_EQ(ws.screen.text(14, 38, 13), "    150.00 Cr");
    EXPECT_EQ(ws.screen.text(14, 67, 13), "     68.50   ");
    EXPECT_EQ(ws.screen.text(15, 11, 16), "CASH      CHQ1  ");
    EXPECT_EQ(ws.screen.text(15, 38, 13), "      5.00 Cr");
    EXPECT_EQ(ws.screen.text(15, 67, 13), "     63.50   ");

    // The statement: each record a "Cash" line with the balance after it,
    // and the totals the amounts and what the account owes.
    company.start('S');
    ws.printer = CapturedPrinter();
    ws.type("{Enter}N{Enter}1{Enter}1{Enter}1{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(ws.run("statements"), "LDGMAIN");
    const std::vector<std::string> statement = trimmed(printed_lines_with(ws, "CHQ1"));
    const std::vector<std::string> cash_lines = {
        at({{1, "15.03.87"}, {11, "Cash"}, {20, "CHQ1"}, {33, "    150.00-"}, {57, "     68.50"}}),
        at({{1, "15.03.87"}, {11, "Cash"}, {20, "CHQ1"}, {33, "      5.00-"}, {57, "     63.50"}}),
    };
    EXPECT_EQ(statement, cash_lines);
    const std::vector<std::string> printed = trimmed(ws.printer.lines());
    EXPECT_EQ(std::count(printed.begin(), printed.end(), at({{33, "     63.50 "}, {57, "     63.50"}})), 1)
        << "the totals line";

    company.start('S');
    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 1);   // every item dropped, the cash with them
    const AccountBalance after = account_balance(ws, 'S', 1);
    EXPECT_EQ(after.first_transaction, 0);
    EXPECT_EQ(after.last_transaction, 0);
    EXPECT_EQ(after.balance_brought_forward, 63.50);
    EXPECT_EQ(after.one_month, 57.50);
    EXPECT_EQ(after.three_months_plus, 6.00);
    expect_validation_balances('S');
}

// A supplier owed for January and March is paid 120.00 taking 3.00
// discount: both records debit the supplier, January's debt goes first, and
// the payment is recorded for its remittance advice as paid on account.
TEST_F(BalanceForwardCashTest, APaymentOnThePurchaseLedgerIsADebitOfTheSupplierAndAdvisedAsPaidOnAccount) {
    company.supplier(1, "NORTHERN SUPPLIES");
    post_invoices('P', "2=B 46=Y",
                  invoice_keys("100187", 1, "NS1", "115.00", "15.00") +
                      invoice_keys("020387", 1, "NS2", "46.00", "6.00"));
    // A number an earlier month left in PTRAN2 beside the record the
    // payment takes.
    Ptran2Record stale = ptran2(ws, 4);
    stale.set_ledger_invoice(77);
    write_raw_record(ws, "PTRAN2", 4, stale.encode());
    const Ptran2Record invoice_number = ptran2(ws, 3);
    ASSERT_EQ(invoice_number.source, "L");

    run_cash_book('P', "{Enter}000101{Enter}1{Enter}120.00{Enter}3.00{Enter}");
    const LedgerTransaction payment = transaction(ws, 'P', 4), discount = transaction(ws, 'P', 5);
    EXPECT_EQ(payment.type, kCashType);
    EXPECT_EQ(payment.reference, "000101");
    EXPECT_EQ(payment.amount, 120.00);   // money paid debits the supplier
    EXPECT_EQ(payment.paid_or_balance, -41.00);
    EXPECT_EQ(discount.type, kCashType);
    EXPECT_EQ(discount.amount, 3.00);
    EXPECT_EQ(discount.paid_or_balance, -38.00);
    EXPECT_EQ(ledger_header(ws, 'P').last_record_used, 5);
    for (long record : {4L, 5L}) {
        const Ptran2Record beside = ptran2(ws, record);
        EXPECT_EQ(beside.source, " ") << record;
        EXPECT_EQ(beside.invoice_number, std::string(12, ' ')) << record;
    }
    EXPECT_EQ(ptran2(ws, 3).encode(), invoice_number.encode());   // NS2's own number kept

    const AccountBalance after = account_balance(ws, 'P', 1);
    EXPECT_EQ(after.two_months, 0.00);        // January's 115.00 first
    EXPECT_EQ(after.current_month, -38.00);   // then 8.00 of March's 46.00
    EXPECT_EQ(aged_total(after), discount.paid_or_balance);

    // Bank and discount received credited, the creditors control debited.
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 126).current_balance, -120.00);
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 1).current_balance, -3.00);
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 129).current_balance, -161.00 + 123.00);
    expect_validation_balances('P');

    // REMINFO: the payment's "H" record with its discount, and the cash and
    // discount together as paid on account.
    FileAccess files(ws.drives);
    files.open(1, "REMINFO", kTransactionRecordLength);
    EXPECT_EQ(RemittanceHeader::decode(files.read(1, 1)).last_record_written, 3);
    const RemittanceRecord h = RemittanceRecord::decode(files.read(1, 2)), u = RemittanceRecord::decode(files.read(1, 3));
    files.close_all();
    EXPECT_EQ(h.record_kind, kRemittancePayment);
    EXPECT_EQ(h.number, 1);
    EXPECT_EQ(h.amount, -3.00);
    EXPECT_EQ(h.reference, "000101");
    EXPECT_EQ(u.record_kind, kRemittanceUnallocated);
    EXPECT_EQ(u.amount, -123.00);
    company.start('P');
    ws.printer = CapturedPrinter();
    ws.type("{Enter}");
    ASSERT_EQ(ws.run("LDG46LU"), "LDGMAIN");
    const std::vector<std::string> advice = trimmed(ws.printer.lines());
    for (const std::string& line : {at({{36, "LESS DISCOUNT TAKEN"}, {60, "      3.00"}}),
                                    at({{36, "PAID ON ACCOUNT"}, {60, "    123.00"}}),
                                    at({{36, "TOTAL OF THIS PAYMENT"}, {60, "    120.00"}})}) {
        EXPECT_EQ(std::count(advice.begin(), advice.end(), line), 1) << line;
    }

    company.start('P');
    ws.type(month_end_keys());
    ASSERT_EQ(ws.run("month_end"), "LDGMAIN");
    EXPECT_EQ(account_balance(ws, 'P', 1).balance_brought_forward, -38.00);
    EXPECT_EQ(account_balance(ws, 'P', 1).one_month, -38.00);
    expect_validation_balances('P');
}

// The dialogue ends at the discount: no "Skip ? ", no allocation list, and
// the entry is on the ledger before the next date is asked.
TEST_F(BalanceForwardCashTest, AnAccountWithNoItemsStartsFromItsBalanceBroughtForward) {
    company.customer(3, "CROWN STORES");
    AccountBalance brought = account_balance(ws, 'S', 3);
    brought.balance_brought_forward = 80.00;
    brought.one_month = 50.00;
    brought.three_months_plus = 30.00;
    company.account('S', 3).balance(brought);
    company.settings("2=B").start('S');
    ws.type(std::string(kToFirstDate) + "{Enter}C3{Enter}3{Enter}60.00{Enter}{Enter}");
    EXPECT_THROW(ws.run("cash_book"), InputEnded);
    EXPECT_EQ(ws.screen.text(6, 1, 80), "Amount" + std::string(34, ' ') + "Discount" + std::string(32, ' '));
    for (int row = 7; row <= 22; ++row) EXPECT_EQ(trim_right(ws.screen.text(row, 1, 80)), "") << "row " << row;
    EXPECT_EQ(ws.screen.cursor_row(), 4);
    EXPECT_EQ(ws.screen.cursor_column(), 13);
    EXPECT_EQ(ws.screen.bells(), 0);

    const LedgerTransaction cash = transaction(ws, 'S', 2);
    EXPECT_EQ(cash.amount, -60.00);
    EXPECT_EQ(cash.paid_or_balance, 20.00);
    EXPECT_EQ(cash.previous, 0);
    const AccountBalance after = account_balance(ws, 'S', 3);
    EXPECT_EQ(after.first_transaction, 2);
    EXPECT_EQ(after.last_transaction, 2);
    EXPECT_EQ(after.three_months_plus, 0.00);
    EXPECT_EQ(after.one_month, 20.00);
    EXPECT_EQ(after.balance_brought_forward, 80.00);
}

}  // namespace
}  // namespace daybook::testing
