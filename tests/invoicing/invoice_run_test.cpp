// Invoice production's posting run without its screen: a document posted
// hands back its number and what a record of it needs; one its rules refuse
// (the ledger changed since it was typed) writes nothing and says why.
#include <gtest/gtest.h>

#include "invoicing/invoice_arithmetic.h"
#include "invoicing/invoice_run.h"
#include "tests/invoicing/invoice_fixture.h"
#include "tests/support/folder_states.h"

namespace daybook::testing {
namespace {

class InvoiceRunTest : public ::testing::Test {
protected:
    void SetUp() override { trading.start(); }

    // Two of S2 (stock record 5) at 4.50 to the sales account 1, totalled.
    InvoiceDocument document(InvoiceBooks& books, int account) {
        InvoiceDocument d;
        d.date_text = "15.03.87";
        d.date_number = 870315;
        d.account = account;
        InvoiceLine bolts;
        bolts.kind = LineKind::kStock;
        bolts.item_code = "S2";
        bolts.stock_record = 5;
        bolts.quantity = 2;
        bolts.unit_price = 4.50;
        bolts.nominal_account = 1;
        bolts.net = line_net(2, 4.50);
        d.lines = {bolts};
        total_document(d, books.vat_rates());
        return d;
    }
    Workstation ws;
    TradingCompany trading{ws};
};

TEST_F(InvoiceRunTest, ADocumentPostedHandsBackItsNumberAndOneRefusedWritesNothing) {
    InvoiceBooks books(ws.common, ws.drives);
    InvoiceRun run(books, ws.common, {ws.common, ws.printer, {}});
    const Snapshot before = snapshot(ws);

    InvoicePosting refused = run.post(document(books, 3));   // customer 3 is free
    ASSERT_FALSE(refused.posted());
    EXPECT_EQ(refused.refusal->reason, "account 3 is free (UNUSED)");
    InvoiceDocument unusable = document(books, 4);
    unusable.lines[0].nominal_account = 25;   // the VAT account
    refused = run.post(unusable);
    ASSERT_FALSE(refused.posted());
    EXPECT_EQ(refused.refusal->reason, "nominal account 25 is not an analysis account of the sales ledger");
    EXPECT_EQ(refused.refusal->line, 1);
    EXPECT_EQ(snapshot(ws), before);

    const InvoicePosting posted = run.post(document(books, 4));
    ASSERT_TRUE(posted.posted()) << posted.refusal->reason;
    EXPECT_EQ(posted.entry.program, RunProgram::kInvoiceProduction);
    EXPECT_EQ(posted.entry.account, 4);
    EXPECT_EQ(posted.entry.reference, posted.produced.number_text);
    EXPECT_EQ(posted.entry.transaction, posted.produced.transaction);
    ASSERT_EQ(posted.entry.lines.size(), 1u);
    EXPECT_EQ(posted.entry.lines[0].net, 9.0);
    EXPECT_EQ(posted.entry.total, 9.0 + posted.entry.vat);
    const InvoiceRunSummary summary = run.end();
    EXPECT_EQ(summary.totals.total(summary.control_account), posted.entry.total);
}

}  // namespace
}  // namespace daybook::testing
