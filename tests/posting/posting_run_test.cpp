// The posting runs without a screen: what post() hands back of an entry it
// posted, and the entries it refuses by the screens' rules, each with its
// reason and nothing of it written (the ledger may have changed since the
// entry was typed).
#include <gtest/gtest.h>

#include "posting/cash_book_run.h"
#include "posting/ledger_entry_run.h"
#include "tests/support/case_names.h"
#include "tests/support/company.h"
#include "tests/support/folder_states.h"
#include "store/run_file.h"

namespace daybook::testing {
namespace {

class PostingRunTest : public ::testing::Test {
protected:
    // Customers 1, 2 and 4: account 3 is free.
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS");
        company.customer(4, "CROWN STORES");
        company.start('S');
    }
    RunPrinting printing() { return {ws.common, ws.printer, {}}; }

    // 115.00 with 15.00 VAT, in two lines to accounts 1 (VAT code 1) and 10
    // (VAT code 2).
    static LedgerEntryItem invoice() {
        LedgerEntryItem item;
        item.date_text = "10.03.87";
        item.date_number = 870310;
        item.account = 1;
        item.reference = "A1";
        item.total = 115.0;
        item.vat = 15.0;
        item.lines = {{60.0, 1, 1}, {40.0, 2, 10}};
        return item;
    }

    // A receipt from customer 1, reference C1, on 10.03.87.
    static CashEntry cash_receipt(double amount, double discount = 0) {
        CashEntry receipt;
        receipt.date_text = "10.03.87";
        receipt.date_number = 870310;
        receipt.reference = "C1";
        receipt.account = 1;
        receipt.amount = amount;
        receipt.discount = discount;
        return receipt;
    }

    Workstation ws;
    Company company{ws};
};

// A printer that holds what is written until it is flushed, and notes at
// each flush what its run file then counts printed.
class HoldingPrinter : public Printer {
public:
    explicit HoldingPrinter(Workstation& ws) : ws_(ws) {}
    void write(std::string_view bytes) override { held_ += bytes; }
    void flush() override {
        sent_ += held_;
        held_.clear();
        for (const std::string& name : run_files(ws_)) {
            const std::optional<RunHeader> header = RunHeader::decode(ws_.folder.read(name).substr(0, kRunRecordLength));
            if (header) marks_at_flush.push_back(header->printed);
        }
    }
    std::string sent_, held_;
    std::vector<long> marks_at_flush;

private:
    Workstation& ws_;
};

// An entry's line leaves the printer before the run file counts it
// printed: a stop between them prints it again, never loses it.
TEST_F(PostingRunTest, AnEntrysLineIsSentBeforeTheRunCountsItPrinted) {
    PostingBooks books(ws.common, ws.drives);
    HoldingPrinter printer(ws);
    LedgerEntryRun run(books, ws.common, {ws.common, printer, {}});
    ASSERT_TRUE(run.post(invoice()).posted());
    run.print_entry([&] { printer.write("THE LINE OF A1\r\n"); });
    EXPECT_EQ(printer.sent_, "THE LINE OF A1\r\n");
    EXPECT_EQ(printer.held_, "");
    EXPECT_EQ(printer.marks_at_flush, std::vector<long>{0}) << "sent while the run still counted none printed";
    const std::string name = run_files(ws).at(0);
    EXPECT_EQ(RunHeader::decode(ws.folder.read(name).substr(0, kRunRecordLength))->printed, 1);
}

TEST_F(PostingRunTest, ALedgerEntryPostedHandsBackWhatARecordOfItNeeds) {
    PostingBooks books(ws.common, ws.drives);
    LedgerEntryRun run(books, ws.common, printing());
    LedgerEntryItem credit = invoice();
    credit.type = kCreditNoteType;
    const LedgerPosting posted = run.post(credit);
    ASSERT_TRUE(posted.posted()) << posted.refusal->reason;

    const PostedEntry& entry = posted.entry;
    EXPECT_EQ(entry.program, RunProgram::kLedgerEntry);
    EXPECT_EQ(entry.ledger, 'S');
    EXPECT_EQ(entry.date_text, "10.03.87");
    EXPECT_EQ(entry.date_number, 870310);
    EXPECT_EQ(entry.account, 1);
    EXPECT_EQ(entry.type, kCreditNoteType);
    EXPECT_EQ(entry.reference, "A1");
    EXPECT_EQ(entry.transaction, 2);
    EXPECT_EQ(entry.total, -115.0);   // a sales credit note is stored negative
    EXPECT_EQ(entry.vat, -15.0);
    ASSERT_EQ(entry.lines.size(), 2u);
    EXPECT_EQ(entry.lines[1].nominal_account, 10);
    EXPECT_EQ(entry.lines[1].vat_code, 2);
    EXPECT_EQ(entry.lines[1].net, -40.0);
    // The daybook's entry: the ledger's signs, the goods by VAT code taken
    // from the lines, the name from the account's file.
    EXPECT_EQ(posted.signed_item.goods_by_code[1], -40.0);
    EXPECT_EQ(posted.signed_item.account_name.substr(0, 20), "ABLE ENGINEERING LTD");
    EXPECT_EQ(transaction(ws, 'S', 2).amount, -115.0);

    const LedgerRunSummary summary = run.end();
    EXPECT_EQ(summary.totals.total(summary.control_account), -115.0);
    EXPECT_EQ(summary.totals.total(10), 40.0);
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 10).current_balance, 40.0);
}

struct Refused {
    std::string what;
    std::function<void(LedgerEntryItem&)> change;
    std::string reason;
    int line = 0;
};
const Refused kRefusedEntries[] = {
    {"free account", [](LedgerEntryItem& i) { i.account = 3; }, "account 3 is free (UNUSED)"},
    {"above the highest account", [](LedgerEntryItem& i) { i.account = 5; },
     "account 5: LAST ACCOUNT IN CURRENT USE IS 4"},
    {"no such day", [](LedgerEntryItem& i) { i.date_text = "30.02.87", i.date_number = 870230; },
     "the date \"30.02.87\" is not a date"},
    {"no reference", [](LedgerEntryItem& i) { i.reference = ""; }, "the reference is empty"},
    {"VAT above the total", [](LedgerEntryItem& i) { i.vat = 120; }, "the VAT 120.00 is more than the total 115.00"},
    {"lines short of the net", [](LedgerEntryItem& i) { i.lines.pop_back(); },
     "the analysis comes to 60.00, short of the entry's net 100.00"},
    {"a line over the net", [](LedgerEntryItem& i) { i.lines[1].value = 40.01; },
     "the net 40.01 takes the analysis to 100.01, over the entry's net 100.00", 2},
    {"a VAT code of 7", [](LedgerEntryItem& i) { i.lines[0].vat_code = 7; }, "VAT code 7 is not 1 to 6", 1},
    {"the control account", [](LedgerEntryItem& i) { i.lines[1].nominal_account = 24; },
     "nominal account 24 is not an analysis account of the sales ledger", 2},
};

class RefusedLedgerEntry : public PostingRunTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedLedgerEntry, IsNotWrittenAndSaysWhy) {
    PostingBooks books(ws.common, ws.drives);
    LedgerEntryRun run(books, ws.common, printing());
    const Snapshot before = snapshot(ws);
    LedgerEntryItem item = invoice();
    GetParam().change(item);
    const LedgerPosting posted = run.post(item);
    ASSERT_FALSE(posted.posted());
    EXPECT_EQ(posted.refusal->reason, GetParam().reason);
    EXPECT_EQ(posted.refusal->line, GetParam().line);
    EXPECT_EQ(snapshot(ws), before);
}

INSTANTIATE_TEST_SUITE_P(ByTheScreensRules, RefusedLedgerEntry, ::testing::ValuesIn(kRefusedEntries), NamedByWhat{});

TEST_F(PostingRunTest, TheCashBookRunRefusesWhatItsScreenNeverHandsIt) {
    PostingBooks books(ws.common, ws.drives);
    CashBookRun run(books, ws.common, printing());
    const Snapshot before = snapshot(ws);
    const CashEntry receipt = cash_receipt(50.0);
    const struct {
        std::function<void(CashEntry&)> change;
        std::string reason;
    } cases[] = {
        {[](CashEntry&) {}, "a receipt or payment on the ledger needs its allocation"},
        {[](CashEntry& e) { e.account = 3; }, "account 3 is free (UNUSED)"},
        {[](CashEntry& e) { e.discount = -1.0; }, "the discount -1.00 is not of the amount's sign"},
        // The test company is a stand-alone system: no "N" is asked.
        {[](CashEntry& e) { e.nominal = true, e.account = 26; }, "a nominal entry needs an integrated system"},
    };
    for (const auto& c : cases) {
        CashEntry entry = receipt;
        c.change(entry);
        const CashPosting posted = run.post(entry, nullptr);
        ASSERT_FALSE(posted.posted()) << c.reason;
        EXPECT_EQ(posted.refusal->reason, c.reason);
    }
    EXPECT_FALSE(run.anything_to_post());
    EXPECT_EQ(run.end(), std::nullopt);
    EXPECT_EQ(snapshot(ws), before);
}

// The rule the allocation screen asks by holds for every front end: an
// allocation that would enlarge an item is not written.
TEST_F(PostingRunTest, TheCashBookRunRefusesAnAllocationThatWouldEnlargeAnItem) {
    company.account('S', 1).credit_note("CN1", 11.50);
    PostingBooks books(ws.common, ws.drives);
    CashBookRun run(books, ws.common, printing());
    const Snapshot before = snapshot(ws);
    const CashEntry receipt = cash_receipt(100.0);
    Allocation enlarging = start_allocation({unallocated_line(account_balance(ws, 'S', 1), true),
                                             item_line(2, raw_record(ws, "STRAN", 2), true)},
                                            receipt.amount, receipt.discount);
    apply(enlarging, 1, 11.50);
    finish(enlarging);
    const CashPosting posted = run.post(receipt, &enlarging);
    ASSERT_FALSE(posted.posted());
    EXPECT_EQ(posted.refusal->reason, "the allocation 11.50 on line 1 (CN1) would enlarge the item beyond its own amount");
    EXPECT_EQ(snapshot(ws), before);
}

// On a balance-forward ledger nothing is allocated: the entry is posted as
// it stands, and an allocation offered with it is refused.
TEST_F(PostingRunTest, TheCashBookRunPostsABalanceForwardReceiptWithoutAllocation) {
    company.settings("2=B").start('S');
    PostingBooks books(ws.common, ws.drives);
    CashBookRun run(books, ws.common, printing());
    const CashEntry receipt = cash_receipt(50.0, 2.5);
    Allocation allocation = start_allocation({unallocated_line(account_balance(ws, 'S', 1), true)}, 50.0, 2.5);
    finish(allocation);
    const Snapshot before = snapshot(ws);
    const CashPosting refused = run.post(receipt, &allocation);
    ASSERT_FALSE(refused.posted());
    EXPECT_EQ(refused.refusal->reason, "ALLOCATION NEEDS AN OPEN-ITEM LEDGER");
    EXPECT_EQ(snapshot(ws), before);

    const CashPosting posted = run.post(receipt, nullptr);
    ASSERT_TRUE(posted.posted()) << posted.refusal->reason;
    EXPECT_EQ(posted.entry.transaction, 2);   // the cash record; the discount's is 3
    EXPECT_EQ(transaction(ws, 'S', 2).amount, -50.0);
    EXPECT_EQ(transaction(ws, 'S', 3).amount, -2.5);
    EXPECT_EQ(transaction(ws, 'S', 3).paid_or_balance, -52.5);
    EXPECT_TRUE(run.anything_to_post());
}

}  // namespace
}  // namespace daybook::testing
