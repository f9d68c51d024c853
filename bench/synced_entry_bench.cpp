// A synced ledger entry beside its floor, measured in the same run on the
// same disk: 1,000 invoices keyed through ledger entry with syncing on, the
// same 1,000 with syncing off, and 1,000 small writes each followed by
// fdatasync in a file written once beforehand (as the journal is); the floor
// of a synced entry is the unsynced entry plus one such write. Also the
// syncs (fdatasync or fsync, of a file or a folder) per entry over the run,
// counted at the platform's fault hook, which every sync passes. The three
// are taken in turn, their order changed from one repetition to the next,
// so that the load of a shared machine falls on all of them alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/host_file.h"
#include "tests/support/generated_company.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

constexpr int kAccounts = 200;
constexpr int kEntries = 1000;
constexpr int kSmallWrite = 700;   // about a ledger entry's journal entry

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An invoice of 115.00 with 15.00 VAT to each account in turn, then "E".
std::string invoices(int entries) {
    std::string keys = "{Enter}";
    for (int n = 0; n < entries; ++n) {
        keys += "{Enter}" + std::to_string(1 + n % kAccounts) + "{Enter}{Enter}S" + std::to_string(n) +
                "{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}";
    }
    return keys + "E{Enter}";
}

struct Run {
    double seconds_per_entry;
    int syncs;
};

Run ledger_entry_run(bool synced) {
    testing::Workstation ws;
    testing::generate_customers_company(ws, "BENCH TRADING CO", kAccounts);
    ws.start_suite('S', "150387");
    ws.type(invoices(kEntries));
    int syncs = 0;
    set_syncing_to_disk(synced);
    set_file_fault([&](FileOperation operation, const std::string&) {
        if (operation == FileOperation::kSync) ++syncs;
        return 0;
    });
    const auto start = std::chrono::steady_clock::now();
    const bool ended = ws.run("ledger_entry") == "LDGMAIN";
    const double seconds = seconds_since(start);
    set_file_fault(nullptr);
    set_syncing_to_disk(true);
    if (!ended) throw std::runtime_error("ledger entry did not end its run");
    return {seconds / kEntries, syncs};
}

// One small write and fdatasync, kEntries times, in a file of the same disk.
double seconds_per_small_synced_write() {
    testing::TempFolder folder;
    std::shared_ptr<HostFile> file = HostFile::open(folder.file("FLOOR"), true);
    file->write_at(0, std::string(static_cast<std::size_t>(kEntries) * kSmallWrite, '\0'));
    file->sync();
    const std::string bytes(kSmallWrite, 'x');
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kEntries; ++n) {
        file->write_at(static_cast<off_t>(n) * kSmallWrite, bytes);
        file->sync();
    }
    return seconds_since(start) / kEntries;
}

void BM_SyncedLedgerEntryBesideItsFloor(benchmark::State& state) {
    static int repetition = 0;
    Run synced{}, unsynced{};
    double write_and_sync = 0;
    for (auto _ : state) {
        // The order turns with each repetition.
        switch (repetition++ % 3) {
            case 0:
                synced = ledger_entry_run(true);
                unsynced = ledger_entry_run(false);
                write_and_sync = seconds_per_small_synced_write();
                break;
            case 1:
                unsynced = ledger_entry_run(false);
                write_and_sync = seconds_per_small_synced_write();
                synced = ledger_entry_run(true);
                break;
            default:
                write_and_sync = seconds_per_small_synced_write();
                synced = ledger_entry_run(true);
                unsynced = ledger_entry_run(false);
                break;
        }
    }
    const double floor = unsynced.seconds_per_entry + write_and_sync;
    state.counters["synced_us"] = synced.seconds_per_entry * 1e6;
    state.counters["unsynced_us"] = unsynced.seconds_per_entry * 1e6;
    state.counters["write_sync_us"] = write_and_sync * 1e6;
    state.counters["floor_us"] = floor * 1e6;
    state.counters["ratio"] = synced.seconds_per_entry / floor;
    state.counters["syncs_per_entry"] = static_cast<double>(synced.syncs) / kEntries;
}

BENCHMARK(BM_SyncedLedgerEntryBesideItsFloor)
        ->Iterations(1)
        ->Repetitions(6)
        ->ReportAggregatesOnly(false)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
