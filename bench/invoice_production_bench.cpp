// Invoice production at the keyboard against a full stock file (32,767
// records: category S of 50 items and category B filling the rest) and
// 2,000 customers: runs of 100 and 1,000 documents of 20 stock lines each,
// every document posted, printed and its stock adjusted. The time per
// document should be the same for both runs: a document reads and writes a
// fixed handful of records wherever its account and items lie.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "invoicing/invoice_production.h"
#include "invoicing/stock_relay.h"
#include "platform/host_file.h"
#include "store/status_file.h"
#include "store/file_access.h"
#include "store/stock_records.h"
#include "store/transaction_records.h"
#include "tests/support/company.h"

namespace daybook {
namespace {

constexpr int kAccounts = 2000;
constexpr int kLinesPerDocument = 20;
constexpr int kFillingItems = 32767 - 3 - 50;   // category B

// The stock file: category S of 50 items and category B filling the rest
// of its 32,767 records, every B item priced, with stock.
void fill_stock(testing::Workstation& ws) {
    FileAccess files(ws.drives);
    files.open(1, "STOCK", kStockRecordLength);
    relay_stock_file(files, ws.drives, 1, "STOCK", {{"S", 50}, {"B", kFillingItems}});
    for (long record = 54; record < 54 + kFillingItems; ++record) {
        Record r = StockItem::created("ITEM " + std::to_string(record));
        StockItem item = StockItem::decode(r);
        item.unit_index = 1;
        item.selling_price = 1.25 + static_cast<double>(record % 400) / 100;
        item.item_vat_code = '1';
        item.qty_in_stock = 9999;
        item.encode(r);
        files.write(1, record, r);
    }
    files.close_all();
}

void generate_company(testing::Workstation& ws) {
    testing::Company company(ws, kAccounts, 10);
    for (int account = 1; account <= kAccounts; ++account) {
        company.customer(account, "CUSTOMER " + std::to_string(account));
    }
    fill_stock(ws);
    company.settings("5=Y").start('S');
}

// The printer warning, `documents` invoices of 20 stock lines spread over
// the whole of category B and every account in turn (each line taking the
// item's description, price and VAT code and the default sales account,
// quantity 2; after the 20th line the totals, no narrative), "E" and the
// key after the stationery change.
std::string document_keys(int documents) {
    std::string keys = "{Enter}";
    long spread = 0;
    for (int n = 0; n < documents; ++n) {
        keys += "{Enter}" + std::to_string(1 + n % kAccounts) + "{Enter}{Enter}{Enter}{Enter}{Enter}";
        for (int line = 0; line < kLinesPerDocument; ++line) {
            spread = (spread + 7919) % kFillingItems;
            keys += "B" + std::to_string(1 + spread) + "{Enter}{Enter}{Enter}{Enter}{Enter}2{Enter}";
        }
        keys += "{Enter}";
    }
    return keys + "E{Enter}{Enter}";
}

void BM_InvoiceProductionPerDocument(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    const std::string keys = document_keys(documents);
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = std::make_unique<testing::Workstation>();
        generate_company(*ws);
        ws->type(keys);
        state.ResumeTiming();
        if (ws->run("invoice_production") != "LDGMAIN") state.SkipWithError("invoice production did not end its run");
        state.PauseTiming();   // checked, and the workstation's folder removed, untimed
        if (testing::ledger_header(*ws, 'S').last_record_used != 1 + documents) {
            state.SkipWithError("the run did not post every document");
        }
        ws.reset();
        state.ResumeTiming();
    }
    state.counters["documents"] = documents;
    state.counters["time_per_document"] =
        benchmark::Counter(documents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A document synced, as invoice production always runs, on the generated
// trading company (2,000 customers, 30,000 transactions) with the same
// stock file, beside its floor timed in the same run: the same documents
// with syncing off, plus one small write and fdatasync on the same disk for
// each. syncs_per_document counts the store's syncs (files and folders).
constexpr int kSyncedDocuments = 20;

bench::TradingBooks& trading_books_with_stock() {
    bench::TradingBooks& books = bench::trading_books(2000, 30000);
    static bool stocked = false;
    if (stocked) return books;
    stocked = true;
    testing::Workstation& ws = *books.ws;
    set_syncing_to_disk(false);
    fill_stock(ws);
    set_syncing_to_disk(true);
    std::string status = read_status_line(ws.folder.file("STATUS"));
    status[4] = 'Y';   // character 5: invoice production
    write_status_line(ws.folder.file("STATUS"), status);
    ws.start_suite('S', "150387");
    books.take_snapshot();
    return books;
}

void BM_InvoiceDocumentSynced(benchmark::State& state) {
    bench::synced_job_against_floor(state, trading_books_with_stock(), invoice_production, document_keys(kSyncedDocuments),
                                    kSyncedDocuments, "syncs_per_document");
}

BENCHMARK(BM_InvoiceDocumentSynced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_InvoiceProductionPerDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
