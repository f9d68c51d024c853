// The writes of one document on their own: the lock requests in the
// documented order, and one all-or-nothing update whatever moment the
// process is stopped at.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "invoicing/invoice_books.h"
#include "invoicing/invoice_posting.h"
#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "tests/invoicing/invoice_fixture.h"
#include "tests/support/lock_trace.h"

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

TEST_F(InvoicePostingTest, LocksAreTakenInTheDocumentedOrder) {
    InvoiceBooks books(ws.common, ws.drives);
    InvoiceRunTotals run(books.posting().nominal_account_count());
    const InvoiceDocument d = document(books, run);
    LockTrace trace(books.files());
    produce_document(books, d, ws.common.run_date);
    std::vector<std::string> requests;
    for (const LockRequest& r : trace.requests()) {
        requests.push_back(r.operation + " " + std::to_string(r.file_number) + " " + std::to_string(r.first));
    }
    // STOCK record 1 (file 8), the whole of STRAN (file 3), the one stock
    // item, then record 1 given back last.
    EXPECT_EQ(requests, (std::vector<std::string>{"LR 8 1", "LF 3 0", "UF 3 0", "LR 8 5", "UR 8 5", "UR 8 1"}));
}

// A process stopped dead before any one write of a document leaves the
// books with all of it or none of it once the next program opens them:
// the transaction, the account, record 1, the counter and the stock.
TEST_F(InvoicePostingTest, AStopAtAnyWriteLeavesTheWholeDocumentOrNoneOfIt) {
    const auto state = [&] {
        return std::to_string(ledger_header(ws, 'S').last_record_used) + " " +
               std::to_string(account_balance(ws, 'S', 4).current_month) + " " +
               std::to_string(stock_control(ws).document_counter) + " " +
               std::to_string(stock_item(ws, 5).qty_in_stock);
    };
    const auto before_files = folder_bytes(ws);
    const std::string before = state();
    for (int stop_at = 1;; ++stop_at) {
        for (const auto& [name, bytes] : before_files) ws.folder.write(name, bytes);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int count = 0;
            set_file_fault([&](FileOperation op, const std::string&) {
                if (op != FileOperation::kSync && ++count == stop_at) ::raise(SIGKILL);
                return 0;
            });
            InvoiceBooks books(ws.common, ws.drives);
            InvoiceRunTotals run(books.posting().nominal_account_count());
            produce_document(books, document(books, run), ws.common.run_date);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        { InvoiceBooks next(ws.common, ws.drives); }   // opening the books completes or drops the update
        const std::string now = state();
        if (WIFEXITED(status)) {
            EXPECT_EQ(now, "2 31.050000 1.000000 97.000000");   // 3 x 4.50 twice, with VAT
            EXPECT_GT(stop_at, 3);
            break;
        }
        EXPECT_TRUE(now == before || now == "2 31.050000 1.000000 97.000000") << "stopped at write " << stop_at;
    }
}

// A document to an account whose chain is broken (a first pointer of 9999)
// is refused with error 100 naming it, and nothing of it is written: no
// transaction hung from no chain, no stock taken, no number used.
TEST_F(InvoicePostingTest, ADocumentToAnAccountWhoseChainIsBrokenWritesNothing) {
    {
        InvoiceBooks books(ws.common, ws.drives);
        InvoiceRunTotals run(books.posting().nominal_account_count());
        produce_document(books, document(books, run), ws.common.run_date);
    }
    Record control = raw_record(ws, "CUSTCTRL", 4);
    put_le16(control, AccountBalance::kFirstTransaction, 9999);
    write_raw_record(ws, "CUSTCTRL", 4, control);
    const auto before = folder_bytes(ws);

    InvoiceBooks books(ws.common, ws.drives);
    InvoiceRunTotals run(books.posting().nominal_account_count());
    try {
        produce_document(books, document(books, run), ws.common.run_date);
        FAIL() << "posted after a broken chain";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kCorruptChain);
        EXPECT_EQ(e.subject(), "CUSTCTRL record 4: first link 9999 past the end (last used 2)");
    }
    EXPECT_TRUE(folder_bytes(ws) == before);
}

// A VAT file cut short of its record is damage, as ledger entry finds it:
// invoice production does not start with rates of nought in its place.
TEST_F(InvoicePostingTest, AVatFileShorterThanItsRecordIsRefusedBeforeAnyDocument) {
    ws.folder.write("VAT", ws.folder.read("VAT").substr(0, 100));
    try {
        InvoiceBooks books(ws.common, ws.drives);
        FAIL() << "opened with a damaged VAT file";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kCorruptChain);
        EXPECT_EQ(e.subject(), "VAT record 1");
    }
}

}  // namespace
}  // namespace daybook::testing
