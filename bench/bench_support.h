// What the job-against-floor benchmarks share: the generated trading
// company kept for each size, a keyboard that types a script and a screen
// that is thrown away, a program run to the real spooling printer, the
// write() calls and peak memory of a run, and the figures of a job beside
// its floor timed alternately in the same run (the machine is shared: a
// load that comes and goes falls on both alike).
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_time_error.h"
#include "tests/support/workstation.h"
#include "ui/station.h"

namespace daybook::bench {

// The trading company of tests/support/generated_company.h, made once for
// each size and kept for the process; `restore` puts every file back as
// made (after a job that writes).
struct TradingBooks {
    std::unique_ptr<testing::Workstation> ws;
    std::map<std::string, std::string> files;   // file name to content, as made
    void restore() const;
    // The folder's files as they are now become what restore puts back.
    void take_snapshot();
};
TradingBooks& trading_books(int customers, int transactions);

class ScriptTerminal : public Terminal {
public:
    explicit ScriptTerminal(std::string_view script);
    void write(std::string_view) override {}
    int read_key() override;
    bool done() const { return keys_.empty(); }

private:
    std::deque<int> keys_;
};

// One run of a program: did it end at the ledger menu with every key
// used, what it printed, and the write() calls it made.
struct JobRun {
    bool finished = false;
    std::string printed;
    long write_calls = 0;
    double seconds = 0;
    // The memory the run took beyond what the process held when it began:
    // its peak resident size less the size before, in MB.
    double memory_mb = 0;
};
// The program runs in the books' folder with the spooling printer
// appending to PRINTED.TXT there (removed first).
JobRun run_job(testing::Workstation& ws, ProgramFunction program, std::string_view keys);

// Peak resident memory since the last reset, and resident memory now, in MB.
void reset_peak_memory();
double peak_memory_mb();
double resident_memory_mb();

double seconds_of(const std::function<void()>& work);

// A job's times and its floor's, one of each per iteration; and, for the
// jobs that read, the floor measured as the issue first measured it: the
// same records read one at a time through the store.
struct JobAndFloor {
    std::vector<double> job, floor, record_floor;
    // The job's median as the benchmark's time (manual time), and counters:
    // floor_ms, ratio (median job over median floor), and record_floor_ms
    // with record_ratio when measured.
    void report(benchmark::State& state) const;
};

// A posting job synced (as it always runs) beside its floor, alternately
// in each iteration and each from the books as made: the floor is the same
// job with syncing off plus one small write and fdatasync on the same disk
// for each of its `units` (receipts, documents). The benchmark's time is
// the synced job's per unit; `syncs_counter` counts the store's syncs
// (files and folders) per unit.
void synced_job_against_floor(benchmark::State& state, const TradingBooks& books, ProgramFunction program,
                              const std::string& keys, int units, const char* syncs_counter);

// What every floor of a ledger job reads: every account up to record 1's
// highest, its name and balance records decoded, and (walk_chains) its
// chain's transactions decoded; from the files' bytes read whole, or each
// record read through the store one at a time. Returns a sum of what was
// read, for the compiler to keep.
double walk_every_account(const std::string& names, const std::string& balances, const std::string& stran,
                          bool walk_chains);
double walk_every_account_record_by_record(const testing::Workstation& ws, bool walk_chains);

// Whole files as the floors read them: one read() each.
std::string read_whole(const std::string& path);
// Writes `bytes` to the file in pieces of 64 KB (the printer's, done
// plainly), creating or emptying it first; synced when asked.
void write_in_pieces(const std::string& path, const std::string& bytes, bool sync);

}  // namespace daybook::bench
