// What the posting runs record in the ledger's entries file, read back from
// the file after real runs of ledger entry and the cash book: each entry
// as typed with its lines and their VAT (the entry's one VAT amount shared
// out at the codes' rates), its allocations, its own nominal posting, the
// run's end with the very postings the nominal file holds, the time, the
// program and the terminal; and a company from before the file gets it
// with its first entry, never from a run that posts nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/machine.h"
#include "posting/entry_vat.h"
#include "store/entries_file.h"
#include "tests/posting/cash_book_fixture.h"

namespace daybook::testing {
namespace {

// An entry on the run date: account, type, reference, total and VAT, then
// its analysis lines, each "value{Enter}code{Enter}nominal{Enter}" (Enter
// alone for the remaining value, code 1, the default account).
std::string entry(const std::string& account, const std::string& type, const std::string& reference,
                  const std::string& total, const std::string& vat, const std::string& lines) {
    // Each field gets its own Enter here except the analysis lines, which must bring theirs; an
    // Enter too few or too many there shifts every later key to the wrong prompt.
    return "{Enter}" + account + "{Enter}" + type + "{Enter}" + reference + "{Enter}" + total + "{Enter}" + vat +
           "{Enter}" + lines;
}

// Codes count from 1 and the rates array from 0, so code 0 would index outside it. The rate is a
// fraction, 0.15 for 15%. The record is read first and encoded into, so whatever bytes encode
// leaves alone keep their values.
void set_rate(Workstation& ws, int code, float rate) {
    VatRecord vat = vat_record(ws);
    vat.rates[static_cast<std::size_t>(code - 1)] = rate;
    Record r = raw_record(ws, "VAT", kVatRecord);
    vat.encode(r);
    write_raw_record(ws, "VAT", kVatRecord, r);
}

class EntriesRecordTest : public ::testing::Test {
protected:
    // Runs before each test on a fresh workstation. The company has to be made before set_rate,
    // which reads the VAT record back and rewrites it.
    void SetUp() override {
        ws.clock = FixedClock({1987, 3, 15}, 9, 30);   // the moment each entry is stamped with
        make_company(ws, {{1, "ABLE ENGINEERING LTD"}, {2, "BAKER & SONS"}}, {{1, "NORTHERN SUPPLIES"}});
        set_rate(ws, 2, 0.0f);   // code 2 zero-rated
    }
    Workstation ws;
};

TEST_F(EntriesRecordTest, LedgerEntryRecordsEachEntryAsTypedWithItsVatByCodeAndTheRunsEndAsPosted) {
    EXPECT_FALSE(ws.folder.exists("SENTRIES")) << "a company from before the entries file";
    start_ledger(ws, 'S');
    // The first entry has 215.00 - 15.00 = 200.00 to analyse: 100.00 typed at code 1, then Enter
    // for the remaining 100.00 at code 2 on nominal account 2. The second is a credit note whose
    // single line takes the whole 50.00 on the defaults.
    ws.type("{Enter}" + entry("1", "", "R1", "215.00", "15.00", "100.00{Enter}1{Enter}{Enter}{Enter}2{Enter}2{Enter}") +
            entry("2", "2", "R2", "57.50", "7.50", "{Enter}{Enter}{Enter}") + "E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");

    const EntriesLog log = entries_log(ws, 'S');
    ASSERT_EQ(log.entries().size(), 2u);
    const LoggedEntry& invoice = log.entries()[0];
    EXPECT_EQ(invoice.record, 2);
    EXPECT_EQ(invoice.head.kind, EntryKind::kInvoice);
    EXPECT_EQ(invoice.head.program, EntryProgram::kLedgerEntry);
    // Dates are held as yymmdd in a float. Floats near 870315 lie 0.0625 apart, so the four steps
    // this comparison allows cannot let a neighbouring day pass.
    EXPECT_FLOAT_EQ(invoice.head.date, 870315);
    EXPECT_EQ(invoice.head.account, 1);
    EXPECT_EQ(trim_right(invoice.head.account_name), "ABLE ENGINEERING LTD");
    EXPECT_EQ(trim_right(invoice.head.reference), "R1");
    EXPECT_EQ(invoice.head.transaction, 2);
    EXPECT_DOUBLE_EQ(invoice.head.gross, 215.0);
    EXPECT_DOUBLE_EQ(invoice.head.vat, 15.0);
    // A run is known by the record number of its first entry, so this entry names itself and the
    // credit note below carries the same 2.
    EXPECT_EQ(invoice.head.run, 2);
    EXPECT_FLOAT_EQ(invoice.head.run_date, 870315);
    EXPECT_EQ(invoice.head.posted, "19870315093000");
    // The host name is kept to its first 16 characters, so a longer one has to be cut before
    // comparing.
    EXPECT_EQ(invoice.head.host, host_name().substr(0, 16));
    // The program runs inside the test's own process, hence the test's own process number.
    EXPECT_EQ(invoice.head.process, ::getpid());
    ASSERT_EQ(invoice.lines.size(), 2u);
    EXPECT_EQ(invoice.lines[0].nominal_account, 1);
    EXPECT_EQ(invoice.lines[0].vat_code, 1);
    EXPECT_DOUBLE_EQ(invoice.lines[0].net, 100.0);
    EXPECT_DOUBLE_EQ(invoice.lines[0].vat, 15.0) << "code 1 at 15%";
    EXPECT_EQ(invoice.lines[1].nominal_account, 2);
    EXPECT_EQ(invoice.lines[1].vat_code, 2);
    EXPECT_DOUBLE_EQ(invoice.lines[1].vat, 0.0) << "code 2 zero-rated";
    EXPECT_TRUE(invoice.lines[1].vat_shared);

    // A credit note is recorded positive, as typed; its kind says the rest.
    const LoggedEntry& credit = log.entries()[1];
    EXPECT_EQ(credit.head.kind, EntryKind::kCreditNote);
    EXPECT_DOUBLE_EQ(credit.head.gross, 57.5);
    EXPECT_DOUBLE_EQ(credit.lines.at(0).net, 50.0);
    EXPECT_DOUBLE_EQ(credit.lines.at(0).vat, 7.5);
    EXPECT_EQ(credit.head.run, 2) << "the run's first entry";

    // The run's end: every posting the nominal file holds, record for record.
    ASSERT_EQ(log.run_ends().size(), 1u);
    const LoggedRunEnd& end = log.run_ends()[0];
    EXPECT_EQ(end.head.run, 2);
    EXPECT_EQ(end.head.entries, 2);
    EXPECT_FALSE(end.head.recovered);
    EXPECT_EQ(trim_right(end.head.reference), "S.D.B.");
    EXPECT_DOUBLE_EQ(end.head.vat, -7.5);   // -15.00 + 7.50 on the VAT account
    // The first figure nets the invoice's 100.00 against the credit note's 50.00; the second is
    // the invoice's other line. Sales are positive here, while the VAT above has the sign of its
    // posting.
    EXPECT_DOUBLE_EQ(end.head.goods[0], 50.0);
    EXPECT_DOUBLE_EQ(end.head.goods[1], 100.0);
    const long last = nominal_control(ws, "SDBTRANS").last_record_used;
    // Record 1 of the nominal transaction file is not a posting, so a last record used of n means
    // n - 1 postings, all of them from this run because the company is new.
    ASSERT_EQ(static_cast<long>(end.postings.size()), last - 1);
    for (const EntryPosting& p : end.postings) {
        EXPECT_DOUBLE_EQ(nominal_posting(ws, "SDBTRANS", p.record).amount, p.amount) << p.account;
        // This holds because the run posts one total to each account; a second posting to the same
        // account would move its last pointer on.
        EXPECT_EQ(nominal_account(ws, "SDBSUMM", p.account).last_transaction, p.record) << p.account;
    }
}

// The net is 160.01 - 15.01 = 145.00, split into 100.00 at code 1 and 45.00 at zero-rated code 2.
// The rates make 15.00, and the odd penny joins code 1, giving 15.01.
TEST_F(EntriesRecordTest, AVatAmountTheRatesDoNotMakeIsKeptWholeOnTheCodeWithTheMostVat) {
    start_ledger(ws, 'P', "25=Y 46=Y");
    ws.type("{Enter}" + entry("1", "", "SUP9", "160.01", "15.01", "100.00{Enter}1{Enter}{Enter}{Enter}2{Enter}{Enter}") +
            "E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    const EntriesLog log = entries_log(ws, 'P');
    const LoggedEntry& e = log.entries().at(0);
    EXPECT_EQ(e.head.kind, EntryKind::kInvoice);
    EXPECT_DOUBLE_EQ(e.head.gross, 160.01) << "a purchase invoice positive, as typed";
    // The invoice number is given by the program and not typed, so it is compared with the one the
    // run stored beside the transaction.
    EXPECT_EQ(e.head.invoice_number, std::stoi(ptran2(ws, 2).invoice_number_text()));
    EXPECT_DOUBLE_EQ(e.lines.at(0).vat, 15.01);
    EXPECT_DOUBLE_EQ(e.lines.at(1).vat, 0.0);
}

TEST_F(EntriesRecordTest, AReceiptRecordsItsAmountDiscountBankAndEveryItemItWasAllocatedTo) {
    // The items are put on the ledger before the run, and the record numbers returned are the ones
    // the allocations must name. INV1 comes first although its date is the later one, and it is
    // settled first below.
    const std::vector<long> items = add_items(ws, 'S', {{1, "01.03.87", kInvoiceType, "INV1", 60.00},
                                                        {1, "10.02.87", kInvoiceType, "INV2", 115.00}});
    start_ledger(ws, 'S');
    ws.type(std::string(kStartOnFirstBank) +
            "{Enter}CHQ1{Enter}1{Enter}150.00{Enter}5.00{Enter}{Enter}*{Enter}E{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");

    const EntriesLog log = entries_log(ws, 'S');
    ASSERT_EQ(log.entries().size(), 1u);
    const LoggedEntry& r = log.entries()[0];
    EXPECT_EQ(r.head.kind, EntryKind::kReceipt);
    EXPECT_EQ(r.head.program, EntryProgram::kCashBook);
    // Gross is the money received without the discount. Together they settle 155.00: 60.00 clears
    // INV1 and the remaining 95.00 goes to INV2, leaving 20.00 of it owing.
    EXPECT_DOUBLE_EQ(r.head.gross, 150.0);
    EXPECT_DOUBLE_EQ(r.head.discount, 5.0);
    EXPECT_EQ(r.head.bank_or_cash, 26);
    EXPECT_EQ(r.head.transaction, 0) << "a receipt makes no transaction of its own";
    ASSERT_EQ(r.allocations.size(), 2u);
    EXPECT_EQ(r.allocations[0].item_record, items[0]);
    EXPECT_EQ(trim_right(r.allocations[0].item_reference), "INV1");
    EXPECT_FLOAT_EQ(r.allocations[0].item_date, 870301);
    EXPECT_DOUBLE_EQ(r.allocations[0].item_amount, 60.0);
    EXPECT_DOUBLE_EQ(r.allocations[0].allocated, 60.0);
    EXPECT_DOUBLE_EQ(r.allocations[1].allocated, 95.0) << "part of INV2";
    EXPECT_TRUE(r.postings.empty()) << "a ledger receipt posts at the run's end only";

    const LoggedRunEnd& end = log.run_ends().at(0);
    EXPECT_EQ(trim_right(end.head.reference), "CASH");
    EXPECT_EQ(end.head.program, EntryProgram::kCashBook);
    ASSERT_EQ(end.postings.size(), 3u);   // the bank, the discount, the debtors control
    EXPECT_EQ(end.postings[0].account, 26);
    EXPECT_DOUBLE_EQ(end.postings[0].amount, 150.0);
    EXPECT_EQ(end.postings[2].account, 24);
    // The debtors control is credited with the receipt and the discount together, 150.00 + 5.00,
    // since both reduce what the customer owes.
    EXPECT_DOUBLE_EQ(end.postings[2].amount, -155.0);
}

TEST_F(EntriesRecordTest, ANominalEntryRecordsThePostingItMadeAtOnce) {
    start_ledger(ws, 'S', "3=I");
    // N typed where the customer's account number would go turns the entry into a nominal one; the
    // account 10 and the amount follow.
    ws.type(std::string(kStartOnFirstBank) + "{Enter}SUND{Enter}N{Enter}10{Enter}30.00{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    const EntriesLog log = entries_log(ws, 'S');
    const LoggedEntry& e = log.entries().at(0);
    EXPECT_EQ(e.head.kind, EntryKind::kNominal);
    EXPECT_EQ(e.head.account, 10);
    EXPECT_DOUBLE_EQ(e.head.gross, 30.0);
    ASSERT_EQ(e.postings.size(), 1u);
    EXPECT_EQ(e.postings[0].account, 10);
    // The entry keeps the amount positive as typed, while its posting is a credit and so negative.
    EXPECT_DOUBLE_EQ(e.postings[0].amount, -30.0);
    // Account 10 had no postings before, so its first pointer must lead to the very record the
    // entry names.
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 10).first_transaction, e.postings[0].record);
}

TEST_F(EntriesRecordTest, ARunThatPostsNothingMakesNoEntriesFile) {
    start_ledger(ws, 'S');
    // E in place of a first entry ends the run with nothing entered.
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_FALSE(ws.folder.exists("SENTRIES"));
}

// The sharing has two steps: vat_by_code_at_rates splits the VAT between the codes, then
// line_vat_shares splits each code's part over its lines by net. Both must be given the same
// lines. In the case a penny over, 100.00 at 17.5% and 20.00 at 5% make 18.50, so the odd 0.01 of
// 18.51 goes to code 1.
TEST(EntryVat, TheRatesShareOneVatAmountToThePennyAndTheRestGoesWhereTheMostVatIs) {
    // Indexed by code less one: code 1 is 17.5%, code 2 zero and code 3 5%.
    const std::array<float, kVatCodes> rates = {0.175f, 0.0f, 0.05f, 0.175f, 0.175f, 0.175f};
    struct Case {
        const char* what;
        std::vector<VatLine> lines;
        double vat;
        // One share for each line, in order. Where 5.00 is spread over three equal lines, each
        // rounds to 1.67, which makes 5.01, so the first gives up the penny and gets 1.66.
        std::vector<double> expected;
    } cases[] = {
        {"one code", {{1, 100.0}}, 17.5, {17.5}},
        {"standard and zero rated", {{1, 100.0}, {2, 50.0}}, 17.5, {17.5, 0.0}},
        {"a penny over the rates", {{1, 100.0}, {3, 20.0}}, 18.51, {17.51, 1.0}},
        {"two lines of one code share its VAT by net", {{1, 30.0}, {1, 70.0}, {2, 5.0}}, 17.5, {5.25, 12.25, 0.0}},
        {"shares that do not divide: the rest to the first largest", {{1, 10.0}, {1, 10.0}, {1, 10.0}}, 5.0, {1.66, 1.67, 1.67}},
        {"rates that give nothing: all on the first line's code", {{2, 40.0}, {2, 60.0}}, 5.0, {2.0, 3.0}},
        {"a credit note's negative amounts", {{1, -100.0}}, -17.5, {-17.5}},
    };
    for (const Case& c : cases) {
        const std::vector<double> shares = line_vat_shares(c.lines, vat_by_code_at_rates(c.lines, rates, c.vat));
        ASSERT_EQ(shares.size(), c.expected.size()) << c.what;
        double sum = 0;
        for (std::size_t i = 0; i < shares.size(); ++i) {
            EXPECT_NEAR(shares[i], c.expected[i], 1e-9) << c.what << " line " << i + 1;
            sum += shares[i];
        }
        // Sums such as 1.66 + 1.67 + 1.67 need not be exact in binary, so the check allows a
        // tolerance far below a penny.
        EXPECT_NEAR(sum, c.vat, 1e-9) << c.what << ": the shares add back to the VAT";
    }
}

}  // namespace
}  // namespace daybook::testing
