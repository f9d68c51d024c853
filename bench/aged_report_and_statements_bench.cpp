// The month-end paperwork on the generated trading company: the aged
// debtors report and statements for every customer, their transactions
// interleaved through STRAN as a year of postings leaves them; 2,000
// customers and 30,000 transactions, and growth at 500 and 9,999 customers
// (30,000 transactions) and at 10,000 transactions (2,000 customers).
// Beside each, timed alternately in the same run, its floor: reading what
// it cannot do without (every account's name and balance record; for
// statements every chain's transactions, each decoded), the files read
// whole, and writing the bytes it printed in 64 KB pieces (and, for
// comparison with the first measurements, record_floor: the same records
// read one at a time through the store). The programs
// print through the real spooling printer to a file; printed_per_write is
// the bytes it printed over the write() calls it made; job_memory_mb the
// memory one run took beyond what the process held.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "documents/statement_layout.h"
#include "documents/statements.h"
#include "reports/aged_report.h"

namespace daybook::bench {
namespace {

// Reads every account (and, walking the chains, every transaction), then
// writes what the job printed.
void paperwork_floor(const testing::Workstation& ws, bool walk_chains, const std::string& printed) {
    benchmark::DoNotOptimize(walk_every_account(read_whole(ws.folder.file("CUSTNA")), read_whole(ws.folder.file("CUSTCTRL")),
                                                read_whole(ws.folder.file("STRAN")), walk_chains));
    write_in_pieces(ws.folder.file("FLOOR.TXT"), printed, false);
}

// The same reads one record at a time through the store, as every program
// read before, and the same writing.
void record_by_record_floor(const testing::Workstation& ws, bool walk_chains, const std::string& printed) {
    benchmark::DoNotOptimize(walk_every_account_record_by_record(ws, walk_chains));
    write_in_pieces(ws.folder.file("FLOOR.TXT"), printed, false);
}

long count_of(const std::string& text, std::string_view part) {
    long count = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
    return count;
}

void paperwork(benchmark::State& state, ProgramFunction program, std::string_view keys, bool walk_chains,
               long expected_pages, const std::function<long(const std::string&)>& pages_of) {
    const TradingBooks& books = trading_books(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    testing::Workstation& ws = *books.ws;
    JobAndFloor figures;
    JobRun last;
    for (auto _ : state) {
        last = run_job(ws, program, keys);
        if (!last.finished) state.SkipWithError("the program did not finish its run");
        figures.job.push_back(last.seconds);
        state.SetIterationTime(last.seconds);
        figures.floor.push_back(seconds_of([&] { paperwork_floor(ws, walk_chains, last.printed); }));
        figures.record_floor.push_back(seconds_of([&] { record_by_record_floor(ws, walk_chains, last.printed); }));
    }
    const long pages = pages_of(last.printed);
    if (pages < expected_pages) state.SkipWithError("an account was left out");
    figures.report(state);
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["printed_per_write"] =
        last.write_calls > 0 ? static_cast<double>(last.printed.size()) / static_cast<double>(last.write_calls) : 0;
    state.counters["job_memory_mb"] = last.memory_mb;
}

void BM_AgedReport(benchmark::State& state) {
    // Telephones printed, every category, no minimum, O.K., a key at the end.
    paperwork(state, aged_report, "{Enter}{Enter}{Enter}{Enter}{Key:32}", false, 1,
              [](const std::string& printed) { return count_of(printed, "AGED DEBTORS REPORT"); });
}

void BM_Statements(benchmark::State& state) {
    // No sample, narratives, accounts 1 to the last, option 1, one copy,
    // O.K., then "E" at the start account: a statement for every account.
    paperwork(state, statements, "{Enter}N{Enter}{Enter}{Enter}1{Enter}{Enter}{Enter}E{Enter}", true,
              state.range(0), [](const std::string& printed) { return count_of(printed, "\r\n") / kStatementFormLength; });
}

// {customers, transactions}
#define SIZES ->Args({500, 30000})->Args({2000, 10000})->Args({2000, 30000})->Args({9999, 30000})
BENCHMARK(BM_AgedReport) SIZES->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Statements) SIZES->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace daybook::bench

BENCHMARK_MAIN();
