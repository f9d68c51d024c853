// The look-up programs on generated companies, through the scripted
// workstation: the trial balance and the ledger sheets of every account
// over a full nominal ledger (NOMINAL / NOMTRANS, 247 accounts of 100
// postings each), and the account enquiry's first screen of an account
// with 12 to 400 items, which should not grow with the items behind it.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "store/nominal_posting.h"
#include "tests/support/company.h"

namespace daybook {
namespace {

constexpr int kNominalAccounts = 247;
constexpr int kPostingsPerAccount = 100;

// A posting table that puts every account of the full nominal ledger in one category.
std::string full_posting_table() {
    std::string table = "1\r\n\"ZZ\",\"ALL ACCOUNTS\",1," + std::to_string(kNominalAccounts) + "\r\n";
    for (int n = 1; n <= kNominalAccounts; ++n) table += std::string("\"ZZ\"") + (n % 10 == 0 ? "\r\n" : ",");
    return table + "\r\n";
}

// An integrated company whose nominal programs use NOMINAL / NOMTRANS, every
// account named and posted to `kPostingsPerAccount` times, in posting runs of
// one posting per account.
class FullNominalLedger {
public:
    FullNominalLedger() {
        ws.folder.write("NOMINAL.TAB", full_posting_table());
        FileAccess files(ws.drives);
        files.open(1, "NOMINAL", kNominalAccountRecordLength);
        files.open(2, "NOMTRANS", kNominalTransactionRecordLength);
        for (int n = 1; n <= kNominalAccounts; ++n)
            files.write(1, n, NominalAccount::created("NOMINAL ACCOUNT " + std::to_string(n)).encode());
        for (int run = 1; run <= kPostingsPerAccount; ++run) {
            for (int n = 1; n <= kNominalAccounts; ++n) {
                const double amount = (n % 2 == 0 ? -1 : 1) * (run * 1.25 + n * 0.01);
                post_nominal(files, NominalFiles{1, 2}, n, 870301 + run % 28, "S.D.B.", amount);
            }
        }
        files.close_all();
        company.settings("3=I").start('S');
        ws.common.nominal_file_name = "NOMINAL";
        ws.common.nominal_trans_file_name = "NOMTRANS";
        ws.common.posting_table_file_name = "NOMINAL.TAB";
        ws.common.nominal_account_count = kNominalAccounts;
    }
    // One run of nominal print with `keys`; the printed bytes.
    std::size_t print(std::string_view keys) {
        ws.printer = testing::CapturedPrinter();
        ws.terminal.clear_output();
        ws.type(keys);
        ws.run("nominal_print");
        return ws.printer.bytes().size();
    }

    testing::Workstation ws;
    testing::Company company{ws};
};

FullNominalLedger& full_ledger() {
    static FullNominalLedger ledger;
    return ledger;
}

void BM_TrialBalanceOfAFullNominalLedger(benchmark::State& state) {
    FullNominalLedger& ledger = full_ledger();
    std::size_t printed = 0;
    for (auto _ : state) printed = ledger.print("2{Enter}E{Enter}");
    state.counters["printed_bytes"] = static_cast<double>(printed);
    state.counters["accounts_per_s"] =
        benchmark::Counter(static_cast<double>(kNominalAccounts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TrialBalanceOfAFullNominalLedger)->Unit(benchmark::kMillisecond);

void BM_LedgerSheetsOfEveryAccount(benchmark::State& state) {
    FullNominalLedger& ledger = full_ledger();
    std::size_t printed = 0;
    for (auto _ : state) printed = ledger.print("3{Enter}A{Enter}E{Enter}");
    state.counters["printed_bytes"] = static_cast<double>(printed);
    state.counters["postings_per_s"] = benchmark::Counter(static_cast<double>(kNominalAccounts * kPostingsPerAccount),
                                                          benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LedgerSheetsOfEveryAccount)->Unit(benchmark::kMillisecond);

// Account 1 with `items` transactions among other accounts' items.
class EnquiryCompany {
public:
    explicit EnquiryCompany(int items) {
        company.customer(1, "MANY ITEMS LTD");
        company.customer(2, "OTHER LTD");
        for (int n = 1; n <= items; ++n) {
            LedgerTransaction t;
            t.date = 870301;
            t.type = kInvoiceType;
            t.reference = fixed_text("R" + std::to_string(n), LedgerTransaction::kReferenceWidth);
            t.amount = 10 + n;
            company.account('S', 1).transaction(t);
            if (n % 4 == 0) company.account('S', 2).transaction(t);
        }
        company.start('S');
    }
    // The enquiry up to its first pause: the first twelve items on the screen.
    void first_screen() {
        ws.terminal.clear_output();
        ws.type("1{Enter}");
        try {
            ws.run("account_enquiry");
        } catch (const InputEnded&) {
            return;   // the keys end at the first pause
        }
        throw std::logic_error("the enquiry ended before its first pause");
    }

    testing::Workstation ws;
    testing::Company company{ws, 50, 50};
};

void BM_EnquiryFirstScreen(benchmark::State& state) {
    EnquiryCompany company(static_cast<int>(state.range(0)));
    for (auto _ : state) company.first_screen();
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EnquiryFirstScreen)->Arg(12)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace daybook

BENCHMARK_MAIN();
