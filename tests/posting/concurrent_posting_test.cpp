// Eight terminals posting to one company at once: eight processes, each
// running the real ledger entry program in four runs of 250 invoices, the
// first four all to the same four accounts and the other four each to two
// accounts of its own. Afterwards no entry is lost and none is there twice,
// the books check clean (the ledger total equal to the control account, the
// VAT file to the VAT account) and each run posted only its own totals.
//
// Syncing is off (DAYBOOK_SYNC=1 in the environment keeps it on), so that the
// test takes seconds. A watchdog kills the terminals and fails the test
// should they not be done within four minutes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "platform/host_file.h"
#include "store/company_check.h"
#include "store/nominal_records.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

constexpr int kTerminals = 8;
constexpr int kRunsEach = 4;
constexpr int kEntriesPerRun = 250;
constexpr int kEntriesEach = kRunsEach * kEntriesPerRun;
constexpr int kSharedAccounts = 4;   // accounts 1 to 4, posted to by terminals 0 to 3
constexpr auto kWatchdog = std::chrono::minutes(4);

// "T30999": terminal 3's entry 999.
std::string reference(int terminal, int entry) {
    const std::string number = std::to_string(entry);
    return "T" + std::to_string(terminal) + std::string(4 - std::min<std::size_t>(4, number.size()), '0') + number;
}

int account_of(int terminal, int entry) {
    if (terminal < kTerminals / 2) return 1 + entry % kSharedAccounts;
    return kSharedAccounts + 1 + 2 * (terminal - kTerminals / 2) + entry % 2;
}

// Gross of entry n: 11.50 to 57.50, with VAT of 1.50 to 7.50.
int amount_step(int entry) { return 1 + entry % 5; }

std::string run_keys(int terminal, int run) {
    std::string keys = "{Enter}";   // the printer warning
    for (int n = run * kEntriesPerRun; n < (run + 1) * kEntriesPerRun; ++n) {
        const int step = amount_step(n);
        keys += "{Enter}" + std::to_string(account_of(terminal, n)) + "{Enter}{Enter}" + reference(terminal, n) +
                "{Enter}" + std::to_string(step * 1150 / 100) + "." + std::to_string(step * 1150 % 100 / 10) +
                "0{Enter}" + std::to_string(step * 150 / 100) + "." + std::to_string(step * 150 % 100 / 10) +
                "0{Enter}{Enter}{Enter}{Enter}";
    }
    return keys + "E{Enter}";
}

// One terminal's four runs; the exit status says how they went: 0 every
// run ended and printed each of its entries, 1 otherwise (the reason on
// standard error).
[[noreturn]] void terminal_process(Workstation& ws, int terminal) {
    try {
        for (int run = 0; run < kRunsEach; ++run) {
            ws.printer = CapturedPrinter();
            ws.type(run_keys(terminal, run));
            if (ws.run("ledger_entry") != "LDGMAIN") throw std::runtime_error("the run did not end");
            for (int n = run * kEntriesPerRun; n < (run + 1) * kEntriesPerRun; ++n) {
                if (printed_lines_with(ws, " " + reference(terminal, n) + " ").size() != 1) {
                    throw std::runtime_error(reference(terminal, n) + " not printed once on the daybook");
                }
            }
            if (printed_lines_with(ws, "***** NOMINAL UPDATED *****").size() != 1) {
                throw std::runtime_error("no posting summary");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "terminal %d: %s\n", terminal, e.what());
        ::_exit(1);
    }
    ::_exit(0);
}

TEST(ConcurrentPosting, EightTerminalsPostingAThousandEntriesEachLoseAndDuplicateNothing) {
    Workstation ws;
    Company company(ws);
    for (int account = 1; account <= kSharedAccounts + kTerminals; ++account) {
        company.customer(account, "CUSTOMER " + std::to_string(account));
    }
    company.start('S');
    const char* sync = std::getenv("DAYBOOK_SYNC");
    const bool syncing = sync && std::strcmp(sync, "1") == 0;
    set_syncing_to_disk(syncing);

    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> terminals;
    for (int t = 0; t < kTerminals; ++t) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) terminal_process(ws, t);
        terminals.push_back(pid);
    }
    std::map<pid_t, int> statuses;
    while (statuses.size() < terminals.size() && std::chrono::steady_clock::now() - start < kWatchdog) {
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, WNOHANG);
        if (done > 0) statuses[done] = status;
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto took = std::chrono::steady_clock::now() - start;
    if (statuses.size() < terminals.size()) {
        for (pid_t pid : terminals) {
            if (!statuses.count(pid)) ::kill(pid, SIGKILL);
        }
        for (pid_t pid : terminals) {
            if (!statuses.count(pid)) ::waitpid(pid, nullptr, 0);
        }
        set_syncing_to_disk(true);
        FAIL() << "the terminals were not done within the watchdog's time";
    }
    set_syncing_to_disk(true);
    std::printf("8 terminals x %d entries, syncing %s: %.1f s\n", kEntriesEach, syncing ? "on" : "off",
                std::chrono::duration<double>(took).count());
    for (pid_t pid : terminals) {
        EXPECT_TRUE(WIFEXITED(statuses[pid]) && WEXITSTATUS(statuses[pid]) == 0) << "terminal process " << pid;
    }

    // Every reference on the ledger exactly once, on its own account.
    const LedgerControl header = ledger_header(ws, 'S');
    ASSERT_EQ(header.last_record_used, 1 + kTerminals * kEntriesEach);
    std::map<std::string, int> found;
    for (int account = 1; account <= kSharedAccounts + kTerminals; ++account) {
        for (long r = account_balance(ws, 'S', account).first_transaction; r != 0;) {
            const LedgerTransaction t = transaction(ws, 'S', r);
            found[t.reference] = account;
            r = t.next;
            ASSERT_LE(found.size(), static_cast<std::size_t>(kTerminals * kEntriesEach)) << "a chain loops";
        }
    }
    int lost = 0, misplaced = 0;
    for (int t = 0; t < kTerminals; ++t) {
        for (int n = 0; n < kEntriesEach; ++n) {
            auto it = found.find(reference(t, n));
            if (it == found.end()) ++lost;
            else if (it->second != account_of(t, n)) ++misplaced;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(found.size(), static_cast<std::size_t>(kTerminals * kEntriesEach)) << "references on the chains";

    const CompanyCheck check = check_company(ws.drives, {.compare_vat = true});
    EXPECT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());
    // Each run posted its own three totals (VAT, sales, debtors control) once.
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1 + kTerminals * kRunsEach * 3);
    double gross = 0;
    for (int t = 0; t < kTerminals; ++t) {
        for (int n = 0; n < kEntriesEach; ++n) gross += 11.50 * amount_step(n);
    }
    EXPECT_NEAR(nominal_account(ws, "SDBSUMM", 24).current_balance, gross, 0.005) << "the debtors control account";

    // The entries file, appended to by every terminal at once: each entry
    // once, on its own account, each run with its entries and one end.
    const EntriesLog log = entries_log(ws, 'S');
    std::map<std::string, int> recorded;
    for (const LoggedEntry& e : log.entries()) recorded[trim_right(e.head.reference)] += 1;
    EXPECT_EQ(log.entries().size(), static_cast<std::size_t>(kTerminals * kEntriesEach));
    EXPECT_EQ(recorded.size(), static_cast<std::size_t>(kTerminals * kEntriesEach)) << "an entry recorded twice";
    for (const LoggedEntry& e : log.entries()) {
        EXPECT_EQ(e.head.account, found[trim_right(e.head.reference)]) << e.head.reference;
    }
    EXPECT_EQ(log.run_ends().size(), static_cast<std::size_t>(kTerminals * kRunsEach));
    for (const LoggedRunEnd& end : log.run_ends()) {
        EXPECT_EQ(static_cast<int>(log.of_run(end.head.run).size()), kEntriesEach / kRunsEach) << end.record;
    }
}

}  // namespace
}  // namespace daybook::testing
