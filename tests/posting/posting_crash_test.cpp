// A posting run stopped at every write, and failing at every write: after
// the stop the next program finds every file exactly as it was before one
// of the run's updates or after it, every entry whose daybook line was
// printed is on the ledger, and every chain holds together both ways.
// After a failed write the run says why (disk full, device I/O error) and
// the files are as before the update that failed.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>

#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "store/file_access.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"
#include "tests/posting/chain_walk.h"

namespace daybook::testing {
namespace {

using Snapshot = std::map<std::string, std::string>;

// Every file of the company folder but the journals' folder.
Snapshot snapshot(const Workstation& ws) {
    Snapshot files;
    DIR* dir = ::opendir(ws.folder.path().c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || name == "JOURNALS") continue;
        files[name] = ws.folder.read(name);
    }
    ::closedir(dir);
    return files;
}

void restore(const Workstation& ws, const Snapshot& files) {
    for (const auto& [name, bytes] : files) ws.folder.write(name, bytes);
}

// The index of the state the folder equals, or -1 when it is none of them.
int matching_state(const Snapshot& now, const std::vector<Snapshot>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i] == now) return static_cast<int>(i);
    }
    return -1;
}

// The names of the files of the state that differ from the folder, for a
// failure's message.
std::string differing(const Snapshot& now, const Snapshot& state) {
    std::string out;
    for (const auto& [name, bytes] : state) {
        auto it = now.find(name);
        if (it == now.end() || it->second != bytes) out += name + " ";
    }
    return out;
}

// Three entries to different accounts, then the end of the run.
std::string run_keys(char ledger) {
    std::string keys = "{Enter}";
    const std::vector<int> accounts = ledger == 'S' ? std::vector<int>{1, 2, 1} : std::vector<int>{1, 3, 3};
    int n = 0;
    for (int account : accounts) {
        keys += "{Enter}" + std::to_string(account) + "{Enter}{Enter}R" + std::to_string(++n) +
                "{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}";
    }
    return keys + "E{Enter}";
}

std::size_t entries_printed(const Workstation& ws) {
    std::size_t count = 0;
    for (int n = 1; n <= 3; ++n) count += printed_lines_with(ws, " R" + std::to_string(n) + " ").empty() ? 0 : 1;
    return count;
}

struct Ledger {
    char ledger;
    std::string names, control, transactions, summary, nominal_transactions;
    int accounts, nominal_accounts;
};
const Ledger kSales{'S', "CUSTNA", "CUSTCTRL", "STRAN", "SDBSUMM", "SDBTRANS", 40, 29};
void PrintTo(const Ledger& l, std::ostream* os) { *os << l.transactions; }
const Ledger kPurchase{'P', "SUPPNA", "SUPPCTRL", "PTRAN", "PDBSUMM", "PDBTRANS", 40, 134};

class PostingCrashTest : public ::testing::TestWithParam<Ledger> {
protected:
    void SetUp() override {
        Company company(ws);
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS");
        company.customer(4, "CROWN STORES");
        company.supplier(1, "NORTHERN SUPPLIES");
        company.supplier(3, "WESTERN TIMBER");
        company.supplier(4, "EASTERN PAPER");
        company.start(GetParam().ledger);
        // Stopping a process is what is tried here, not a power cut: the
        // syncs are left out to keep the hundreds of runs quick.
        set_syncing_to_disk(false);
        before = snapshot(ws);
        record_states();
    }
    void TearDown() override {
        set_file_fault(nullptr);
        set_syncing_to_disk(true);
    }

    // One clean run, keeping the folder as it stands at each write of a
    // journal (before and after each update) and at the end, each state
    // once, and counting the writes.
    void record_states() {
        states.push_back(before);
        set_file_fault([this](FileOperation operation, const std::string& path) {
            if (operation == FileOperation::kSync) return 0;
            ++writes;
            if (operation == FileOperation::kWrite && path.find("/JNL.") != std::string::npos) {
                if (snapshot(ws) != states.back()) states.push_back(snapshot(ws));
            }
            return 0;
        });
        ws.type(run_keys(GetParam().ledger));
        EXPECT_EQ(ws.run("ledger_entry"), "LDGMAIN");
        set_file_fault(nullptr);
        if (snapshot(ws) != states.back()) states.push_back(snapshot(ws));
        restore(ws, before);
    }

    // The next program after the stop: it opens the company (which finishes
    // or drops what was left), then one more entry to another account and
    // the end of its run must go through cleanly.
    void next_program_and_checks(const std::string& what, std::size_t acknowledged) {
        {
            FileAccess files(ws.drives);
            files.open(1, GetParam().transactions, kTransactionRecordLength);
        }
        const Snapshot now = snapshot(ws);
        const int state = matching_state(now, states);
        ASSERT_GE(state, 0) << what << ": the files are neither before nor after an update; differing from the "
                            << "state before: " << differing(now, states.front());
        // States 1, 2, 3 hold the first 1, 2, 3 entries.
        EXPECT_GE(static_cast<std::size_t>(state), acknowledged) << what << ": an acknowledged entry was lost";
        expect_chains_whole(ws, GetParam(), what);

        ws.printer = CapturedPrinter();
        ws.type("{Enter}{Enter}4{Enter}{Enter}NEXT{Enter}10.00{Enter}{Enter}{Enter}{Enter}{Enter}E{Enter}");
        EXPECT_EQ(ws.run("ledger_entry"), "LDGMAIN") << what;
        expect_chains_whole(ws, GetParam(), what + ", after the next run");
        restore(ws, before);
    }

    static void expect_chains_whole(const Workstation& ws, const Ledger& l, const std::string& what) {
        const ChainReport ledger = walk_ledger_chains(ws.folder, l.control, l.transactions, l.accounts);
        EXPECT_EQ(ledger.problems, std::vector<std::string>{}) << what;
        const ChainReport nominal = walk_nominal_chains(ws.folder, l.summary, l.nominal_transactions, l.nominal_accounts);
        EXPECT_EQ(nominal.problems, std::vector<std::string>{}) << what;
    }

    Workstation ws;
    Snapshot before;
    std::vector<Snapshot> states;
    int writes = 0;
};

// The child runs the posting and stops itself just before write `stop_at`,
// first telling the parent through the pipe how many daybook lines it had
// printed.
std::size_t run_child_stopping_at(Workstation& ws, char ledger, int stop_at, bool kill) {
    ws.printer = CapturedPrinter();
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        int count = 0;
        set_file_fault([&](FileOperation operation, const std::string&) {
            if (operation == FileOperation::kSync || ++count < stop_at) return 0;
            const char printed = static_cast<char>('0' + entries_printed(ws));
            (void)!::write(report[1], &printed, 1);
            if (kill) ::raise(SIGKILL);
            ::_exit(0);
        });
        ws.type(run_keys(ledger));
        try {
            ws.run("ledger_entry");
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(4);   // the run ended without reaching the write
    }
    ::close(report[1]);
    char printed = '?';
    const bool told = ::read(report[0], &printed, 1) == 1;
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!told) throw std::runtime_error("the child ran to its end before write " + std::to_string(stop_at));
    if (kill ? !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) : !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        throw std::runtime_error("the child did not stop as asked");
    }
    return static_cast<std::size_t>(printed - '0');
}

TEST_P(PostingCrashTest, StoppedBeforeAnyWriteTheNextProgramFindsWholeUpdatesOnly) {
    ASSERT_EQ(states.size(), 5u) << "before, after each of three entries, after the nominal run";
    ASSERT_GT(writes, 20);
    for (bool kill : {false, true}) {
        for (int n = 1; n <= writes; ++n) {
            const std::string what = std::string(kill ? "SIGKILL" : "_exit") + " before write " + std::to_string(n);
            const std::size_t acknowledged = run_child_stopping_at(ws, GetParam().ledger, n, kill);
            next_program_and_checks(what, acknowledged);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_P(PostingCrashTest, AFullDiskOrIoErrorAtAnyWriteLeavesTheFilesAsBeforeTheUpdate) {
    int failed_runs = 0;
    for (const auto& [err, code] : {std::pair{ENOSPC, kDiskFull}, std::pair{EIO, kDeviceIoError}}) {
        for (int n = 1; n <= writes; ++n) {
            const std::string what = std::string(err == ENOSPC ? "ENOSPC" : "EIO") + " at write " + std::to_string(n);
            ws.printer = CapturedPrinter();
            int count = 0;
            set_file_fault([&, err = err](FileOperation operation, const std::string&) {
                if (operation != FileOperation::kWrite) return 0;
                return ++count == n ? err : 0;
            });
            ws.type(run_keys(GetParam().ledger));
            int raised = 0;
            std::string message;
            try {
                ws.run("ledger_entry");
            } catch (const RunTimeError& e) {
                raised = e.code();
                message = e.what();
            }
            set_file_fault(nullptr);
            if (count < n) {   // past the last write of the run: nothing failed
                restore(ws, before);
                break;
            }
            ++failed_runs;
            EXPECT_EQ(raised, code) << what << ": " << message;
            EXPECT_NE(message.find(error_text(code)), std::string::npos) << message;
            const std::size_t printed = entries_printed(ws);
            const Snapshot now = snapshot(ws);
            EXPECT_EQ(matching_state(now, states), static_cast<int>(printed))
                << what << ": the files are not as before the failed update; differing: "
                << differing(now, states[printed]);
            while (ws.terminal.keys_left() > 0) ws.terminal.read_key();   // the keys the run did not use
            next_program_and_checks(what, printed);
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(failed_runs, 2 * 15) << "a failure tried at each write of the run's journals and records";
}

INSTANTIATE_TEST_SUITE_P(BothLedgers, PostingCrashTest, ::testing::Values(kSales, kPurchase),
                         [](const ::testing::TestParamInfo<Ledger>& info) {
                             return std::string(info.param.ledger == 'S' ? "Sales" : "Purchase");
                         });

}  // namespace
}  // namespace daybook::testing
