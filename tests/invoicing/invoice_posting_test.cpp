// The writes of one document on their own: the lock requests in the
// documented order, and a run stopped while the form prints leaving the
// number used, so the next document never repeats it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "invoicing/invoice_books.h"
#include "invoicing/invoice_posting.h"
#include "tests/invoicing/invoice_fixture.h"

namespace daybook::testing {
namespace {

class InvoicePostingTest : public ::testing::Test {
protected:
    void SetUp() override { trading.start(); }

    // Account 4, one line of S2 (record 5) and one non-stock line, totalled.
    InvoiceDocument document(InvoiceBooks& books, InvoiceRunTotals& run) {
        InvoiceDocument d;
        d.date_text = "15.03.87";
        d.date_number = 870315;
        d.account = 4;
        InvoiceLine bolts;
        bolts.kind = LineKind::kStock;
        bolts.item_code = "S2";
        bolts.stock_record = 5;
        bolts.quantity = 3;
        bolts.unit_price = 4.50;
        bolts.nominal_account = 1;
        bolts.net = line_net(3, 4.50);
        InvoiceLine carriage = bolts;
        carriage.kind = LineKind::kNonStock;
        carriage.item_code = "1";
        carriage.stock_record = kNonStockRecord;
        d.lines = {bolts, carriage};
        total_document(d, books.vat_rates(), books.run_accounts(), run);
        return d;
    }
    Workstation ws;
    TradingCompany trading{ws};
};

TEST_F(InvoicePostingTest, LocksAreTakenAndGivenBackInTheDocumentedOrder) {
    InvoiceBooks books(ws.common, ws.drives);
    InvoiceRunTotals run(books.posting().nominal_account_count());
    const InvoiceDocument d = document(books, run);
    const std::size_t before = books.files().lock_requests().size();
    produce_document(books, d, ws.common.run_date, {});
    std::vector<std::string> trace;
    const auto& requests = books.files().lock_requests();
    for (std::size_t n = before; n < requests.size(); ++n) {
        trace.push_back(requests[n].operation + " " + std::to_string(requests[n].file_number) + " " +
                        std::to_string(requests[n].first));
    }
    // STOCK record 1 (file 8), the whole of STRAN (file 3), the one stock
    // item, then record 1 given back last.
    EXPECT_EQ(trace, (std::vector<std::string>{"LR 8 1", "LF 3 0", "UF 3 0", "LR 8 5", "UR 8 5", "UR 8 1"}));
}

TEST_F(InvoicePostingTest, AStopWhilePrintingLeavesTheNumberUsed) {
    {
        InvoiceBooks books(ws.common, ws.drives);
        InvoiceRunTotals run(books.posting().nominal_account_count());
        const InvoiceDocument d = document(books, run);
        EXPECT_THROW(produce_document(books, d, ws.common.run_date,
                                      [](const std::string&) { throw std::runtime_error("printer gone"); }),
                     std::runtime_error);
    }
    EXPECT_DOUBLE_EQ(stock_control(ws).document_counter, 1);
    EXPECT_EQ(transaction(ws, 'S', 2).reference, "1     ");

    InvoiceBooks books(ws.common, ws.drives);
    InvoiceRunTotals run(books.posting().nominal_account_count());
    const ProducedDocument next = produce_document(books, document(books, run), ws.common.run_date, {});
    EXPECT_EQ(next.number_text, "2");
    EXPECT_EQ(next.transaction, 3);
}

}  // namespace
}  // namespace daybook::testing
