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
#include "tests/support/generated_company.h"
#include "tests/support/keys.h"

namespace daybook::bench {

void TradingBooks::restore() const {
    for (const auto& entry : std::filesystem::directory_iterator(ws->folder.path())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !files.count(name)) std::filesystem::remove(entry.path());
    }
    for (const auto& [name, bytes] : files) ws->folder.write(name, bytes);
}

TradingBooks& trading_books(int customers, int transactions) {
    static std::map<std::pair<int, int>, TradingBooks> made;
    TradingBooks& books = made[{customers, transactions}];
    if (!books.ws) {
        books.ws = std::make_unique<testing::Workstation>();
        const bool syncing = syncing_to_disk();
        set_syncing_to_disk(false);   // only the making is quicker
        testing::generate_trading_company(*books.ws, "BENCH TRADING CO", customers, transactions);
        set_syncing_to_disk(syncing);
        books.take_snapshot();
    }
    return books;
}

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
    if (keys_.empty()) throw InputEnded("the benchmark's keys ran out");
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

long write_calls() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long value = 0;
    while (io >> name >> value) {
        if (name == "syscw:") return value;
    }
    return -1;
}

void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double peak_memory_mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double seconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

JobRun run_job(testing::Workstation& ws, ProgramFunction program, std::string_view keys) {
    const std::string printed = ws.folder.file("PRINTED.TXT");
    std::filesystem::remove(printed);
    JobRun run;
    ScriptTerminal terminal(keys);
    const long writes_before = write_calls();
    run.seconds = seconds_of([&] {
        SpoolPrinter printer(printed);
        Station station{ws.common, terminal, printer, ws.drives, ws.clock, suite_programs()};
        run.finished = program(station) == "LDGMAIN" && terminal.done();
        printer.flush();   // as the chain does when the program ends
    });
    run.write_calls = write_calls() - writes_before;
    run.printed = ws.folder.read("PRINTED.TXT");
    return run;
}

namespace {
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
    if (!record_floor.empty()) {
        const double record_median = median(record_floor);
        state.counters["record_floor_ms"] = record_median * 1000;
        state.counters["record_ratio"] = record_median > 0 ? job_median / record_median : 0;
    }
}

std::string read_whole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
    ::close(fd);
    if (got != size) throw std::runtime_error("cannot read " + path);
    return bytes;
}

void write_in_pieces(const std::string& path, const std::string& bytes, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::size_t size = std::min(kPiece, bytes.size() - at);
        if (::write(fd, bytes.data() + at, size) != static_cast<ssize_t>(size)) throw std::runtime_error("cannot write " + path);
    }
    if (sync) ::fdatasync(fd);
    ::close(fd);
}

}  // namespace daybook::bench
