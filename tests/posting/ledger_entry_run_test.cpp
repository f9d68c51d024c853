// The end of a ledger entry run: the nominal ledger posted from the run
// totals, the VAT file, the daybook totals and the posting summary.
#include <gtest/gtest.h>

#include <cmath>

#include "core/number_text.h"
#include "platform/run_time_error.h"
#include "store/record_bytes.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// Drives whole ledger entry runs by typed keys and checks what the end of the run leaves in the
// nominal accounts, their chained postings, the VAT record and the printout. The fixture supplies
// accounts, and each test starts the sales or purchase ledger before typing. Printed account lines
// are parsed back into SummaryLine values so debits and credits can be added up apart from the
// stored balances. Stored amounts carry a sign, debit positive and credit negative, while printed
// ones carry a side instead.
struct SummaryLine {
    int account;
    std::string side;   // "DR." or "CR."
    double amount;
};

// The account lines of the printed posting summary, the control account last.
std::vector<SummaryLine> summary_lines(const Workstation& ws) {
    std::vector<SummaryLine> out;
    bool inside = false;
    for (const std::string& line : ws.printer.lines()) {
        // The heading switches collection on and the closing notice switches it off, so text at
        // column 50 of the daybook lines above can't be taken for a side. Rules and blank lines
        // inside the summary fail the side test and are skipped.
        if (line.find("A/C      DESCRIPTION") != std::string::npos) inside = true;
        if (line.find("NOMINAL UPDATED") != std::string::npos) inside = false;
        const std::string side = columns(line, 50, 3);
        if (inside && (side == "DR." || side == "CR.")) {
            // The side is tested first because std::stoi throws on a blank account column; it does
            // accept the leading spaces of "  24".
            out.push_back({std::stoi(columns(line, 17, 4)), side, number_value(columns(line, 54, 10))});
        }
    }
    return out;
}

class LedgerEntryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS");
        company.customer(4, "CROWN STORES");
        company.supplier(1, "NORTHERN SUPPLIES");
        company.supplier(3, "WESTERN TIMBER");
    }
    // Must stay declared before company: members are initialised in declaration order, and company
    // is built from ws.
    Workstation ws;
    Company company{ws};
};

TEST_F(LedgerEntryRunTest, ARunWithNoEntriesPrintsAnEmptyDaybookAndTheControlAccountOnly) {
    company.start('S');
    // Read after company.start, so the comparisons below cover only what the run itself changes.
    const std::string sdbtrans = ws.folder.read("SDBTRANS");
    const std::string sdbsumm = ws.folder.read("SDBSUMM");
    const std::string vat = ws.folder.read("VAT");
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    EXPECT_EQ(ws.folder.read("SDBTRANS"), sdbtrans);
    EXPECT_EQ(ws.folder.read("SDBSUMM"), sdbsumm);
    EXPECT_EQ(ws.folder.read("VAT"), vat);
    // The whole printout is compared, so an extra or missing line anywhere fails. The control
    // account is printed at 0.00 even though no posting is made for it.
    const std::vector<std::string> expected = {
        at({{34, "TEST TRADING CO"}}),
        at({{1, "15.03.87"}, {71, "PAGE 1"}}),
        at({{35, "SALES DAYBOOK"}}),
        std::string(80, '-'),
        at({{1, "  DATE     A/C    DESCRIPTION"}, {34, "REF.       TOTAL     V.A.T.       NET   VAT NOM"}}),
        at({{75, "CD  CD"}}),
        std::string(80, '-'),
        "",
        at({{40, "----------"}, {51, "----------"}, {63, "----------"}}),
        at({{33, "TOTALS"}, {40, "      0.00"}, {51, "      0.00"}, {63, "      0.00"}}),
        at({{40, "=========="}, {51, "=========="}, {63, "=========="}}),
        "",
        "",
        at({{28, "P O S T I N G   S U M M A R Y"}}),
        at({{28, std::string(29, '=')}}),
        "",
        at({{17, "A/C      DESCRIPTION"}}),
        "",
        at({{54, "----------"}}),
        at({{17, "  24"}, {22, "DEBTORS CONTROL"}, {50, "DR."}, {54, "      0.00"}}),
        at({{54, "=========="}}),
        "",
        at({{27, "***** NOMINAL UPDATED *****"}}),
    };
    EXPECT_EQ(trimmed(ws.printer.lines()), expected);
    EXPECT_EQ(ws.screen.text(10, 25, 33), "POSTINGS SUMMARY IS BEING PRINTED");
    EXPECT_EQ(ws.screen.bells(), 2);   // nominal update, then summary
}

// 0.10 + 0.20 - 0.30 is not exactly 0 in binary: a run whose entries cancel
// to the penny posts nothing to the nominal ledger, not a 0.00 posting.
TEST_F(LedgerEntryRunTest, EntriesThatCancelToThePennyPostNothing) {
    company.start('S');
    const std::string sdbsumm = ws.folder.read("SDBSUMM");
    ws.type("{Enter}");
    ws.type("{Enter}1{Enter}{Enter}A1{Enter}0.10{Enter}{Enter}{Enter}{Enter}{Enter}");
    ws.type("{Enter}1{Enter}{Enter}A2{Enter}0.20{Enter}{Enter}{Enter}{Enter}{Enter}");
    // Type 2 makes this a credit note, so its 0.30 is taken off the two invoices. The empty VAT
    // field leaves the whole amount as net.
    ws.type("{Enter}1{Enter}2{Enter}A3{Enter}0.30{Enter}{Enter}{Enter}{Enter}{Enter}");
    ws.type("E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    // Record 1 is the control record, so a last used record of 1 means no posting was written.
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1);
    EXPECT_EQ(ws.folder.read("SDBSUMM"), sdbsumm);
}

TEST_F(LedgerEntryRunTest, SalesRunsBalanceAndPostOneLinkedPostingPerAccountPerRun) {
    company.start('S');
    ws.type("{Enter}");
    ws.type("{Enter}1{Enter}{Enter}S1{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}");
    // The net of 200.00 is split: 150 at the default VAT code to account 2, then Enter accepts the
    // remaining 50, at code 2 to account 10.
    ws.type("{Enter}2{Enter}{Enter}S2{Enter}230.00{Enter}30.00{Enter}150{Enter}{Enter}2{Enter}{Enter}2{Enter}10{Enter}");
    // A credit note with net 20.00, which brings account 1 down from 100 to 80 and the debtors
    // total from 345 to 322.
    ws.type("{Enter}4{Enter}2{Enter}S3{Enter}23.00{Enter}3.00{Enter}{Enter}{Enter}{Enter}");
    ws.type("E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    const std::vector<SummaryLine> summary = summary_lines(ws);
    ASSERT_EQ(summary.size(), 5u);
    double debits = 0, credits = 0;
    // The conditional picks which of the two sums is added to. Here 80 + 150 + 50 + 42 of credits
    // meets the single debit of 322.
    for (const SummaryLine& line : summary) (line.side == "DR." ? debits : credits) += line.amount;
    EXPECT_NEAR(debits, credits, 1e-9);
    EXPECT_EQ(summary.back().account, 24);
    EXPECT_EQ(summary.back().side, "DR.");
    EXPECT_DOUBLE_EQ(summary.back().amount, 322.0);
    EXPECT_EQ(summary[0].account, 1);
    EXPECT_EQ(summary[0].side, "CR.");
    EXPECT_DOUBLE_EQ(summary[0].amount, 80.0);

    const std::vector<std::string> totals = printed_lines_with(ws, "TOTALS");
    ASSERT_EQ(totals.size(), 1u);
    // The blank after each amount is checked too, since a "-" there would mark a total on the
    // credit note side.
    EXPECT_EQ(columns(totals[0], 40, 34), "    322.00      42.00      280.00 ");

    const struct {
        int account;
        double balance;
    } accounts[] = {{1, -80.0}, {2, -150.0}, {10, -50.0}, {24, 322.0}, {25, -42.0}};
    // The control record plus one posting for each of the five accounts. Account 1 gets one
    // posting of 80 although two entries touched it.
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 6);
    for (const auto& a : accounts) {
        const NominalAccount n = nominal_account(ws, "SDBSUMM", a.account);
        EXPECT_DOUBLE_EQ(n.current_balance, a.balance) << a.account;
        // First and last being the same record shows that the account's chain holds a single
        // posting.
        EXPECT_EQ(n.first_transaction, n.last_transaction) << a.account;
    }
    VatRecord vat = vat_record(ws);
    // Outputs are net amounts indexed by VAT code less one: 100 + 150 - 20 at code 1, and 50 at
    // code 2.
    EXPECT_DOUBLE_EQ(vat.outputs[0], 230.0);
    EXPECT_DOUBLE_EQ(vat.outputs[1], 50.0);
    EXPECT_DOUBLE_EQ(vat.total_output_vat, -42.0);

    // A second run: one more posting on each account it touches, linked to
    // the first, carrying the account's new balance.
    const int first_posting = nominal_account(ws, "SDBSUMM", 1).first_transaction;
    // The second run has to build on the files of the first; the record count, links and balances
    // below all continue from it.
    company.start('S');
    ws.type("{Enter}{Enter}1{Enter}{Enter}S4{Enter}11.50{Enter}1.50{Enter}{Enter}{Enter}{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    // Three more than the 6 before: postings for accounts 1, 24 and 25 only.
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 9);
    const NominalAccount sales = nominal_account(ws, "SDBSUMM", 1);
    EXPECT_EQ(sales.first_transaction, first_posting);
    EXPECT_NE(sales.last_transaction, first_posting);
    EXPECT_EQ(nominal_posting(ws, "SDBTRANS", first_posting).next, sales.last_transaction);
    const NominalPosting second = nominal_posting(ws, "SDBTRANS", sales.last_transaction);
    EXPECT_EQ(second.previous, first_posting);
    // A next of 0 marks the end of the chain.
    EXPECT_EQ(second.next, 0);
    EXPECT_DOUBLE_EQ(second.amount, -10.0);
    // The earlier balance of -80 and this posting of -10.
    EXPECT_DOUBLE_EQ(second.balance_after, -90.0);
    EXPECT_DOUBLE_EQ(sales.current_balance, -90.0);
    // Account 2 had no entry in the second run, so its chain must still hold one posting.
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 2).first_transaction, nominal_account(ws, "SDBSUMM", 2).last_transaction);
    vat = vat_record(ws);
    EXPECT_DOUBLE_EQ(vat.outputs[0], 240.0);
    EXPECT_DOUBLE_EQ(vat.total_output_vat, -43.5);
}

TEST_F(LedgerEntryRunTest, PurchaseRunBalancesAndAddsToTheInputs) {
    company.start('P');
    ws.type("{Enter}");
    // Net 100.00 is split into 80 on the default code and account, which is 2 here, and the
    // remaining 20 at code 3 on account 11.
    ws.type("{Enter}1{Enter}{Enter}P1{Enter}115.00{Enter}15.00{Enter}80{Enter}{Enter}{Enter}{Enter}3{Enter}11{Enter}");
    // A credit note whose net of 50.00 goes to account 3, leaving that account in credit.
    ws.type("{Enter}3{Enter}2{Enter}P2{Enter}57.50{Enter}7.50{Enter}{Enter}{Enter}3{Enter}");
    ws.type("E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    const std::vector<SummaryLine> summary = summary_lines(ws);
    ASSERT_EQ(summary.size(), 5u);   // 2, 3, 11, V.A.T. 125, creditors control 129
    double debits = 0, credits = 0;
    for (const SummaryLine& line : summary) (line.side == "DR." ? debits : credits) += line.amount;
    // Debits are 80 + 20 + 7.50 and credits 50 + 57.50, both 107.50.
    EXPECT_NEAR(debits, credits, 1e-9);
    EXPECT_EQ(summary.back().account, 129);
    EXPECT_EQ(summary.back().side, "CR.");
    EXPECT_DOUBLE_EQ(summary.back().amount, 57.5);

    EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", 2).current_balance, 80.0);
    EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", 3).current_balance, -50.0);
    EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", 11).current_balance, 20.0);
    EXPECT_DOUBLE_EQ(nominal_account(ws, "PDBSUMM", 125).current_balance, 7.5);
    const VatRecord vat = vat_record(ws);
    // Inputs carry the opposite sign to the nominal accounts: -80 for the invoice and +50 for the
    // credit note give -30.
    EXPECT_DOUBLE_EQ(vat.inputs[0], -30.0);
    EXPECT_DOUBLE_EQ(vat.inputs[2], -20.0);
    EXPECT_DOUBLE_EQ(vat.total_input_vat, 7.5);
    // A purchase run must leave the output side of the shared VAT record alone.
    EXPECT_DOUBLE_EQ(vat.total_output_vat, 0.0);
}

}  // namespace
}  // namespace daybook::testing
