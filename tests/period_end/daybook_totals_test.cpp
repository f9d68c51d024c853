// Daybook totals on a company that ledger entry has posted to: the printed
// summary by category, the reconciliation on the printer and the screen,
// and the zeroise of the nominal summary with what the next run then posts.
#include <gtest/gtest.h>

#include "period_end/daybook_totals_zeroise.h"
#include "platform/run_time_error.h"
#include "store/company_check.h"
#include "store/file_access.h"
#include "store/mbf.h"
#include "tests/period_end/period_fixture.h"
#include "tests/period_end/stopped_run.h"
#include "tests/support/lock_trace.h"

namespace daybook::testing {
namespace {

// Tests post through ledger_entry and then run daybook_totals on the files it leaves, so the
// figures printed and cleared come from real postings, except where a test writes balances
// directly.
class DaybookTotalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS");
        company.supplier(1, "NORTHERN SUPPLIES");
    }
    // Three sales entries: 100.00 to sales 1, 200.00 to sales 3 and a credit
    // of 20.00 back to sales 1, so sales 1 holds -80.00, sales 3 -200.00,
    // the VAT account -42.00 and the debtors control 322.00.
    void post_sales_run() {
        // Amounts are typed gross and then VAT: 115.00 with 15.00 gives 100.00 net. The optional
        // last argument names the nominal account, here 3; without it the net goes to sales 1. The
        // control account takes the gross: 115.00 + 230.00 - 23.00 = 322.00.
        run_ledger_entry(ws, company, 'S',
                         entry_keys(1, '1', "S1", "115.00", "15.00") + entry_keys(2, '1', "S2", "230.00", "30.00", "3") +
                             entry_keys(1, '2', "S3", "23.00", "3.00"));
    }
    // The printer is replaced before the run, so the lines examined are those of daybook_totals
    // alone and not what ledger_entry printed. The result is the name of the next program.
    std::string run_daybook_totals(char ledger, const std::string& keys) {
        company.start(ledger);
        ws.printer = CapturedPrinter();
        ws.type(keys);
        return ws.run("daybook_totals");
    }
    Workstation ws;
    Company company{ws};
};

TEST_F(DaybookTotalsTest, SalesSummaryListsEachCodesOwnAccountsAndReconcilesTheControlAccount) {
    // Sales 3 lies in the sales range but now carries the sundry income
    // code, whose range it is outside: it belongs to no section.
    recode_account(ws, "SDBSUMM.TAB", 3, "AB");
    post_sales_run();
    // Shows that account 3 does hold money. Without this its absence from the report could simply
    // mean that nothing had been posted to it.
    ASSERT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", 3).current_balance, -200.0);

    EXPECT_EQ(run_daybook_totals('S', "{Enter}N{Enter}"), "LDGMAIN");
    // Columns count from 1: the number at 1, the name at 10, the amount at 40.
    auto account = [](int number, const std::string& name, const std::string& amount) {
        return at({{1, "  [" + std::to_string(number) + "]"}, {10, name}, {40, amount}});
    };
    const std::string zero = "      0.00";
    // The sections come to 80.00 + 42.00 = 122.00 credit, and the daybook total shows the opposite
    // sign. The balance at close is the control account's 322.00; the difference of 200.00 is
    // sales 3, which no section lists.
    const std::vector<std::string> expected = {
        at({{34, "TEST TRADING CO"}}),
        at({{1, "15.03.87"}, {65, "DAYBOOK SUMMARY"}}),
        at({{31, "SALES DAYBOOK TOTALS"}}),
        "",
        "",
        account(1, "SALES 1", "     80.00 -"),
        account(2, "SALES 2", zero),
        account(4, "SALES 4", zero),
        account(5, "SALES 5", zero),
        account(6, "SALES 6", zero),
        account(7, "SALES 7", zero),
        account(8, "SALES 8", zero),
        account(9, "SALES 9", zero),
        at({{40, "--------------"}}),
        at({{40, "     80.00 -"}}),
        "",
        account(10, "SUNDRY INCOME 1", zero),   // 14 is UNUSED
        account(11, "SUNDRY INCOME 2", zero),
        account(12, "SUNDRY INCOME 3", zero),
        account(13, "SUNDRY INCOME 4", zero),
        account(23, "GOODWILL DISPOSAL", zero),   // 21 and 22 are UNUSED
        account(17, "PLANT AND MACHINERY DISPOSAL", zero),
        account(18, "OFFICE EQUIPMENT DISPOSAL", zero),
        account(19, "MOTOR VEHICLE DISPOSAL", zero),
        account(20, "OTHER FIXED ASSET DISPOSALS", zero),
        account(16, "BAD DEBTS", zero),
        account(29, "CONTRAS TO PURCHASE LEDGER", zero),
        account(25, "V.A.T.", "     42.00 -"),
        at({{40, "--------------"}}),
        at({{40, "    122.00 -"}}),
        at({{40, "=============="}}),
        "",
        at({{40, "CONTROL TOTALS"}}),
        at({{40, "--------------"}}),
        "",
        at({{10, "BALANCE AT START"}, {60, zero}}),
        at({{10, "DAYBOOK TOTAL"}, {60, "    122.00"}}),
        at({{60, "--------------"}}),
        at({{60, "    122.00"}}),
        "",
        account(28, "PETTY CASH", zero),
        account(26, "BANK A/C 1", zero),
        account(27, "BANK A/C 2", zero),
        account(15, "DISCOUNTS GIVEN", zero),
        at({{40, "--------------"}}),
        at({{40, zero}, {60, zero}}),
        at({{60, "--------------"}}),
        at({{10, "BALANCE AT CLOSE"}, {60, "    322.00"}}),
        at({{10, "================"}, {60, "=============="}}),
    };
    // The whole report is compared, so the order of the accounts counts, as does the absence of
    // the recoded account 3, the unused 14, 21 and 22, and the control account 24.
    EXPECT_EQ(trimmed(ws.printer.lines()), expected);

    // The reconciliation on the screen from row 7, at the printer's columns.
    const std::pair<int, std::string> screen[] = {
        {5, at({{27, "PRINT SALES DAYBOOK TOTALS"}})},
        {7, at({{10, "BALANCE AT START"}, {60, zero}})},
        {8, at({{10, "DAYBOOK TOTAL"}, {60, "    122.00"}})},
        {9, at({{60, "--------------"}})},
        {10, at({{60, "    122.00"}})},
        {11, ""},
        {12, at({{10, "LESS RECEIPTS"}, {60, zero}})},
        {13, ""},
        {14, at({{10, "================"}, {60, "=============="}})},
        {15, at({{10, "BALANCE AT CLOSE"}, {60, "    322.00"}})},
        {16, at({{10, "================"}, {60, "=============="}})},
        {20, at({{20, "DO YOU WANT TO ZEROISE THESE FIGURES? N"}})},
    };
    // The screen gives receipts as one line where the printer lists accounts 28, 26, 27 and 15.
    // Rows 11 and 13 are expected blank, so text left over there would fail.
    for (const auto& [row, text] : screen) EXPECT_EQ(ws.screen.row(row), text) << "row " << row << "\n" << ws.screen_dump();
}

// Purchases are debits and print without a sign; the credit note's 50.00 is marked. VAT is 15.00 -
// 7.50 = 7.50, and the creditors control comes to 115.00 - 57.50 = 57.50.
TEST_F(DaybookTotalsTest, PurchaseSummaryMarksOnlyNegativeAnalysisAmountsAndShowsPayments) {
    // 100.00 of purchases 1, and a credit note of 50.00 from purchases 2.
    run_ledger_entry(ws, company, 'P', entry_keys(1, '1', "P1", "115.00", "15.00") +
                                  entry_keys(1, '2', "P2", "57.50", "7.50", "3"));
    EXPECT_EQ(run_daybook_totals('P', "{Enter}N{Enter}"), "LDGMAIN");

    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    // Finds the first line with the given start. The closing bracket in the search text keeps [2]
    // from matching [23]. A missing line comes back as a message, so the failed comparison names
    // what was sought.
    auto line_of = [&](std::string_view start) {
        for (const std::string& line : lines)
            if (line.starts_with(start)) return line;
        return std::string("(no line ") + std::string(start) + ")";
    };
    EXPECT_EQ(lines.at(2), at({{30, "PURCHASE DAYBOOK TOTALS"}}));
    EXPECT_EQ(line_of("  [2]"), at({{1, "  [2]"}, {10, "PURCHASES 1"}, {40, "    100.00"}}));
    EXPECT_EQ(line_of("  [3]"), at({{1, "  [3]"}, {10, "PURCHASES 2"}, {40, "     50.00 -"}}));
    EXPECT_EQ(line_of("  [125]"), at({{1, "  [125]"}, {10, "V.A.T."}, {40, "      7.50"}}));
    // Sections 1 and 2 come to 57.50 debit; the daybook total is its
    // opposite, shown without a sign, and so is the control account's
    // credit balance at close.
    // After the heading, purchases 1 to 9 and the rule: section 1's total.
    EXPECT_EQ(lines.at(15), at({{40, "     50.00"}}));
    // The search text starts with nine blanks because the caption stands at column 10. This also
    // keeps it from matching the centred heading, which contains the same words further right.
    EXPECT_EQ(line_of("         DAYBOOK TOTAL"), at({{10, "DAYBOOK TOTAL"}, {60, "     57.50"}}));
    EXPECT_EQ(line_of("         BALANCE AT CLOSE"), at({{10, "BALANCE AT CLOSE"}, {60, "     57.50"}}));
    EXPECT_EQ(ws.screen.row(12), at({{10, "LESS PAYMENTS"}, {60, "      0.00"}}));
    EXPECT_TRUE(printed_lines_with(ws, "CREDITORS CONTROL").empty());   // the control account is not analysis
}

// The amount field is ten characters wide: 9999999.99 just fills it and 10000000.00 would need
// eleven. The limit applies to the size of the amount, so the negative case is replaced as well.
TEST_F(DaybookTotalsTest, AmountsOfTenMillionAndOverShowSizeError) {
    const struct {
        int account;
        double balance;
        std::string shown;
    } cases[] = {
        {2, 9999999.99, "9999999.99"},
        {4, 10000000.0, "SIZE ERROR"},
        {5, -10000000.0, "SIZE ERROR"},
    };
    for (const auto& c : cases) {
        // The account is read, changed and written back, so its name survives and the report can
        // still list it. The balance goes straight into the summary, with no postings behind it.
        NominalAccount account = nominal_account(ws, "SDBSUMM", c.account);
        account.current_balance = c.balance;
        company.nominal_account("SDBSUMM", c.account, account);
    }
    EXPECT_EQ(run_daybook_totals('S', "{Enter}N{Enter}"), "LDGMAIN");
    for (const auto& c : cases) {
        const std::vector<std::string> lines = printed_lines_with(ws, "  [" + std::to_string(c.account) + "]");
        ASSERT_EQ(lines.size(), 1u) << c.account;
        // Column 40 is offset 39. The text is cut to ten characters to compare the amount field
        // alone.
        EXPECT_EQ(lines[0].substr(39, 10), c.shown) << c.account;
    }
}

TEST_F(DaybookTotalsTest, ZeroiseClearsTheSummaryCarriesTheControlBalanceAndTheNextRunStartsNewChains) {
    post_sales_run();
    // A single in bytes 51-54 of two accounts, kept by the zeroise.
    const MbfSingle kept = mbf_single_from(2.5);
    // One ordinary account and the control account, because the zeroise treats them differently: 5
    // is cleared while 24 keeps a balance.
    for (int account : {5, 24}) {
        Record record = raw_record(ws, "SDBSUMM", account);
        // Offset 50 is byte 51. The bytes are set in the raw record, so nothing else in it is
        // decoded or rewritten.
        for (std::size_t i = 0; i < kept.size(); ++i) record[50 + i] = static_cast<char>(kept[i]);
        write_raw_record(ws, "SDBSUMM", account, record);
    }
    // Taken after the singles are written, so the comparison below covers them. Account n is at
    // index n - 1.
    std::vector<Record> before;
    for (int account = 1; account <= 29; ++account)
        before.push_back(raw_record(ws, "SDBSUMM", account));
    const Record control_before = raw_record(ws, "SDBTRANS", 1);
    // Record 1 is the control record. The run posts once to each of four accounts, 1, 3, 24 and
    // 25, using records 2 to 5; the invoice and the credit to sales 1 reach it as one posting.
    ASSERT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 5);

    // Enter prints the report, Y asks for the zeroise, and the blank is the single key that
    // answers the warning, with no Enter after it.
    EXPECT_EQ(run_daybook_totals('S', "{Enter}Y{Enter} "), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(20, 20, 41), "WARNING !! - Ensure that you have printed");
    EXPECT_EQ(ws.screen.text(21, 20, 32), "your NOMINAL LEDGER sheets first");
    EXPECT_EQ(ws.screen.text(22, 20, 30), "PRESS any key (or 'E' to END) ");
    const std::vector<std::string> lines = trimmed(ws.printer.lines());
    // Needed before the lines are indexed from the end: with fewer than two, size() - 2 would wrap
    // round.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), at({{25, "*****  FIGURES ZEROISED  *****"}}));

    for (int account = 1; account <= 29; ++account) {
        const Record after = raw_record(ws, "SDBSUMM", account);
        const Record& was = before[static_cast<std::size_t>(account - 1)];
        EXPECT_EQ(after.substr(0, 30), was.substr(0, 30)) << account;     // the name
        EXPECT_EQ(after.substr(50, 4), was.substr(50, 4)) << account;     // the single
        EXPECT_EQ(after.substr(54, 10), std::string(10, ' ')) << account;
        const NominalAccount n = NominalAccount::decode(after);
        // Only the debtors control keeps money, as customers still owe it after the daybook is
        // cleared. It stands both as brought forward and as current balance, since no posting now
        // lies between the two.
        const double carried = account == 24 ? 322.0 : 0.0;
        EXPECT_DOUBLE_EQ(n.balance_brought_forward, carried) << account;
        EXPECT_DOUBLE_EQ(n.current_balance, carried) << account;
        // Zero means no posting. A record number left here would point at a posting record that
        // the next run overwrites.
        EXPECT_EQ(n.first_transaction, 0) << account;
        EXPECT_EQ(n.last_transaction, 0) << account;
    }
    const Record control_after = raw_record(ws, "SDBTRANS", 1);
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1);
    // Together with the next check this allows only bytes 5 and 6 of the control record to change,
    // where the last record used is kept.
    EXPECT_EQ(control_after.substr(0, 4), control_before.substr(0, 4));
    EXPECT_EQ(control_after.substr(6), control_before.substr(6));

    // The next run posts from record 2 on, each account's chain new.
    run_ledger_entry(ws, company, 'S', entry_keys(2, '1', "S4", "11.50", "1.50"));
    // Three accounts are posted this time, 1, 24 and 25, so records 2 to 4 are used after the
    // control record.
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 4);
    for (int account : {1, 24, 25}) {
        const NominalAccount n = nominal_account(ws, "SDBSUMM", account);
        // Must hold before the posting is read: 0 would mean no chain, and record 1 is the control
        // record, not a posting.
        ASSERT_GE(n.first_transaction, 2) << account;
        EXPECT_EQ(n.first_transaction, n.last_transaction) << account;
        const NominalPosting p = nominal_posting(ws, "SDBTRANS", n.first_transaction);
        // No link back: the new posting must not be joined to one from before the zeroise.
        EXPECT_EQ(p.previous, 0) << account;
        EXPECT_EQ(p.next, 0) << account;
        EXPECT_DOUBLE_EQ(p.balance_after, n.current_balance) << account;
    }
    // 322.00 carried + 11.50 gross = 333.50. The balance brought forward stays at 322.00, because
    // a posting changes only the current balance.
    EXPECT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", 24).current_balance, 333.5);
    EXPECT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", 24).balance_brought_forward, 322.0);
    EXPECT_DOUBLE_EQ(nominal_account(ws, "SDBSUMM", 1).current_balance, -10.0);
    // The books are whole: chains, balances after each posting from the
    // carried balance, and the control account against the ledger.
    const CompanyCheck check = check_company(ws.drives);
    EXPECT_TRUE(check.clean()) << check.summary();
}

// The control account is 129 here and holds a credit, so the carried balance is negative: -115.00,
// and after the second invoice -115.00 - 23.00 = -138.00. Any key but E confirms, here x.
TEST_F(DaybookTotalsTest, PurchaseZeroiseCarriesTheCreditorsControlAndTheNextRunPostsCleanly) {
    run_ledger_entry(ws, company, 'P', entry_keys(1, '1', "P1", "115.00", "15.00"));
    EXPECT_EQ(run_daybook_totals('P', "{Enter}Y{Enter}x"), "LDGMAIN");
    // The analysis and VAT accounts that the invoice had filled, with 100.00 and 15.00.
    for (int account : {2, 125}) EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", account).current_balance, 0.0);
    const NominalAccount control = nominal_account(ws, "PDBSUMM", 129);
    EXPECT_DOUBLE_EQ(control.balance_brought_forward, -115.0);
    EXPECT_DOUBLE_EQ(control.current_balance, -115.0);
    EXPECT_EQ(control.first_transaction, 0);
    EXPECT_EQ(nominal_control(ws, "PDBTRANS").last_record_used, 1);
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1);   // the sales summary untouched

    run_ledger_entry(ws, company, 'P', entry_keys(1, '1', "P2", "23.00", "3.00"));
    EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", 129).current_balance, -138.0);
    // Records 2 to 4 hold the postings to accounts 2, 125 and 129. Numbering starts again after
    // the control record, as in the sales ledger.
    EXPECT_EQ(nominal_control(ws, "PDBTRANS").last_record_used, 4);
    const CompanyCheck check = check_company(ws.drives);
    EXPECT_TRUE(check.clean()) << check.summary();
}

// SDBSUMM and SDBTRANS have to change together: the accounts hold record numbers in SDBTRANS, so
// clearing one file alone would leave chains and control record at odds. The last record used
// tells the states apart, being 5 after the sales run and 1 once zeroised.
TEST_F(DaybookTotalsTest, AZeroiseStoppedAtAnyWriteLeavesTheSummaryAsBeforeOrAfter) {
    post_sales_run();
    expect_every_stop_leaves_before_or_after(
        ws, [this] { company.start('S'); }, "daybook_totals", "{Enter}Y{Enter} ", {"SDBSUMM", "SDBTRANS"},
        "FIGURES ZEROISED", [this] { EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1); });
}

// The locks are taken in the order 1, 2 and given up in the order 2, 1. No unlock comes between
// reading and clearing, so another station cannot post in the gap and have its figures wiped
// unprinted.
TEST_F(DaybookTotalsTest, TheSummaryIsHeldWholeFromTheFiguresReadToTheRelease) {
    post_sales_run();
    company.start('S');
    FileAccess files(ws.drives);
    // Set up before the summary is held, so the requests made while that object is constructed are
    // recorded as well.
    LockTrace locks(files);
    HeldNominalSummary summary(files, ws.common);
    EXPECT_EQ(summary.read_accounts().size(), 29u);
    summary.zeroise(24, 322.0);
    summary.release();
    std::string trace;
    for (const LockRequest& l : locks.requests()) trace += l.operation + std::to_string(l.file_number) + " ";
    EXPECT_EQ(trace, "LF1 LF2 UF2 UF1 ");   // 1 SDBSUMM, 2 SDBTRANS
    // The release closes both files besides unlocking them.
    EXPECT_FALSE(files.is_open(1));
    EXPECT_FALSE(files.is_open(2));
}

TEST_F(DaybookTotalsTest, EndingAnywhereBeforeTheZeroiseLeavesEveryFileAsItWas) {
    post_sales_run();
    // One copy serves all the cases: each must leave both files unchanged, so the next starts from
    // the same state.
    const std::string sdbsumm = ws.folder.read("SDBSUMM"), sdbtrans = ws.folder.read("SDBTRANS");
    // The scripts leave at each point in turn: the opening prompt, the zeroise question, and the
    // warning after Y, where a capital or a small E ends the program.
    const struct {
        std::string keys;
        bool printed;
        int bells;
    } cases[] = {
        {"N{Enter}", false, 0},
        {"E{Enter}", false, 0},
        {"X{Enter}{Rubout}N{Enter}", false, 2},   // X refused; Rubout in an empty field rings too
        {"{Enter}N{Enter}", true, 0},
        {"{Enter}{Enter}E{Enter}x{Enter}N{Enter}", true, 3},   // only Y or N at the zeroise question
        {"{Enter}Y{Enter}E", true, 0},
        {"{Enter}Y{Enter}e", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run_daybook_totals('S', c.keys), "LDGMAIN") << c.keys;
        // Every key must have been used. A program that ended too soon would also leave the files
        // unchanged and return LDGMAIN, but with keys over.
        EXPECT_EQ(ws.terminal.keys_left(), 0u) << c.keys;
        EXPECT_EQ(!ws.printer.lines().empty(), c.printed) << c.keys;
        EXPECT_EQ(ws.folder.read("SDBSUMM"), sdbsumm) << c.keys;
        EXPECT_EQ(ws.folder.read("SDBTRANS"), sdbtrans) << c.keys;
    }
}

// A printer that fails once the report reaches a given text.
class FailingPrinter : public Printer {
public:
    explicit FailingPrinter(std::string fail_at) : fail_at_(std::move(fail_at)) {}
    // The text is sought within a single write and would not be found if split over two. The throw
    // comes before the append, so printed_ holds only what was written before the failure.
    void write(std::string_view bytes) override {
        if (bytes.find(fail_at_) != std::string_view::npos) throw RunTimeError(kDeviceIoError, "printer");
        printed_ += bytes;
    }
    std::string printed_;

private:
    std::string fail_at_;
};

TEST_F(DaybookTotalsTest, APrinterFailureBeforeTheReportEndsZeroisesNothing) {
    post_sales_run();
    const std::string sdbsumm = ws.folder.read("SDBSUMM"), sdbtrans = ws.folder.read("SDBTRANS");
    company.start('S');
    FailingPrinter printer("BALANCE AT CLOSE");
    // The workstation's own parts with only the printer exchanged, so the program sees the same
    // company, keys and files. It is started with run_chain because ws.run would not use this
    // station.
    Station station{ws.common, ws.terminal, printer, ws.drives, ws.clock, ws.station.programs};
    // The keys would confirm the zeroise if it were asked for, so unchanged files are due to the
    // failure and not to a refusal.
    ws.type("{Enter}Y{Enter} ");
    // Caught by hand because the error code is checked too; FAIL covers a run that returns
    // normally.
    try {
        run_chain(station, "daybook_totals");
        FAIL() << "the printer failure did not stop the program";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), kDeviceIoError);
    }
    // Shows that printing had begun before the error.
    EXPECT_NE(printer.printed_.find("DAYBOOK TOTAL"), std::string::npos);
    EXPECT_EQ(ws.screen.text(20, 20, 7), "       ");   // never asked
    EXPECT_EQ(ws.folder.read("SDBSUMM"), sdbsumm);
    EXPECT_EQ(ws.folder.read("SDBTRANS"), sdbtrans);
}

}  // namespace
}  // namespace daybook::testing
