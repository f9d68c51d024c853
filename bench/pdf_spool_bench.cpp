// What the PDF printer's spool costs a posting run: 1,000 invoices keyed
// through ledger entry with syncing on, printing to the test's captured
// printer (nothing on disk) and to the PDF printer (its spool appended and
// synced at each flush, the document written at the end), taken in turn;
// with the syncs per entry of each, counted at the platform's fault hook.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "exchange/pdf_printer.h"
#include "platform/host_file.h"
#include "tests/support/generated_company.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

constexpr int kAccounts = 200;
constexpr int kEntries = 1000;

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

Run ledger_entry_run(bool pdf) {
    testing::Workstation ws;
    testing::generate_customers_company(ws, "BENCH TRADING CO", kAccounts);
    ws.start_suite('S', "150387");
    ws.type(invoices(kEntries));
    int syncs = 0;
    set_file_fault([&](FileOperation operation, const std::string&) {
        if (operation == FileOperation::kSync) ++syncs;
        return 0;
    });
    const auto start = std::chrono::steady_clock::now();
    bool ended = false;
    {
        PdfPrinter document(ws.folder.file("pages.pdf"));
        Printer& printer = pdf ? static_cast<Printer&>(document) : ws.printer;
        Station station{ws.common, ws.terminal, printer, ws.drives, ws.clock, ws.station.programs};
        ended = ws.station.programs.find("ledger_entry")->run(station) == "LDGMAIN";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    set_file_fault(nullptr);
    if (!ended) throw std::runtime_error("ledger entry did not end its run");
    return {seconds / kEntries, syncs};
}

void BM_SyncedLedgerEntryPrintingToAPdf(benchmark::State& state) {
    static int repetition = 0;
    Run captured{}, pdf{};
    for (auto _ : state) {
        if (repetition++ % 2 == 0) {
            captured = ledger_entry_run(false);
            pdf = ledger_entry_run(true);
        } else {
            pdf = ledger_entry_run(true);
            captured = ledger_entry_run(false);
        }
    }
    state.counters["captured_us"] = captured.seconds_per_entry * 1e6;
    state.counters["pdf_us"] = pdf.seconds_per_entry * 1e6;
    state.counters["ratio"] = pdf.seconds_per_entry / captured.seconds_per_entry;
    state.counters["captured_syncs_per_entry"] = static_cast<double>(captured.syncs) / kEntries;
    state.counters["pdf_syncs_per_entry"] = static_cast<double>(pdf.syncs) / kEntries;
}

BENCHMARK(BM_SyncedLedgerEntryPrintingToAPdf)
        ->Iterations(1)
        ->Repetitions(4)
        ->ReportAggregatesOnly(false)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
