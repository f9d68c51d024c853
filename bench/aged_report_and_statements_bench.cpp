// The month-end paperwork on a large ledger: the aged debtors report over
// 2,000 customers and statements for every one of them, their 30,000
// transactions interleaved through STRAN as a year of postings leaves them.
// Beside each, in the same run, its floor: reading every account (all the
// aged report must do) and walking every chain (all a statement must read).
// The programs run to a printer that only counts, and a keyboard that only
// types, so what is timed is the program's own reading, arithmetic and page
// building.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <deque>
#include <memory>
#include <string>

#include "documents/statement_layout.h"
#include "documents/statements.h"
#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "programs/registry.h"
#include "reports/aged_report.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/fixed_text.h"
#include "store/transaction_chain.h"
#include "tests/support/company.h"
#include "tests/support/keys.h"

namespace daybook {
namespace {

constexpr int kAccounts = 2000;
constexpr int kTransactions = 30000;

// Counts what a program prints: lines, and lines holding a marker text.
class CountingPrinter : public Printer {
public:
    explicit CountingPrinter(std::string marker = "") : marker_(std::move(marker)) {}
    void write(std::string_view bytes) override {
        bytes_ += bytes.size();
        line_ += bytes;
        for (std::size_t end; (end = line_.find("\r\n")) != std::string::npos; line_.erase(0, end + 2)) {
            ++lines_;
            if (!marker_.empty() && line_.substr(0, end).find(marker_) != std::string::npos) ++marked_;
        }
    }
    long lines() const { return lines_; }
    long marked() const { return marked_; }
    long bytes() const { return bytes_; }

private:
    std::string marker_;
    std::string line_;
    long lines_ = 0, marked_ = 0, bytes_ = 0;
};

// A keyboard that types a script and a screen that is thrown away.
class ScriptTerminal : public Terminal {
public:
    explicit ScriptTerminal(std::string_view script) : keys_(testing::parse_keys(script)) {}
    void write(std::string_view) override {}
    int read_key() override {
        if (keys_.empty()) throw InputEnded("the benchmark's keys ran out");
        const int key = keys_.front();
        keys_.pop_front();
        return key;
    }
    bool done() const { return keys_.empty(); }

private:
    std::deque<int> keys_;
};

// A company of 2,000 live customers in four categories with 30,000
// invoices and credit notes appended account after account in turn, dated
// over four months, each added to the aged amount its age chooses.
struct LargeLedger {
    testing::Workstation ws;
    LargeLedger() {
        // Made without syncing each record to disk: only the making is
        // quicker, and the programs timed write nothing.
        set_syncing_to_disk(false);
        testing::Company company(ws, kAccounts, 10);
        FileAccess files(ws.drives);
        files.open(1, "CUSTNA", kAccountRecordLength);
        files.open(2, "CUSTCTRL", kAccountRecordLength);
        files.open(3, "STRAN", kTransactionRecordLength);
        for (int account = 1; account <= kAccounts; ++account) {
            AccountName name = AccountName::free();
            name.account_name = fixed_text("CUSTOMER " + std::to_string(account), AccountName::kAccountNameWidth);
            name.telephone = fixed_text("01234 " + std::to_string(500000 + account), AccountName::kTelephoneWidth);
            files.write(1, account, name.encode());
            AccountBalance balance = AccountBalance::free(870301);
            balance.category = std::string(1, static_cast<char>('A' + account % 4));
            balance.credit_limit = 100.0 * (account % 20);
            files.write(2, account, balance.encode());
        }
        LedgerControl control = LedgerControl::decode(files.read(3, kLedgerControlRecord));
        control.highest_account = kAccounts;
        files.write(3, kLedgerControlRecord, control.encode());
        constexpr float kDates[] = {870310, 870212, 870115, 861203};
        for (int n = 0; n < kTransactions; ++n) {
            const int account = 1 + n % kAccounts;
            const int age = (n / kAccounts) % 4;
            LedgerTransaction t;
            t.date = kDates[age];
            t.type = n % 7 == 6 ? kCreditNoteType : kInvoiceType;
            t.reference = fixed_text("R" + std::to_string(n), LedgerTransaction::kReferenceWidth);
            t.amount = (t.type == kInvoiceType ? 1 : -1) * (10.0 + (n % 997) * 0.37);
            AppendOptions options;
            options.update_control = [&](AccountBalance& b) {
                b.aged_amount(age) += t.amount;
                b.account_balance += t.amount;
            };
            append_transaction(files, 3, 2, account, t, true, options);
        }
        files.close_all();
        company.start('S');
        set_syncing_to_disk(true);
    }
};

LargeLedger& large_ledger() {
    static LargeLedger ledger;
    return ledger;
}

double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs a program on a script with the counting printer; false when it did
// not end at the ledger menu with every key used.
bool run_program(LargeLedger& ledger, std::string (*program)(Station&), std::string_view script,
                 CountingPrinter& printer) {
    ScriptTerminal terminal(script);
    Station station{ledger.ws.common, terminal, printer, ledger.ws.drives, ledger.ws.clock, suite_programs()};
    return program(station) == "LDGMAIN" && terminal.done();
}

void set_counters(benchmark::State& state, double pages) {
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_mb"] = peak_rss_mb();
}

// --- the aged report and its floor ------------------------------------------

void BM_AgedReport(benchmark::State& state) {
    LargeLedger& ledger = large_ledger();
    long pages = 0;
    for (auto _ : state) {
        CountingPrinter printer("AGED DEBTORS REPORT");
        // Telephones printed, every category, no minimum, O.K., a key at the end.
        if (!run_program(ledger, aged_report, "{Enter}{Enter}{Enter}{Enter}{Key:32}", printer))
            state.SkipWithError("the aged report did not finish its run");
        pages = printer.marked();
        if (printer.lines() < 2 * kAccounts) state.SkipWithError("the report left out accounts");
    }
    set_counters(state, static_cast<double>(pages));
}

// The floor: every account's balance and name record read.
void BM_ReadEveryAccount(benchmark::State& state) {
    LargeLedger& ledger = large_ledger();
    for (auto _ : state) {
        FileAccess files(ledger.ws.drives);
        files.open(1, "C:CUSTNA", kAccountRecordLength);
        files.open(2, "C:CUSTCTRL", kAccountRecordLength);
        double sum = 0;
        for (int account = 1; account <= kAccounts; ++account) {
            sum += AccountBalance::decode(files.read(2, account)).current_month;
            benchmark::DoNotOptimize(AccountName::decode(files.read(1, account)));
        }
        benchmark::DoNotOptimize(sum);
        files.close_all();
    }
    state.counters["peak_rss_mb"] = peak_rss_mb();
}

// --- statements and their floor ----------------------------------------------

void BM_Statements(benchmark::State& state) {
    LargeLedger& ledger = large_ledger();
    long pages = 0;
    for (auto _ : state) {
        CountingPrinter printer;
        // No sample, narratives, accounts 1 to the last, option 1, one copy,
        // O.K., then "E" at the start account.
        if (!run_program(ledger, statements, "{Enter}N{Enter}{Enter}{Enter}1{Enter}{Enter}{Enter}E{Enter}", printer))
            state.SkipWithError("statements did not finish the run");
        pages = printer.lines() / kStatementFormLength;
        if (pages < kAccounts) state.SkipWithError("an account had no statement");
    }
    set_counters(state, static_cast<double>(pages));
}

// The floor: every account's records read and its chain walked, each
// transaction decoded.
void BM_WalkEveryChain(benchmark::State& state) {
    LargeLedger& ledger = large_ledger();
    long walked = 0;
    for (auto _ : state) {
        FileAccess files(ledger.ws.drives);
        files.open(1, "C:CUSTNA", kAccountRecordLength);
        files.open(2, "C:CUSTCTRL", kAccountRecordLength);
        files.open(3, "C:STRAN", kTransactionRecordLength);
        walked = 0;
        double sum = 0;
        for (int account = 1; account <= kAccounts; ++account) {
            const AccountBalance balance = AccountBalance::decode(files.read(2, account));
            benchmark::DoNotOptimize(AccountName::decode(files.read(1, account)));
            for_each_in_chain(files, 3, "STRAN", balance.first_transaction, [&](long, const LedgerTransaction& t) {
                sum += t.amount;
                ++walked;
            });
        }
        benchmark::DoNotOptimize(sum);
        files.close_all();
    }
    if (walked != kTransactions) state.SkipWithError("the chains do not hold every transaction");
    state.counters["transactions"] = static_cast<double>(walked);
    state.counters["peak_rss_mb"] = peak_rss_mb();
}

BENCHMARK(BM_ReadEveryAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgedReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkEveryChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statements)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
