// What the checks before a posting cost: an append to an account walks the
// account's chain first (store/chain_check.h), so its time grows with the
// account's items; a posting run's start reads its nominal summary whole,
// so its time grows with the postings of the period. Syncing off: the walk
// and the reads, not the disk.
#include <benchmark/benchmark.h>

#include "platform/host_file.h"
#include "store/account_records.h"
#include "store/company_check.h"
#include "store/file_access.h"
#include "store/nominal_posting.h"
#include "store/nominal_records.h"
#include "store/transaction_chain.h"
#include "store/update.h"
#include "tests/support/generated_company.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

constexpr int kBalanceFile = 2, kTransactionFile = 3;

LedgerTransaction invoice() {
    LedgerTransaction t;
    t.date = 870301;
    t.type = kInvoiceType;
    t.reference = "BENCH ";
    t.amount = 115.0;
    return t;
}

// Appends to customer 1 once it holds `items` items: the walk of its chain
// is the part that grows.
void BM_AppendAfterAChainOf(benchmark::State& state) {
    set_syncing_to_disk(false);
    const int items = static_cast<int>(state.range(0));
    testing::Workstation ws;
    testing::generate_customers_company(ws, "BENCH TRADING CO", 2);
    FileAccess files(ws.drives);
    files.open(kBalanceFile, "CUSTCTRL", kAccountRecordLength);
    files.open(kTransactionFile, "STRAN", kTransactionRecordLength);
    for (int n = 0; n < items; ++n) append_transaction(files, kTransactionFile, kBalanceFile, 1, invoice(), true);
    for (auto _ : state) {
        Update update(files);   // never committed: every append finds the same chain
        benchmark::DoNotOptimize(append_transaction(files, kTransactionFile, kBalanceFile, 1, invoice(), true));
    }
    set_syncing_to_disk(true);
    state.counters["items"] = items;
}
BENCHMARK(BM_AppendAfterAChainOf)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The nominal summary's check at a run's start, with `postings` postings
// of the period over the sales summary's accounts.
void BM_NominalSummaryCheckOver(benchmark::State& state) {
    set_syncing_to_disk(false);
    const int postings = static_cast<int>(state.range(0));
    testing::Workstation ws;
    testing::generate_customers_company(ws, "BENCH TRADING CO", 2);
    FileAccess files(ws.drives);
    const NominalFiles nominal{5, 6};
    files.open(nominal.account_file, "SDBSUMM", kNominalAccountRecordLength);
    files.open(nominal.transaction_file, "SDBTRANS", kNominalTransactionRecordLength);
    {
        Update update(files);
        for (int n = 0; n < postings; ++n) post_nominal(files, nominal, 1 + n % 29, 870315, "S.D.B.", n % 2 ? 1.15 : -1.15);
        update.commit();
    }
    for (auto _ : state) {
        if (!check_nominal_summary(files, nominal.account_file, nominal.transaction_file).empty()) {
            state.SkipWithError("the generated summary reads as damaged");
        }
    }
    set_syncing_to_disk(true);
    state.counters["postings"] = postings;
}
BENCHMARK(BM_NominalSummaryCheckOver)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
