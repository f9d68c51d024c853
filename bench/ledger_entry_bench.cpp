// Ledger entry at the keyboard, 10,000 invoices in one run, on a generated
// company whose sales transaction file already holds none or 20,000
// transactions: the time per entry should not grow with the file, since an
// entry reads and writes a fixed handful of records wherever it lands. Each
// entry is one update with its share of the run totals (the run file);
// with syncing off (the first two) and, over 1,000 invoices, on: each
// update synced to the disk before its daybook line is printed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/host_file.h"
#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/transaction_chain.h"
#include "tests/support/generated_company.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

constexpr int kAccounts = 200;
constexpr int kEntries = 10000;
constexpr int kSyncedEntries = 1000;

// A company of 200 live customers whose STRAN already holds `existing`
// transactions, spread over the accounts' chains.
void generate_company(testing::Workstation& ws, int existing) {
    testing::generate_customers_company(ws, "BENCH TRADING CO", kAccounts);
    FileAccess files(ws.drives);
    files.open(2, "CUSTCTRL", kAccountRecordLength);
    files.open(3, "STRAN", kTransactionRecordLength);
    for (int n = 0; n < existing; ++n) {
        LedgerTransaction t;
        t.date = 870201;
        t.type = kInvoiceType;
        t.reference = "OLD   ";
        t.amount = 11.50;
        append_transaction(files, 3, 2, 1 + n % kAccounts, t, true);
    }
    ws.start_suite('S', "150387");
}

// The printer warning, 10,000 invoices of 115.00 with 15.00 VAT to the
// default sales account over every account in turn, and "E".
std::string entry_keys(int entries) {
    std::string keys = "{Enter}";
    for (int n = 0; n < entries; ++n) {
        keys += "{Enter}" + std::to_string(1 + n % kAccounts) + "{Enter}{Enter}B" + std::to_string(n % 100000) +
                "{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}";
    }
    return keys + "E{Enter}";
}

void BM_LedgerEntryPerEntry(benchmark::State& state) {
    const int existing = static_cast<int>(state.range(0));
    const bool synced = state.range(1) != 0;
    const int entries = synced ? kSyncedEntries : kEntries;
    set_syncing_to_disk(synced);
    const std::string keys = entry_keys(entries);
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = std::make_unique<testing::Workstation>();
        generate_company(*ws, existing);
        ws->type(keys);
        state.ResumeTiming();
        if (ws->run("ledger_entry") != "LDGMAIN") state.SkipWithError("ledger entry did not end its run");
        state.PauseTiming();   // checked, and the workstation's folder removed, untimed
        FileAccess files(ws->drives);
        files.open(1, "STRAN", kTransactionRecordLength);
        if (LedgerControl::decode(files.read(1, kLedgerControlRecord)).last_record_used != 1 + existing + entries) {
            state.SkipWithError("the run did not post every entry");
        }
        files.close_all();
        ws.reset();
        state.ResumeTiming();
    }
    set_syncing_to_disk(true);
    state.counters["existing_transactions"] = existing;
    state.counters["synced"] = synced ? 1 : 0;
    state.counters["time_per_entry"] =
        benchmark::Counter(entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// {existing transactions, syncing}
BENCHMARK(BM_LedgerEntryPerEntry)
        ->Args({0, 0})
        ->Args({20000, 0})
        ->Args({0, 1})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
