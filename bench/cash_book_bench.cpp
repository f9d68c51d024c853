// Cash book at the keyboard: 400 receipts in one run, each allocated with
// "*" against one of twenty accounts of 10 or of 100 open items (those of
// 100 past the list's 80, reached with "Skip ? " 20), on a company whose
// sales transaction file also holds none or 20,000 transactions of other
// accounts. A receipt reads its account's chain and writes the items it
// changes, so its cost should follow the account's items, not the size of
// the file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_support.h"
#include "platform/host_file.h"
#include "posting/cash_book.h"
#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/transaction_chain.h"
#include "tests/support/generated_company.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

constexpr int kAccounts = 200;
constexpr int kBusyAccounts = 20;        // the accounts receiving cash
constexpr int kReceipts = 400;

void add_items(FileAccess& files, int account, int count) {
    for (int n = 0; n < count; ++n) {
        LedgerTransaction t;
        t.date = 870301;
        t.type = kInvoiceType;
        t.reference = "INV   ";
        t.amount = 1000.00;
        AppendOptions options;
        options.update_control = [](AccountBalance& balance) {
            balance.current_month += 1000.00;
            balance.account_balance += 1000.00;
        };
        append_transaction(files, 3, 2, account, t, true, options);
    }
}

void generate_company(testing::Workstation& ws, int existing, int items) {
    testing::generate_customers_company(ws, "BENCH TRADING CO", kAccounts);
    FileAccess files(ws.drives);
    files.open(2, "CUSTCTRL", kAccountRecordLength);
    files.open(3, "STRAN", kTransactionRecordLength);
    for (int n = 0; n < existing; ++n) {   // other accounts' transactions, spread through the file
        LedgerTransaction t;
        t.date = 870201;
        t.type = kInvoiceType;
        t.reference = "OLD   ";
        t.amount = 11.50;
        append_transaction(files, 3, 2, kBusyAccounts + 1 + n % (kAccounts - kBusyAccounts), t, true);
    }
    for (int account = 1; account <= kBusyAccounts; ++account) add_items(files, account, items);
    ws.start_suite('S', "150387");
}

// The printer warning, bank 1, then receipts of 1.00 allocated with "*"
// over the accounts in turn, skipping what the list of 80 cannot hold.
std::string receipt_keys(int items) {
    const std::string skip = items > 80 ? std::to_string(items - 80) : "";
    std::string keys = "{Enter}B{Enter}1{Enter}{Enter}";
    for (int n = 0; n < kReceipts; ++n) {
        keys += "{Enter}R" + std::to_string(n) + "{Enter}" + std::to_string(1 + n % kBusyAccounts) +
                "{Enter}1.00{Enter}{Enter}" + skip + "{Enter}*{Enter}E{Enter}";
    }
    return keys + "E{Enter}";
}

void BM_CashBookPerReceipt(benchmark::State& state) {
    const int existing = static_cast<int>(state.range(0));
    const int items = static_cast<int>(state.range(1));
    const std::string keys = receipt_keys(items);
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = std::make_unique<testing::Workstation>();
        generate_company(*ws, existing, items);
        ws->type(keys);
        state.ResumeTiming();
        if (ws->run("cash_book") != "LDGMAIN") state.SkipWithError("cash book did not end its run");
        state.PauseTiming();   // checked, and the workstation's folder removed, untimed
        FileAccess files(ws->drives);
        files.open(1, "CUSTCTRL", kAccountRecordLength);
        const AccountBalance first = AccountBalance::decode(files.read(1, 1));
        if (first.account_balance != items * 1000.00 - kReceipts / kBusyAccounts * 1.00) {
            state.SkipWithError("the run did not allocate every receipt");
        }
        files.close_all();
        ws.reset();
        state.ResumeTiming();
    }
    state.counters["existing_transactions"] = existing;
    state.counters["items_per_account"] = items;
    state.counters["time_per_receipt"] =
        benchmark::Counter(kReceipts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A receipt synced, as the cash book always runs, on the generated trading
// company (2,000 customers, 30,000 transactions), beside its floor timed in
// the same run: the same receipts with syncing off, plus one small write
// and fdatasync on the same disk for each. syncs_per_receipt counts the
// store's syncs (files and folders).
constexpr int kSyncedReceipts = 100;

std::string trading_receipt_keys() {
    std::string keys = "{Enter}B{Enter}1{Enter}{Enter}";
    for (int n = 0; n < kSyncedReceipts; ++n) {
        keys += "{Enter}S" + std::to_string(n) + "{Enter}" + std::to_string(1 + n * 19 % 2000) +
                "{Enter}1.00{Enter}{Enter}{Enter}*{Enter}E{Enter}";
    }
    return keys + "E{Enter}";
}

void BM_CashBookReceiptSynced(benchmark::State& state) {
    bench::synced_job_against_floor(state, bench::trading_books(2000, 30000), cash_book, trading_receipt_keys(),
                                    kSyncedReceipts, "syncs_per_receipt");
}

BENCHMARK(BM_CashBookReceiptSynced)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

BENCHMARK(BM_CashBookPerReceipt)
    ->Args({0, 10})
    ->Args({20000, 10})
    ->Args({0, 100})
    ->Args({20000, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
