// The job-against-floor benchmarks' shared pieces.
#include "bench/bench_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/host_file.h"
#include "platform/printer.h"
#include "programs/registry.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/transaction_records.h"
#include "tests/support/generated_company.h"
#include "tests/support/keys.h"
#include "tests/support/process_io.h"

namespace daybook::bench {

// Runs suite programs against generated books and measures them beside a floor of bare reads and
// writes. trading_books makes a company once per size and snapshots its files, and restore puts
// them back between runs that change them. run_job plays scripted keys to a program and gathers
// its time, write calls, memory and printed output. The walk functions, read_whole and
// write_in_pieces do the floor's work, and JobAndFloor reports medians of both as counters.
// Company, process memory peak, sync setting and file hook are shared state, so the order of steps
// within a run matters.
void TradingBooks::restore() const {
    for (const auto& entry : std::filesystem::directory_iterator(ws->folder.path())) {
        const std::string name = entry.path().filename().string();
        // Files a run has left behind, such as PRINTED.TXT and FLOOR.SYN, are removed unless the
        // snapshot holds them. Subfolders are left alone.
        if (entry.is_regular_file() && !files.count(name)) std::filesystem::remove(entry.path());
    }
    for (const auto& [name, bytes] : files) ws->folder.write(name, bytes);
}

// The books are kept for the life of the process, and callers with the same two sizes share them.
// A map's elements stay put when others are added, so the returned reference remains valid.
TradingBooks& trading_books(int customers, int transactions) {
    static std::map<std::pair<int, int>, TradingBooks> made;
    TradingBooks& books = made[{customers, transactions}];
    if (!books.ws) {
        books.ws = std::make_unique<testing::Workstation>();
        const bool syncing = syncing_to_disk();
        set_syncing_to_disk(false);   // only the making is quicker
        testing::generate_trading_company(*books.ws, "BENCH TRADING CO", customers, transactions);
        set_syncing_to_disk(syncing);
        // Taken before any program runs, so that restore goes back to the books as generated.
        books.take_snapshot();
    }
    return books;
}

// Replaces the earlier snapshot with the bytes of the regular files directly in the folder, keyed
// by file name.
void TradingBooks::take_snapshot() {
    files.clear();
    for (const auto& entry : std::filesystem::directory_iterator(ws->folder.path())) {
        if (entry.is_regular_file()) {
            const std::string name = entry.path().filename().string();
            files[name] = ws->folder.read(name);
        }
    }
}

ScriptTerminal::ScriptTerminal(std::string_view script) : keys_(testing::parse_keys(script)) {}

int ScriptTerminal::read_key() {
    // A program that asks for more keys than the script holds is stopped by the exception instead
    // of waiting for input that cannot come.
    if (keys_.empty()) throw InputEnded("the benchmark's keys ran out");
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

// On Linux, writing 5 here sets the process's peak resident size back to its current size. Without
// it, peak_memory_mb would still show the highest point of an earlier run.
void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

namespace {
// field includes the colon and must start the line. The kernel gives the value in kB, so "VmHWM:
// 2048 kB" yields 2.0; a field that is not found yields 0.
double status_mb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    }
    return 0;
}
}  // namespace

double peak_memory_mb() { return status_mb("VmHWM:"); }
double resident_memory_mb() { return status_mb("VmRSS:"); }

double seconds_of(const std::function<void()>& work) {
    // The steady clock is not moved by changes to the system time, so the difference cannot be
    // negative.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

JobRun run_job(testing::Workstation& ws, ProgramFunction program, std::string_view keys) {
    const std::string printed = ws.folder.file("PRINTED.TXT");
    std::filesystem::remove(printed);
    JobRun run;
    ScriptTerminal terminal(keys);
    reset_peak_memory();
    // Read after the peak is reset and before the job starts, as the base that is taken from the
    // peak below.
    const double resident_before = resident_memory_mb();
    const long writes_before = testing::write_calls();
    run.seconds = seconds_of([&] {
        // The printer lives inside the timed work, so opening the output, flushing it and
        // destroying the printer all count towards the job's time.
        SpoolPrinter printer(printed);
        Station station{ws.common, terminal, printer, ws.drives, ws.clock, suite_programs()};
        // A run counts as finished when the program hands over to LDGMAIN and the terminal reports
        // its script done; one that stops early with keys to spare does not.
        run.finished = program(station) == "LDGMAIN" && terminal.done();
        printer.flush();   // as the chain does when the program ends
    });
    run.write_calls = testing::write_calls() - writes_before;
    run.memory_mb = peak_memory_mb() - resident_before;
    // Read back last, so that holding the printed text does not raise the peak already taken.
    run.printed = ws.folder.read("PRINTED.TXT");
    return run;
}

namespace {
// Works on its own copy, since sorting would disturb the caller's order of runs. An even count
// gives the upper of the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}  // namespace

void JobAndFloor::report(benchmark::State& state) const {
    const double job_median = median(job), floor_median = median(floor);
    state.counters["floor_ms"] = floor_median * 1000;
    state.counters["ratio"] = floor_median > 0 ? job_median / floor_median : 0;
    // The record-by-record figures are reported just for benchmarks that gathered them.
    if (!record_floor.empty()) {
        const double record_median = median(record_floor);
        state.counters["record_floor_ms"] = record_median * 1000;
        state.counters["record_ratio"] = record_median > 0 ? job_median / record_median : 0;
    }
}

// Runs the job twice from the same books, with syncing and without. The floor is the unsynced time
// plus one synced 512-byte write per unit: for 10 units, 20 ms unsynced and 3 ms a write give 50
// ms, reported as 5 ms a unit. units must be positive, as the figures are divided by it.
void synced_job_against_floor(benchmark::State& state, const TradingBooks& books, ProgramFunction program,
                              const std::string& keys, int units, const char* syncs_counter) {
    testing::Workstation& ws = *books.ws;
    JobAndFloor figures;
    long syncs = 0;
    // The hook serves as a counter and returns 0 for any operation. It refers to the local syncs,
    // so it must be taken off before this function returns.
    set_file_fault([&](FileOperation operation, const std::string&) {
        if (operation == FileOperation::kSync) ++syncs;
        return 0;
    });
    for (auto _ : state) {
        books.restore();
        ::sync();   // the restored books on the disk, so the job syncs only its own writes
        set_syncing_to_disk(true);
        // Cleared after the restore, so that the count covers the job alone; it is saved below
        // before the second run can add to it.
        syncs = 0;
        const JobRun synced = run_job(ws, program, keys);
        const long synced_syncs = syncs;
        books.restore();
        ::sync();
        set_syncing_to_disk(false);
        const JobRun unsynced = run_job(ws, program, keys);
        set_syncing_to_disk(true);
        if (!synced.finished || !unsynced.finished) state.SkipWithError("the program did not end its run");
        double floor = unsynced.seconds;
        for (int n = 0; n < units; ++n) {
            floor += seconds_of([&] { write_in_pieces(ws.folder.file("FLOOR.SYN"), std::string(512, 'S'), true); });
        }
        figures.job.push_back(synced.seconds / units);
        figures.floor.push_back(floor / units);
        state.SetIterationTime(synced.seconds / units);
        state.counters[syncs_counter] = static_cast<double>(synced_syncs) / units;
    }
    set_file_fault(nullptr);
    books.restore();
    figures.report(state);
}

double walk_every_account(const std::string& names, const std::string& balances, const std::string& stran,
                          bool walk_chains) {
    // Record numbers start at 1: record 3 of 512-byte records begins at byte 1024.
    const auto record = [](const std::string& file, long n, std::size_t length) {
        return file.substr(static_cast<std::size_t>(n - 1) * length, length);
    };
    const int highest = LedgerControl::decode(record(stran, kLedgerControlRecord, kTransactionRecordLength)).highest_account;
    double sum = 0;
    for (int a = 1; a <= highest; ++a) {
        benchmark::DoNotOptimize(AccountName::decode(record(names, a, kAccountRecordLength)));
        const AccountBalance b = AccountBalance::decode(record(balances, a, kAccountRecordLength));
        sum += b.current_month;
        // A chain starts at the account's first transaction and follows next until a number that
        // is not positive. Without walk_chains it starts at 0, so no transaction is read.
        for (int r = walk_chains ? b.first_transaction : 0; r > 0;) {
            const LedgerTransaction t = LedgerTransaction::decode(record(stran, r, kTransactionRecordLength));
            sum += t.amount - t.paid_or_balance;
            r = t.next;
        }
    }
    return sum;
}

// Does the same decoding and sums as walk_every_account, so that the two differ in how records are
// fetched. Files 1, 2 and 3 are the names, the balances and the transactions.
double walk_every_account_record_by_record(const testing::Workstation& ws, bool walk_chains) {
    FileAccess files(ws.drives);
    files.open(1, "C:CUSTNA", kAccountRecordLength);
    files.open(2, "C:CUSTCTRL", kAccountRecordLength);
    files.open(3, "C:STRAN", kTransactionRecordLength);
    const int highest = LedgerControl::decode(files.read(3, kLedgerControlRecord)).highest_account;
    double sum = 0;
    for (int a = 1; a <= highest; ++a) {
        benchmark::DoNotOptimize(AccountName::decode(files.read(1, a)));
        const AccountBalance b = AccountBalance::decode(files.read(2, a));
        sum += b.current_month;
        for (int r = walk_chains ? b.first_transaction : 0; r > 0;) {
            const LedgerTransaction t = LedgerTransaction::decode(files.read(3, r));
            sum += t.amount - t.paid_or_balance;
            r = t.next;
        }
    }
    files.close_all();
    return sum;
}

std::string read_whole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // pread takes its own offset, so the seek to the end need not be undone. Fewer bytes than the
    // measured size count as a failure.
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
    ::close(fd);
    if (got != size) throw std::runtime_error("cannot read " + path);
    return bytes;
}

void write_in_pieces(const std::string& path, const std::string& bytes, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    constexpr std::size_t kPiece = 64 * 1024;
    // 150,000 bytes go out as 65,536, 65,536 and 18,928. An empty string leaves an empty file with
    // no write made.
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::size_t size = std::min(kPiece, bytes.size() - at);
        if (::write(fd, bytes.data() + at, size) != static_cast<ssize_t>(size)) throw std::runtime_error("cannot write " + path);
    }
    // One sync after the last piece covers the whole file, so a synced call costs one sync
    // whatever its size.
    if (sync) ::fdatasync(fd);
    ::close(fd);
}

}  // namespace daybook::bench
