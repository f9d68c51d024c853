// Month-end (synced, as it always runs) and validation on the generated
// trading company: 2,000 customers and 30,000 transactions, a third of the
// items settled, and growth at 500 and 9,999 customers (30,000
// transactions) and at 10,000 transactions (2,000 customers). Each run of
// month-end starts from the same books. Beside each, timed alternately in
// the same run, its floor: the least any month-end or validation must do
// with the same files.
//   month-end: the name, balance and transaction files read whole, every
//   balance record decoded and every chain walked; the new transaction
//   file written whole to a work file and synced with its folder (its name
//   must outlast a power cut); one small journal write synced; the new
//   balance and transaction files written whole and synced.
//   validation: the ledger's and its nominal ledger's files read whole,
//   every chain walked, and what it printed written.
// job_memory_mb is the memory one run took beyond what the process held;
// syncs counts the store's syncs (files and folders) of one month-end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "bench/bench_support.h"
#include "period_end/month_end.h"
#include "period_end/validation.h"
#include "platform/host_file.h"
#include "store/file_access.h"
#include "store/account_records.h"
#include "store/nominal_records.h"
#include "store/transaction_records.h"

namespace daybook::bench {
namespace {

void synced_whole(const std::string& path, const std::string& bytes) { write_in_pieces(path, bytes, true); }

void month_end_floor(const testing::Workstation& ws, const std::string& new_balances, const std::string& new_stran) {
    benchmark::DoNotOptimize(walk_every_account(read_whole(ws.folder.file("CUSTNA")), read_whole(ws.folder.file("CUSTCTRL")),
                                                read_whole(ws.folder.file("STRAN")), true));
    synced_whole(ws.folder.file("FLOOR.WRK"), new_stran);
    sync_folder(ws.folder.path());
    synced_whole(ws.folder.file("FLOOR.JNL"), std::string(512, 'J'));
    synced_whole(ws.folder.file("FLOOR.CTRL"), new_balances);
    synced_whole(ws.folder.file("FLOOR.TRAN"), new_stran);
}

void BM_MonthEnd(benchmark::State& state) {
    const TradingBooks& books = trading_books(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    testing::Workstation& ws = *books.ws;
    set_syncing_to_disk(true);
    JobAndFloor figures;
    long records_after = 0, writes = 0, syncs = 0, job_syncs = 0;
    double job_memory = 0;
    set_file_fault([&](FileOperation operation, const std::string&) {
        if (operation == FileOperation::kSync) ++syncs;
        return 0;
    });
    for (auto _ : state) {
        books.restore();
        ::sync();   // the restored books on the disk, so the job syncs only its own writes
        syncs = 0;
        const JobRun run = run_job(ws, month_end, "Y{Enter}{Enter}Y{Enter}{Key:32}");
        job_syncs = syncs;
        if (!run.finished) state.SkipWithError("month-end did not end its run");
        figures.job.push_back(run.seconds);
        state.SetIterationTime(run.seconds);
        writes = run.write_calls;
        job_memory = run.memory_mb;
        const std::string balances = ws.folder.read("CUSTCTRL"), stran = ws.folder.read("STRAN");
        records_after = LedgerControl::decode(stran.substr(0, kTransactionRecordLength)).last_record_used;
        figures.floor.push_back(seconds_of([&] { month_end_floor(ws, balances, stran); }));
    }
    set_file_fault(nullptr);
    if (records_after >= state.range(1)) state.SkipWithError("nothing was settled");
    books.restore();
    state.counters["syncs"] = static_cast<double>(job_syncs);
    state.counters["job_memory_mb"] = job_memory;
    figures.report(state);
    state.counters["records_after"] = static_cast<double>(records_after);
    state.counters["write_calls"] = static_cast<double>(writes);
}

void validation_floor(const testing::Workstation& ws, const std::string& printed) {
    double sum = walk_every_account(read_whole(ws.folder.file("CUSTNA")), read_whole(ws.folder.file("CUSTCTRL")),
                                    read_whole(ws.folder.file("STRAN")), true);
    const std::string accounts = read_whole(ws.folder.file("SDBSUMM"));
    const std::string postings = read_whole(ws.folder.file("SDBTRANS"));
    const int count = NominalControl::decode(postings.substr(0, kNominalTransactionRecordLength)).account_count_copy;
    for (int a = 1; a <= count; ++a) {
        const NominalAccount n = NominalAccount::decode(
            accounts.substr(static_cast<std::size_t>(a - 1) * kNominalAccountRecordLength, kNominalAccountRecordLength));
        sum += n.current_balance;
        for (int r = n.first_transaction; r > 0;) {
            const NominalPosting p = NominalPosting::decode(postings.substr(
                static_cast<std::size_t>(r - 1) * kNominalTransactionRecordLength, kNominalTransactionRecordLength));
            sum += p.amount;
            r = p.next;
        }
    }
    benchmark::DoNotOptimize(sum);
    write_in_pieces(ws.folder.file("FLOOR.TXT"), printed, false);
}

// The same reads one record at a time through the store, for comparison
// with the first measurements.
void validation_record_floor(const testing::Workstation& ws, const std::string& printed) {
    double sum = walk_every_account_record_by_record(ws, true);
    FileAccess files(ws.drives);
    files.open(4, "C:SDBSUMM", kNominalAccountRecordLength);
    files.open(5, "C:SDBTRANS", kNominalTransactionRecordLength);
    const int count = NominalControl::decode(files.read(5, kNominalControlRecord)).account_count_copy;
    for (int a = 1; a <= count; ++a) {
        const NominalAccount n = NominalAccount::decode(files.read(4, a));
        for (int r = n.first_transaction; r > 0;) {
            const NominalPosting p = NominalPosting::decode(files.read(5, r));
            sum += p.amount;
            r = p.next;
        }
    }
    benchmark::DoNotOptimize(sum);
    files.close_all();
    write_in_pieces(ws.folder.file("FLOOR.TXT"), printed, false);
}

void BM_Validation(benchmark::State& state) {
    const TradingBooks& books = trading_books(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    testing::Workstation& ws = *books.ws;
    books.restore();
    JobAndFloor figures;
    JobRun run;
    for (auto _ : state) {
        run = run_job(ws, validation, "Y{Enter}");
        if (!run.finished) state.SkipWithError("validation did not end its run");
        figures.job.push_back(run.seconds);
        state.SetIterationTime(run.seconds);
        figures.floor.push_back(seconds_of([&] { validation_floor(ws, run.printed); }));
        figures.record_floor.push_back(seconds_of([&] { validation_record_floor(ws, run.printed); }));
    }
    if (run.printed.find("***   TOTALS BALANCE   ***") == std::string::npos) {
        state.SkipWithError("the generated books do not balance");
    }
    figures.report(state);
    state.counters["job_memory_mb"] = run.memory_mb;
}

// {customers, transactions}
#define SIZES ->Args({500, 30000})->Args({2000, 10000})->Args({2000, 30000})->Args({9999, 30000})
BENCHMARK(BM_MonthEnd) SIZES->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Validation) SIZES->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace daybook::bench

BENCHMARK_MAIN();
