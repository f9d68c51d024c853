// Month-end and validation over a full open-item sales ledger: 9,999
// accounts, every one in use, and a transaction file of 32,000 records (near
// its 32,767 limit), the items of each account spread through the file; a
// third of the items settled, a third part paid, a third unpaid. Each run
// starts from the same books. The floor is the least any month-end must do
// with the same files: read every balance and transaction record, write the
// kept ones to a work file and every balance record back, and sync both.
// Peak RSS is the process's, so run one benchmark per process to read it:
//   period_end_bench --benchmark_filter=BM_MonthEnd
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/fixed_text.h"
#include "store/nominal_records.h"
#include "store/transaction_records.h"
#include "tests/support/workstation.h"

namespace daybook {
namespace {

// One above the highest i % kAccounts, so the account numbers made from it run 1 to 9,999. It is
// divisible by 3, which decides how paid and unpaid items fall among the accounts.
constexpr int kAccounts = 9999;
constexpr int kItems = 31999;   // records 2 to 32,000

// Reads in binary so record bytes arrive unchanged. A path that cannot be opened gives an empty
// string, not an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Records count from 1 and the length comes from the bytes passed in, so a file image must be
// given records of one length only: record 3 of 32 bytes lands at offset 64. A write past the end
// first grows the image with zero bytes, so the replacement never shifts what follows.
void put_record(std::string& file, long record, const Record& bytes) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * bytes.size();
    if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
    file.replace(at, bytes.size(), bytes);
}

// The company, written once; every run restores these images.
struct FullLedger {
    std::unique_ptr<testing::Workstation> ws = std::make_unique<testing::Workstation>();
    // Whole-file images, filled in by the constructor and only read afterwards, so each restore()
    // puts back identical books.
    std::string names, balances, transactions, summary;

    FullLedger() {
        NewCompany company;
        company.name = "BENCH TRADING CO";
        company.sales_accounts = kAccounts;
        company.purchase_accounts = 10;
        ws->start_suite('S', "150387");
        create_company_files(ws->drives, ws->common.status_line, company);
        // The tables are read from the source tree at run time, so it must still be where it was
        // at build time.
        for (const char* table : {"SDBSUMM.TAB", "PDBSUMM.TAB"}) {
            ws->folder.write(table, read_file(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + table));
        }
        names = ws->folder.read("CUSTNA");
        balances = ws->folder.read("CUSTCTRL");
        transactions = ws->folder.read("STRAN");
        summary = ws->folder.read("SDBSUMM");

        // Both vectors are indexed by account number, leaving slot 0 unused. A 0 in last means the
        // account has no item yet.
        std::vector<AccountBalance> accounts(kAccounts + 1);
        std::vector<long> last(kAccounts + 1, 0);
        double ledger_total = 0;
        for (int i = 0; i < kItems; ++i) {
            const long record = i + 2;
            // Neighbouring items of an account lie 9,999 records apart: account 1 owns records 2,
            // 10001, 20000 and 29999. Accounts 1 to 2002 get four items, the others three.
            const int account = i % kAccounts + 1;
            LedgerTransaction t;
            t.date = 870301 - static_cast<float>(100 * (i % 4));
            t.type = kInvoiceType;
            t.reference = fixed_text("B" + std::to_string(i % 100000), LedgerTransaction::kReferenceWidth);
            t.amount = 10.00 + (i % 97);
            // Because 9,999 divides by 3, all items of one account share a state: account 1 is
            // fully paid, account 2 part paid, account 3 unpaid. The part payment of 5.00 stays
            // below the smallest amount, 10.00, so it never settles an item.
            t.paid_or_balance = i % 3 == 0 ? t.amount : i % 3 == 1 ? 5.00 : 0;
            t.previous = static_cast<int>(last[account]);
            // Links the chain both ways. When record 10001 is added for account 1, record 2 is
            // decoded from the image, given next = 10001 and written back with its other fields
            // kept.
            if (last[account] != 0) {
                Record before = transactions.substr(static_cast<std::size_t>(last[account] - 1) * 32, 32);
                LedgerTransaction previous = LedgerTransaction::decode(before);
                previous.next = static_cast<int>(record);
                put_record(transactions, last[account], previous.encode());
            }
            put_record(transactions, record, t.encode());
            AccountBalance& b = accounts[account];
            if (b.first_transaction == 0) b.first_transaction = static_cast<int>(record);
            b.last_transaction = static_cast<int>(record);
            last[account] = record;
            // Balances take only the unpaid part, turnover the full amount: item i = 1 is 11.00
            // with 5.00 paid, adding 6.00 to the balance and 11.00 to turnover.
            const double outstanding = t.amount - t.paid_or_balance;
            b.aged_amount(i % 4) += outstanding;
            b.account_balance += outstanding;
            b.turnover_this_month += t.amount;
            ledger_total += outstanding;
        }
        for (int account = 1; account <= kAccounts; ++account) {
            AccountName name = AccountName::free();
            name.account_name = fixed_text("CUSTOMER " + std::to_string(account), AccountName::kAccountNameWidth);
            put_record(names, account, name.encode());
            put_record(balances, account, accounts[account].encode());
        }
        // Starts from the header as created, so the fields not set here survive. The last record
        // used is 32,000 because the header itself takes record 1.
        LedgerControl header = LedgerControl::decode(transactions.substr(0, 32));
        header.highest_account = kAccounts;
        header.last_record_used = kItems + 1;
        put_record(transactions, 1, header.encode());
        // Record 24 of 64 bytes starts at 23 * 64. It receives the sum of the same outstanding
        // amounts that went into the account balances, so the two agree.
        NominalAccount control = NominalAccount::decode(summary.substr(23 * 64, 64));
        control.balance_brought_forward = control.current_balance = ledger_total;
        put_record(summary, 24, control.encode());
        restore();
        ws->start_suite('S', "150387");
    }

    void restore() {
        ws->folder.write("CUSTNA", names);
        ws->folder.write("CUSTCTRL", balances);
        ws->folder.write("STRAN", transactions);
        ws->folder.write("SDBSUMM", summary);
        // A fresh printer drops the previous run's captured output.
        ws->printer = testing::CapturedPrinter();
    }
};

// Built on the first call, which each benchmark makes before its timed loop, and then shared, so
// one benchmark finds the files as the last one left them.
FullLedger& full_ledger() {
    static FullLedger ledger;
    return ledger;
}

void report_peak_rss(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark for the whole process, so it
    // includes building the images.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_MonthEnd(benchmark::State& state) {
    FullLedger& ledger = full_ledger();
    for (auto _ : state) {
        state.PauseTiming();
        // Restored before every run, untimed, since a month-end that drops settled items would
        // leave the next run a smaller file.
        ledger.restore();
        ledger.ws->type("Y{Enter}{Enter}Y{Enter}{Enter}");
        state.ResumeTiming();
        if (ledger.ws->run("month_end") != "LDGMAIN") state.SkipWithError("month-end did not end its run");
    }
    const std::string stran = ledger.ws->folder.read("STRAN");
    const LedgerControl header = LedgerControl::decode(stran.substr(0, 32));
    state.counters["records_after"] = header.last_record_used;
    // The header began at 32,000, so the run must have shed at least two records to pass. Only the
    // last iteration's file is looked at.
    if (header.last_record_used >= kItems) state.SkipWithError("nothing was settled");
    report_peak_rss(state);
}

void BM_Validation(benchmark::State& state) {
    FullLedger& ledger = full_ledger();
    // Needed because an earlier month-end may have changed the shared books.
    ledger.restore();
    for (auto _ : state) {
        state.PauseTiming();
        ledger.ws->printer = testing::CapturedPrinter();
        ledger.ws->type("Y{Enter}");
        state.ResumeTiming();
        if (ledger.ws->run("validation") != "LDGMAIN") state.SkipWithError("validation did not end its run");
    }
    // The printer is replaced before each run, so this searches the last run's output alone.
    if (ledger.ws->printer.bytes().find("***   TOTALS BALANCE   ***") == std::string::npos) {
        state.SkipWithError("the generated books do not balance");
    }
    report_peak_rss(state);
}

// Every balance and transaction record read one by one, each transaction
// written to a work file and each balance record written back, both synced.
void BM_Floor(benchmark::State& state) {
    FullLedger& ledger = full_ledger();
    ledger.restore();
    const std::string balances = ledger.ws->folder.file("CUSTCTRL");
    const std::string stran = ledger.ws->folder.file("STRAN");
    const std::string work = ledger.ws->folder.file("FLOOR.WRK");
    // Nothing is paused here: opening, syncing and closing count in the time. Balance records go
    // back unchanged, so one restore before the loop is enough, and O_TRUNC makes the work file
    // grow from empty each time.
    for (auto _ : state) {
        const int b = ::open(balances.c_str(), O_RDWR);
        const int t = ::open(stran.c_str(), O_RDONLY);
        const int w = ::open(work.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        char record[128];
        for (long r = 0; r < kAccounts; ++r) {
            benchmark::DoNotOptimize(::pread(b, record, 128, r * 128));
            benchmark::DoNotOptimize(::pwrite(b, record, 128, r * 128));
        }
        // Here r counts from 0, so up to and including kItems covers the header and all 31,999
        // items.
        for (long r = 0; r <= kItems; ++r) {
            benchmark::DoNotOptimize(::pread(t, record, 32, r * 32));
            benchmark::DoNotOptimize(::pwrite(w, record, 32, r * 32));
        }
        ::fdatasync(w);
        ::fdatasync(b);
        ::close(w);
        ::close(t);
        ::close(b);
    }
    report_peak_rss(state);
}

// The fixed iteration count keeps the library from repeating runs to find one of its own.
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MonthEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Validation)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
