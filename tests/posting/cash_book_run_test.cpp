// Cash book runs on both ledgers, read back from the records written and
// the printed list and summary: receipts allocated with "*" and by line,
// cash left unallocated, a supplier payment with discount and its REMINFO
// records, nominal entries, ageing by each item's own date, and the end of
// run postings.
#include <gtest/gtest.h>

#include "core/money.h"
#include "platform/run_time_error.h"
#include "store/record_bytes.h"
#include "tests/posting/cash_book_fixture.h"

namespace daybook::testing {
namespace {

// Trimmed so that the name can be placed in an expected line as it is printed. The expected
// summaries take the bank's name from the nominal file this way instead of spelling it out.
std::string nominal_name(const Workstation& ws, const std::string& file, int account) {
    return trim_right(nominal_account(ws, file, account).name);
}

// GoogleTest builds a fresh fixture for each test, so no test sees another's ledgers. Within one
// test the files stay on the workstation from run to run, and the tests with two runs depend on
// that.
class CashBookRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first list holds the customers, used with ledger 'S', and the second the suppliers,
        // used with 'P'.
        make_company(ws, {{1, "ABLE ENGINEERING LTD"}, {2, "BAKER & SONS"}},
                     {{1, "NORTHERN SUPPLIES"}, {2, "WESTERN TIMBER"}});
    }
    Workstation ws;
};

// "*" hands out the cash in list order: 60.00 of the 100.00 settles INV1, CN1 is passed over, and
// the remaining 40.00 goes to INV2, leaving 10.00 of it owing.
TEST_F(CashBookRunTest, AReceiptSettlesOneItemPartPaysAnotherAndPassesOverACreditNote) {
    // The record numbers come back in the order the items are given, so r[0] is INV1, r[1] CN1 and
    // r[2] INV2.
    const std::vector<long> r = add_items(ws, 'S', {{1, "15.03.87", kInvoiceType, "INV1", 60.00},
                                                    {1, "01.03.87", kCreditNoteType, "CN1", -20.00},
                                                    {1, "10.01.87", kInvoiceType, "INV2", 50.00}});
    start_ledger(ws, 'S');
    // The keys answer the questions in turn: date (Enter takes the run date), reference, account,
    // amount, discount, "Skip ? ", then the allocation. The first "E" leaves the allocation and
    // the second ends the run. A question added or dropped shifts every later answer.
    ws.type(std::string(kStartOnFirstBank) + "{Enter}CHQ1{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}E{Enter}");
    // run() gives the name of the program chained to. The end of run postings and the printed
    // summary are read below, so the test stops here if the run did not finish.
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");

    EXPECT_EQ(transaction(ws, "STRAN", r[0]).paid_or_balance, 60.00);
    EXPECT_EQ(transaction(ws, "STRAN", r[1]).paid_or_balance, 0.00);
    EXPECT_EQ(transaction(ws, "STRAN", r[2]).paid_or_balance, 40.00);
    const AccountBalance b = balance(ws, "CUSTCTRL", 1);
    EXPECT_EQ(b.current_month, -20.00);   // 60 - 20 - 60 paid
    EXPECT_EQ(b.two_months, 10.00);       // 50 - 40 paid, aged by the item's own date
    EXPECT_EQ(b.account_balance, -10.00);
    EXPECT_EQ(b.unallocated_cash, 0.00);
    expect_account_agrees(ws, 'S', 1);

    // The list line and the summary.
    const std::vector<std::string> listed = trimmed(printed_lines_with(ws, "CHQ1"));
    ASSERT_EQ(listed.size(), 1u);
    // The amount takes eleven columns, the last kept for a trailing minus, which is blank on an
    // ordinary receipt.
    EXPECT_EQ(listed[0], at({{1, "15.03.87"}, {10, "CHQ1"}, {17, "   1"}, {22, "ABLE ENGINEERING LTD"},
                             {53, "    100.00 "}, {68, "      0.00"}}));
    const std::string bank = nominal_name(ws, "SDBSUMM", 26);
    // The whole block is compared, blank lines included. A discount of 0.00 is still printed, in
    // the credit column, although it makes no nominal posting.
    const std::vector<std::string> expected = {
        at({{26, "P O S T I N G   S U M M A R Y"}}),
        at({{26, std::string(29, '=')}}),
        "",
        "      A/C     DESCRIPTION" + std::string(30, ' ') + "DEBIT         CREDIT",
        "",
        at({{6, "  26"}, {12, bank}, {51, "    100.00"}}),
        at({{6, "  15"}, {12, "DISCOUNT"}, {66, "      0.00"}}),
        at({{6, "  24"}, {12, "DEBTORS CONTROL"}, {66, "    100.00"}}),
        at({{51, "----------     ----------"}}),
        at({{51, "    100.00"}, {66, "    100.00"}}),
        at({{51, "==========     =========="}}),
        "",
        at({{27, "***** NOMINAL UPDATED *****"}}),
    };
    EXPECT_EQ(summary_block(ws), expected);

    // One "CASH" posting each to the bank and the control account, dated by
    // the entry, each the first of its account's chain.
    for (const auto& [account, amount] : {std::pair{26, 100.00}, std::pair{24, -100.00}}) {
        const NominalAccount n = nominal_account(ws, "SDBSUMM", account);
        // 0 means that the account has no postings, so there would be no record to read below.
        ASSERT_NE(n.first_transaction, 0) << account;
        EXPECT_EQ(n.first_transaction, n.last_transaction);
        const NominalPosting p = nominal_posting(ws, "SDBTRANS", n.first_transaction);
        EXPECT_EQ(trim_right(p.reference), "CASH");
        EXPECT_EQ(p.amount, amount);
        // Dates are held as yymmdd numbers. Six digits stay well inside the range where a float
        // holds whole numbers exactly, so comparing for equality is sound.
        EXPECT_EQ(p.date, 870315.0f);
        EXPECT_EQ(n.current_balance, amount);
    }
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 3);   // no discount posting
    EXPECT_EQ(ledger_control(ws, "STRAN").last_record_used, 4);       // cash makes no transaction
}

// The run is made twice with the same receipt. The first time the keys stop short of the answer,
// which leaves the question on the screen to be read; the second time "Y" is given and the run
// goes to its end.
TEST_F(CashBookRunTest, CashLeftOverBecomesUnallocatedAfterTheQuestion) {
    add_items(ws, 'S', {{2, "15.03.87", kInvoiceType, "INV9", 30.00}});
    start_ledger(ws, 'S');
    ws.type(std::string(kStartOnFirstBank) + "{Enter}CHQ2{Enter}2{Enter}50.00{Enter}{Enter}{Enter}*{Enter}E{Enter}");
    // InputEnded is thrown when the program asks for a key and none is left, so the screen stays
    // as it was at that question.
    EXPECT_THROW(ws.run("cash_book"), InputEnded);
    EXPECT_EQ(ws.screen.text(9, 22, 51), "REMAINING CASH WILL BECOME UNALLOCATED - OK (Y/N) ?");
    EXPECT_EQ(ws.screen.text(8, 1, 22), "Remaining        20.00");

    start_ledger(ws, 'S');
    ws.type(std::string(kStartOnFirstBank) +
            "{Enter}CHQ2{Enter}2{Enter}50.00{Enter}{Enter}{Enter}*{Enter}E{Enter}Y{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    // The stopped run must have left nothing on the account: 30.00 owed less one receipt of 50.00
    // gives -20.00, and a second 50.00 would show here.
    const AccountBalance b = balance(ws, "CUSTCTRL", 2);
    EXPECT_EQ(b.unallocated_cash, -20.00);   // a credit on the account
    EXPECT_EQ(b.account_balance, -20.00);
    // Unallocated cash counts in the account balance but in no aged balance, so the month holds
    // just the settled invoice, 30.00 - 30.00.
    EXPECT_EQ(b.current_month, 0.00);
    expect_account_agrees(ws, 'S', 2);
}

// The discount counts as money to allocate: 95.00 paid and 5.00 discount make the 100.00 that
// covers 60.00 and 40.00.
TEST_F(CashBookRunTest, ASupplierPaymentWithDiscountSettlesTwoInvoicesAndIsRecordedForTheAdvice) {
    // Signs are reversed on the purchase ledger: an invoice is negative, and so is what has been
    // paid of it.
    const std::vector<long> r = add_items(ws, 'P', {{1, "02.03.87", kInvoiceType, "NS100", -60.00},
                                                    {1, "05.02.87", kInvoiceType, "NS101", -40.00}});
    start_ledger(ws, 'P');
    // After the "E" that ends the run, a payment run has one more question, about remittances,
    // which "N" answers.
    ws.type(std::string(kStartOnFirstBank) +
            "{Enter}000101{Enter}1{Enter}95.00{Enter}5.00{Enter}{Enter}*{Enter}E{Enter}E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");

    EXPECT_EQ(transaction(ws, "PTRAN", r[0]).paid_or_balance, -60.00);
    EXPECT_EQ(transaction(ws, "PTRAN", r[1]).paid_or_balance, -40.00);
    const AccountBalance b = balance(ws, "SUPPCTRL", 1);
    EXPECT_EQ(b.current_month, 0.00);
    EXPECT_EQ(b.one_month, 0.00);
    EXPECT_EQ(b.account_balance, 0.00);   // paid: towards 0, not away from it
    EXPECT_EQ(b.unallocated_cash, 0.00);
    expect_account_agrees(ws, 'P', 1);

    const RemittanceHeader header = remittance_header(ws);
    // The run wrote records 2 to 4: one "H" for the payment, then a "D" for each invoice settled.
    EXPECT_EQ(header.last_record_written, 4);
    EXPECT_EQ(header.run_date, "15.03.87");
    const RemittanceRecord h = remittance_record(ws, 2), d1 = remittance_record(ws, 3), d2 = remittance_record(ws, 4);
    EXPECT_EQ(h.record_kind, 'H');
    EXPECT_EQ(h.number, 1);
    // The "H" amount is the discount with the purchase ledger's sign, not the 95.00 paid.
    EXPECT_EQ(h.amount, -5.00);
    EXPECT_EQ(h.reference, "000101");
    EXPECT_EQ(d1.record_kind, 'D');
    // A "D" record points to its invoice by the PTRAN record number.
    EXPECT_EQ(d1.number, r[0]);
    EXPECT_EQ(d1.amount, -60.00);
    EXPECT_EQ(d2.number, r[1]);
    EXPECT_EQ(d2.amount, -40.00);
    EXPECT_EQ(remittance_record(ws, 5).record_kind, ' ');   // no "U": nothing left over

    // Bank and discount received credited, creditors control debited.
    const std::string bank = nominal_name(ws, "PDBSUMM", 126);
    const std::vector<std::string> summary = summary_block(ws);
    // Rows are picked by index below, the highest being 9, so the block must have at least ten.
    ASSERT_GE(summary.size(), 10u);
    EXPECT_EQ(summary[5], at({{6, " 126"}, {12, bank}, {66, "     95.00"}}));
    EXPECT_EQ(summary[6], at({{6, "   1"}, {12, "DISCOUNT"}, {66, "      5.00"}}));
    EXPECT_EQ(summary[7], at({{6, " 129"}, {12, "CREDITORS CONTROL"}, {51, "    100.00"}}));
    EXPECT_EQ(summary[9], at({{51, "    100.00"}, {66, "    100.00"}}));
    // Debits are positive and credits negative in the nominal ledger, so the three balances must
    // come to nothing: -95.00 - 5.00 + 100.00.
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 126).current_balance, -95.00);
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 1).current_balance, -5.00);
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 129).current_balance, 100.00);
    // The payment is listed as paid, with its discount.
    const std::vector<std::string> listed = trimmed(printed_lines_with(ws, "000101"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(columns(listed[0], 53, 11), "     95.00 ");
    EXPECT_EQ(columns(listed[0], 68, 10), "      5.00");
}

// "3=I" sets configuration character 3, which makes the system integrated. The program then asks
// after the reference whether the entry is for the ledger or the nominal, and "N" chooses the
// nominal.
TEST_F(CashBookRunTest, NominalEntriesInAnIntegratedSystemArePostedAtOnceWithTheSignOfTheCash) {
    // Receipts: sundry income credited, the bank debited.
    start_ledger(ws, 'S', "3=I");
    ws.type(std::string(kStartOnFirstBank) + "{Enter}SUND{Enter}N{Enter}10{Enter}30.00{Enter}");
    // The keys run out before the run is ended, so whatever is found in the files now was written
    // at the entry itself.
    EXPECT_THROW(ws.run("cash_book"), InputEnded);
    const NominalAccount sundry = nominal_account(ws, "SDBSUMM", 10);
    ASSERT_NE(sundry.first_transaction, 0);   // posted before the run ends
    EXPECT_EQ(nominal_posting(ws, "SDBTRANS", sundry.first_transaction).amount, -30.00);
    EXPECT_EQ(sundry.current_balance, -30.00);

    // Payments: the expense debited, the bank credited, and the summary balances.
    start_ledger(ws, 'P', "3=I");
    // The payment run uses the PDB nominal files, so the unfinished receipt run above does not
    // disturb its figures.
    ws.type(std::string(kStartOnFirstBank) + "{Enter}RATES{Enter}N{Enter}40{Enter}30.00{Enter}E{Enter}N{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 40).current_balance, 30.00);
    EXPECT_EQ(nominal_account(ws, "PDBSUMM", 126).current_balance, -30.00);
    const std::vector<std::string> summary = summary_block(ws);
    ASSERT_GE(summary.size(), 10u);
    // No supplier was paid, so "OTHER NOMINAL" stands in row 7, where the control account is
    // printed when there are ledger entries.
    EXPECT_EQ(summary[7], at({{12, "OTHER NOMINAL"}, {51, "     30.00"}}));
    EXPECT_EQ(summary[9], at({{51, "     30.00"}, {66, "     30.00"}}));
}

TEST_F(CashBookRunTest, AllocationsComeOffTheAgedBalanceOfEachItemsOwnAgeInMonthsOrWeeks) {
    // By months from March 1987 the items are 0, 1, 2 and 4 months old, one for each aged balance.
    // The amounts double, so a wrong sum shows which item went astray, and together they make the
    // 150.00 received.
    const std::vector<OpenItem> items = {{1, "14.03.87", kInvoiceType, "A", 10.00},
                                         {1, "20.02.87", kInvoiceType, "B", 20.00},
                                         {1, "02.01.87", kInvoiceType, "C", 40.00},
                                         {1, "30.11.86", kInvoiceType, "D", 80.00}};
    add_items(ws, 'S', items);
    // The receipt is dated well after every item: ageing goes by the items.
    const std::string keys = std::string(kStartOnFirstBank) +
                             "150387{Enter}R{Enter}1{Enter}150.00{Enter}{Enter}{Enter}*{Enter}E{Enter}E{Enter}";
    start_ledger(ws, 'S');
    ws.type(keys);
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    AccountBalance b = balance(ws, "CUSTCTRL", 1);
    // Items are added and allocations taken off by the same monthly ageing here, so each aged
    // balance returns to 0.00.
    EXPECT_EQ(b.current_month, 0.00);
    EXPECT_EQ(b.one_month, 0.00);
    EXPECT_EQ(b.two_months, 0.00);
    EXPECT_EQ(b.three_months_plus, 0.00);
    expect_account_agrees(ws, 'S', 1);

    // In weeks (run date Sunday 15.03.87): 14.03 is 1 week, 20.02 3 weeks
    // and the older items more, so the buckets are 1, 3, 3, 3 and the items
    // added by months (0, 1, 2, 3) no longer cancel bucket by bucket.
    Workstation weeks;
    make_company(weeks, {{1, "ABLE ENGINEERING LTD"}}, {});
    add_items(weeks, 'S', items);
    // Configuration character 22 set to "W" turns the ageing to weeks. The items and keys are the
    // same as before, so any difference comes from the ageing.
    start_ledger(weeks, 'S', "22=W");
    weeks.type(keys);
    ASSERT_EQ(weeks.run("cash_book"), "LDGMAIN");
    b = balance(weeks, "CUSTCTRL", 1);
    EXPECT_EQ(b.current_month, 10.00);
    EXPECT_EQ(b.one_month, 20.00 - 10.00);
    EXPECT_EQ(b.two_months, 40.00);
    // All but A come off here, which leaves -60.00. The four still add up to nothing, 10.00 +
    // 10.00 + 40.00 - 60.00, as the account is fully paid.
    EXPECT_EQ(b.three_months_plus, 80.00 - 20.00 - 40.00 - 80.00);
}

TEST_F(CashBookRunTest, ARunEndedAtOnceChainsBackWithoutPrintingOrPosting) {
    start_ledger(ws, 'P');
    // Taken after start_ledger, so that only what the run itself does to the files can make a
    // difference.
    const std::string pdbtrans = ws.folder.read("PDBTRANS"), reminfo = ws.folder.read("REMINFO");
    ws.type(std::string(kStartOnFirstBank) + "E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");   // no remittance question
    EXPECT_EQ(ws.folder.read("PDBTRANS"), pdbtrans);
    EXPECT_EQ(ws.folder.read("REMINFO"), reminfo);
    EXPECT_TRUE(ws.printer.bytes().empty());
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

// The nominal entry is written at once and takes record 2. The bank, discount and control postings
// follow at the end as 3, 4 and 5, under the date of the last entry, 14.03.87, while the first
// keeps its own 12.03.87.
TEST_F(CashBookRunTest, EndOfRunPostingsFollowTheNominalEntriesInOrderDatedByTheLastEntryAndLinkBothWays) {
    add_items(ws, 'S', {{1, "01.03.87", kInvoiceType, "INV1", 100.00}});
    start_ledger(ws, 'S', "3=I");
    // In an integrated system the empty Enter after CHQ1 answers the ledger or nominal question
    // with the ledger.
    ws.type(std::string(kStartOnFirstBank) + "120387{Enter}SUND{Enter}N{Enter}10{Enter}30.00{Enter}" +
            "140387{Enter}CHQ1{Enter}{Enter}1{Enter}95.00{Enter}5.00{Enter}{Enter}*{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    // The bank has one posting for the whole run, 30.00 + 95.00 = 125.00, and the four amounts
    // come to nothing: -30.00 + 125.00 + 5.00 - 100.00.
    const struct {
        long record;
        int account;
        double amount;
        float date;
    } expected[] = {{2, 10, -30.00, 870312}, {3, 26, 125.00, 870314}, {4, 15, 5.00, 870314}, {5, 24, -100.00, 870314}};
    for (const auto& e : expected) {
        const NominalPosting p = nominal_posting(ws, "SDBTRANS", e.record);
        EXPECT_EQ(p.amount, e.amount) << e.record;
        EXPECT_EQ(p.date, e.date) << e.record;
        EXPECT_EQ(nominal_account(ws, "SDBSUMM", e.account).last_transaction, e.record) << e.record;
    }
    const std::vector<std::string> summary = summary_block(ws);
    // Both the control account and "OTHER NOMINAL" are printed, which moves the totals down to row
    // 10.
    ASSERT_GE(summary.size(), 11u);
    EXPECT_EQ(summary[5], at({{6, "  26"}, {12, nominal_name(ws, "SDBSUMM", 26)}, {51, "    125.00"}}));
    EXPECT_EQ(summary[6], at({{6, "  15"}, {12, "DISCOUNT"}, {51, "      5.00"}}));
    EXPECT_EQ(summary[7], at({{6, "  24"}, {12, "DEBTORS CONTROL"}, {66, "    100.00"}}));
    EXPECT_EQ(summary[8], at({{12, "OTHER NOMINAL"}, {66, "     30.00"}}));
    EXPECT_EQ(summary[10], at({{51, "    130.00"}, {66, "    130.00"}}));
    expect_account_agrees(ws, 'S', 1);

    // A second run posts to the bank again, linked after the first.
    add_items(ws, 'S', {{1, "15.03.87", kInvoiceType, "INV2", 40.00}});
    start_ledger(ws, 'S');
    ws.type(std::string(kStartOnFirstBank) + "{Enter}CHQ2{Enter}1{Enter}40.00{Enter}{Enter}{Enter}*{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    const NominalAccount bank = nominal_account(ws, "SDBSUMM", 26);
    // The first link stays on the first run's posting; only the last one moves on. The balance
    // carries forward too, 125.00 + 40.00 = 165.00.
    EXPECT_EQ(bank.first_transaction, 3);
    EXPECT_EQ(bank.last_transaction, 6);
    EXPECT_EQ(nominal_posting(ws, "SDBTRANS", 3).next, 6);
    EXPECT_EQ(nominal_posting(ws, "SDBTRANS", 6).previous, 3);
    EXPECT_EQ(nominal_posting(ws, "SDBTRANS", 6).balance_after, 165.00);
    EXPECT_EQ(bank.current_balance, 165.00);
}

// The bell rings once for account 14 and the program is waiting at row 5, column 13 when the keys
// run out, without having gone on to an amount.
TEST_F(CashBookRunTest, AnUnusedNominalAccountIsRefused) {
    start_ledger(ws, 'S', "3=I");
    ws.type(std::string(kStartOnFirstBank) + "{Enter}SUND{Enter}N{Enter}14{Enter}");
    EXPECT_THROW(ws.run("cash_book"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.cursor_row(), 5);
    EXPECT_EQ(ws.screen.cursor_column(), 13);
}

}  // namespace
}  // namespace daybook::testing

namespace daybook::testing {
namespace {

// 11.50 typed on an 11.50 credit note would make the credit 23.00: the bell
// and the amount asked again; -11.50 uses it, and the cash goes further.
TEST_F(CashBookRunTest, ACreditNoteIsUsedByANegativeAmountAndNeverEnlargedByAPositiveOne) {
    const std::vector<long> r = add_items(ws, 'S', {{1, "01.03.87", kInvoiceType, "INV1", 111.50},
                                                    {1, "05.03.87", kCreditNoteType, "CN1", -11.50}});
    start_ledger(ws, 'S');
    ws.type(std::string(kStartOnFirstBank) + "{Enter}CHQ1{Enter}1{Enter}100.00{Enter}{Enter}{Enter}2{Enter}11.50{Enter}");
    EXPECT_THROW(ws.run("cash_book"), InputEnded);
    EXPECT_EQ(ws.screen.bells(), 1);
    EXPECT_EQ(ws.screen.cursor_row(), 16);
    EXPECT_EQ(ws.screen.cursor_column(), 70);
    // The refused amount has taken nothing from the cash.
    EXPECT_EQ(ws.screen.text(8, 1, 22), "Remaining       100.00");
    EXPECT_EQ(transaction(ws, "STRAN", r[1]).paid_or_balance, 0.00);

    start_ledger(ws, 'S');
    ws.type(std::string(kStartOnFirstBank) +
            "{Enter}CHQ1{Enter}1{Enter}100.00{Enter}{Enter}{Enter}2{Enter}11.50{Enter}-11.50{Enter}"
            "1{Enter}{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(transaction(ws, "STRAN", r[1]).paid_or_balance, -11.50);   // the credit used up
    EXPECT_EQ(transaction(ws, "STRAN", r[0]).paid_or_balance, 111.50);   // the invoice settled by cash and credit
    const AccountBalance b = balance(ws, "CUSTCTRL", 1);
    EXPECT_EQ(b.current_month, 0.00);
    EXPECT_EQ(b.account_balance, 0.00);
    EXPECT_EQ(b.unallocated_cash, 0.00);
    expect_account_agrees(ws, 'S', 1);
}

// Two runs on one item: the first pays it in full, the second takes the payment back with a
// negative receipt.
TEST_F(CashBookRunTest, ARefundReversesAnEarlierAllocationAndCreditsTheBank) {
    const std::vector<long> r = add_items(ws, 'S', {{1, "01.03.87", kInvoiceType, "INV1", 60.00}});
    start_ledger(ws, 'S');
    ws.type(std::string(kStartOnFirstBank) + "{Enter}CHQ1{Enter}1{Enter}60.00{Enter}{Enter}{Enter}*{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    ASSERT_EQ(transaction(ws, "STRAN", r[0]).paid_or_balance, 60.00);

    // The cheque comes back: -60.00, and 60.00 typed on the item is taken
    // off what it was paid.
    start_ledger(ws, 'S');
    // The receipt is negative but the amount typed on the item is positive: it is what comes off
    // the 60.00 already paid, which leaves 0.00 paid and the invoice owing again in its own month.
    ws.type(std::string(kStartOnFirstBank) + "{Enter}BOUNCE{Enter}1{Enter}-60.00{Enter}{Enter}{Enter}1{Enter}60.00{Enter}"
            "E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(transaction(ws, "STRAN", r[0]).paid_or_balance, 0.00);
    const AccountBalance b = balance(ws, "CUSTCTRL", 1);
    EXPECT_EQ(b.current_month, 60.00);
    EXPECT_EQ(b.account_balance, 60.00);
    expect_account_agrees(ws, 'S', 1);
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 26).current_balance, 0.00);   // +60 then -60
    const std::vector<std::string> listed = trimmed(printed_lines_with(ws, "BOUNCE"));
    ASSERT_EQ(listed.size(), 1u);
    // The minus is printed after the figure, in the eleventh column.
    EXPECT_EQ(columns(listed[0], 53, 11), "     60.00-");
}

}  // namespace
}  // namespace daybook::testing
