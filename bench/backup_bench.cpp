// A backup of the generated trading company (2,000 customers, 30,000
// transactions): the whole backup as daybook-backup takes it (the company
// held, read, checksummed, compressed, written and synced, read back from
// the disk and checked), the moments the company is held still (what the
// terminals wait for), and a restore into a new folder. Syncing is as a
// user has it (on) unless DAYBOOK_SYNC=0 is set.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "backup/company_backup.h"
#include "backup/company_folders.h"
#include "backup/company_restore.h"
#include "backup/held_company.h"
#include "platform/host_file.h"
#include "store/status_file.h"
#include "tests/support/generated_company.h"

namespace daybook {
namespace {

constexpr int kAccounts = 2000;
constexpr int kTransactions = 30000;

struct TradingCompany {
    testing::Workstation ws;
    testing::TempFolder backups;
    testing::TempFolder restores;
    TradingCompany() {
        set_syncing_to_disk(false);
        testing::generate_trading_company(ws, "TRADING COMPANY", kAccounts, kTransactions);
        set_syncing_to_disk(true);
    }
};

TradingCompany& trading_company() {
    static TradingCompany company;
    return company;
}

void BM_Backup(benchmark::State& state) {
    TradingCompany& company = trading_company();
    BackupResult result;
    int n = 0;
    for (auto _ : state) {
        result = take_backup(company.ws.drives, {company.backups.path(), 1, {{2025, 1, 5}, 9, n / 60 % 60, n % 60}, {}});
        ++n;
    }
    state.counters["files"] = static_cast<double>(result.files);
    state.counters["company_kb"] = static_cast<double>(result.company_bytes) / 1024.0;
    state.counters["archive_kb"] = static_cast<double>(result.archive_bytes) / 1024.0;
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);

// How long terminals wait: the company held still while its files are read.
void BM_CompanyHeldStill(benchmark::State& state) {
    TradingCompany& company = trading_company();
    const std::vector<CompanyFolder> folders = company_folders(company.ws.drives, read_status_line(company.ws.drives));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const HeldCompany held(company.ws.drives, folders, company.backups.path(), {});
        bytes = 0;
        for (const CompanyFile& file : held.files()) bytes += held.read(file).size();
    }
    state.counters["company_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_CompanyHeldStill)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
    TradingCompany& company = trading_company();
    const std::string archive = take_backup(company.ws.drives, {company.backups.path(), 1, {{2025, 1, 6}, 9, 0, 0}, {}}).archive;
    int n = 0;
    for (auto _ : state) {
        const std::string folder = company.restores.file("copy" + std::to_string(n++));
        benchmark::DoNotOptimize(restore_backup(archive, folder));
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
