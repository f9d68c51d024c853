// A posting run (ledger entry, and cash book receipts or payments allocated
// with "*") stopped at every write, and failing at every write: after the
// stop the next program finds every file exactly as it was before one of
// the run's updates or after it, every entry whose daybook or list line was
// printed is on the ledger, and every chain holds together both ways. The
// next posting program completes the stopped run: its nominal postings,
// VAT and summary (marked as recovered), so that the company's books check
// clean, the control accounts equal to the ledger totals and the VAT file
// to the VAT accounts. After a failed write the run says why (disk full,
// device I/O error) and the files are as before the update that failed.
// The entries file holds a stopped run's entries exactly when the ledger
// does, each once, with one end for the run; and every entry on the ledger
// reaches the paper once across the stopped run and its completion, which
// prints the lines that never went out, marked "*". The one exception is
// the instant between a line leaving for the printer and the run file
// counting it printed: an entry stopped there is printed again by the
// completion, marked, rather than risk one never printed.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>

#include "platform/host_file.h"
#include "store/entries_file.h"
#include "store/run_file.h"
#include "platform/run_time_error.h"
#include "store/company_check.h"
#include "store/file_access.h"
#include "tests/support/company.h"
#include "tests/support/folder_states.h"
#include "tests/support/printed_lines.h"
#include "tests/posting/chain_walk.h"

namespace daybook::testing {
namespace {

std::vector<int> entry_accounts(char ledger) {
    return ledger == 'S' ? std::vector<int>{1, 2, 1} : std::vector<int>{1, 3, 3};
}

// Three invoices, references R1 to R3, to different accounts, then the end
// of the run.
std::string ledger_entry_keys(char ledger) {
    std::string keys = "{Enter}";
    int n = 0;
    for (int account : entry_accounts(ledger)) {
        keys += "{Enter}" + std::to_string(account) + "{Enter}{Enter}R" + std::to_string(++n) +
                "{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}";
    }
    return keys + "E{Enter}";
}

// Three receipts or payments, references C1 to C3, on the accounts of the
// invoices above, each allocated with "*" (on a balance-forward ledger,
// where nothing is allocated, the last with a discount); then the end of
// the run (no remittance advices).
std::string cash_book_keys(char ledger, bool open_item) {
    std::string keys = "{Enter}B{Enter}1{Enter}{Enter}";
    const char* amounts[] = {"100.00", "50.00", "15.00"};
    int n = 0;
    for (int account : entry_accounts(ledger)) {
        keys += "{Enter}C" + std::to_string(n + 1) + "{Enter}" + std::to_string(account) + "{Enter}" + amounts[n] +
                "{Enter}";
        keys += open_item ? "{Enter}{Enter}*{Enter}E{Enter}" : n == 2 ? "1.50{Enter}" : "{Enter}";
        ++n;
    }
    return keys + "E{Enter}" + (ledger == 'P' ? "N{Enter}" : "");
}

struct Ledger {
    char ledger;
    std::string names, control, transactions, summary, nominal_transactions;
    int accounts, nominal_accounts;
    std::string program = "ledger_entry";   // the run stopped
    char reference = 'R';                     // its entries' references: R1 to R3, C1 to C3
    std::string settings = "";                // configuration characters changed ("2=B")
};
const Ledger kSales{'S', "CUSTNA", "CUSTCTRL", "STRAN", "SDBSUMM", "SDBTRANS", 40, 29};
void PrintTo(const Ledger& l, std::ostream* os) { *os << l.transactions << " " << l.program; }
const Ledger kPurchase{'P', "SUPPNA", "SUPPCTRL", "PTRAN", "PDBSUMM", "PDBTRANS", 40, 134};
const Ledger kSalesCash{'S', "CUSTNA", "CUSTCTRL", "STRAN", "SDBSUMM", "SDBTRANS", 40, 29, "cash_book", 'C'};
const Ledger kPurchaseCash{'P', "SUPPNA", "SUPPCTRL", "PTRAN", "PDBSUMM", "PDBTRANS", 40, 134, "cash_book", 'C'};
// Balance forward: each receipt or payment is records of its own.
const Ledger kSalesCashForward{'S', "CUSTNA", "CUSTCTRL", "STRAN", "SDBSUMM", "SDBTRANS", 40, 29, "cash_book", 'C', "2=B"};
const Ledger kPurchaseCashForward{'P', "SUPPNA", "SUPPCTRL", "PTRAN", "PDBSUMM", "PDBTRANS", 40, 134, "cash_book", 'C', "2=B"};

std::string run_keys(const Ledger& l) {
    return l.program == "cash_book" ? cash_book_keys(l.ledger, l.settings.empty()) : ledger_entry_keys(l.ledger);
}

std::size_t entries_printed(const Workstation& ws, char reference) {
    std::size_t count = 0;
    for (int n = 1; n <= 3; ++n) {
        count += printed_lines_with(ws, std::string(" ") + reference + std::to_string(n) + " ").empty() ? 0 : 1;
    }
    return count;
}

// The reference of entry n of the run ("R2", "C2").
std::string reference_of(const Ledger& l, int n) { return std::string(1, l.reference) + std::to_string(n); }

// How many of the lines are the daybook or list line of entry n, and how
// many of those carry the completion's mark.
struct Printings {
    int plain = 0;
    int recovered = 0;
};
Printings printings_of(const std::vector<std::string>& lines, const Ledger& l, int n) {
    const int column = l.program == "cash_book" ? 10 : 33;   // where the list or the daybook puts the reference
    Printings found;
    for (const std::string& line : lines) {
        if (line.size() < 40 || trim_right(columns(line, column, 6)) != reference_of(l, n)) continue;
        (line[8] == '*' ? found.recovered : found.plain) += 1;
    }
    return found;
}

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
        company.settings(GetParam().settings).start(GetParam().ledger);
        // Stopping a process is what is tried here, not a power cut: the
        // syncs are left out to keep the hundreds of runs quick.
        set_syncing_to_disk(false);
        if (GetParam().program == "cash_book") {
            // The items the receipts or payments settle, posted by ledger
            // entry so that the nominal ledger has them too.
            ws.type(ledger_entry_keys(GetParam().ledger));
            ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
            ws.printer = CapturedPrinter();
        }
        ASSERT_TRUE(check_company(ws.drives, {.compare_vat = true}).clean());
        before = snapshot(ws);
        record_states();
    }
    std::size_t entries_printed() const { return daybook::testing::entries_printed(ws, GetParam().reference); }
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
        ws.type(run_keys(GetParam()));
        EXPECT_EQ(ws.run(GetParam().program), "LDGMAIN");
        set_file_fault(nullptr);
        if (snapshot(ws) != states.back()) states.push_back(snapshot(ws));
        restore(ws, before);
    }

    // The next program after the stop: it opens the company (which finishes
    // or drops what was left), then ledger entry completes the stopped run,
    // and one more entry to another account and the end of its run must go
    // through cleanly.
    void next_program_and_checks(const std::string& what, std::size_t acknowledged,
                                 const std::vector<std::string>& stopped_printed) {
        {
            FileAccess files(ws.drives);
            files.open(1, GetParam().transactions, kTransactionRecordLength);
        }
        // How many entries the stopped run's file counted printed.
        long marked = 0;
        bool summary_owed = false;
        for (const std::string& name : run_files(ws)) {
            const std::string bytes = ws.folder.read(name);
            if (const std::optional<RunHeader> header = RunHeader::decode(bytes.substr(0, kRunRecordLength))) {
                marked = header->printed;
                summary_owed = header->summary_owed();
            }
        }
        const Snapshot now = snapshot(ws);
        const int state = matching_state(now, states);
        ASSERT_GE(state, 0) << what << ": the files are neither before nor after an update; differing from the "
                            << "state before: " << differing(now, states.front());
        // States 1, 2, 3 hold the first 1, 2, 3 entries.
        EXPECT_GE(static_cast<std::size_t>(state), acknowledged) << what << ": an acknowledged entry was lost";
        expect_chains_whole(ws, GetParam(), what);

        ws.printer = CapturedPrinter();
        ws.terminal.clear_output();
        ws.type("{Enter}{Enter}4{Enter}{Enter}NEXT{Enter}10.00{Enter}{Enter}{Enter}{Enter}{Enter}E{Enter}");
        EXPECT_EQ(ws.run("ledger_entry"), "LDGMAIN") << what;
        expect_chains_whole(ws, GetParam(), what + ", after the next run");

        // The stopped run was completed exactly when it had entries on the
        // ledger that its end had not yet posted: states 1 to 3.
        const bool stopped_with_entries = state >= 1 && state <= 3;
        EXPECT_EQ(!printed_lines_with(ws, "RECOVERED RUN OF 15.03.87 - POSTED ON RESTART").empty(), stopped_with_entries)
            << what << " (state " << state << ")";
        EXPECT_EQ(output_contains(ws, "STOPPED RUN OF 15.03.87 POSTED TO THE NOMINAL LEDGER"), stopped_with_entries)
            << what;
        // A run posted but stopped before its summary was marked printed
        // has its summary printed by the next.
        EXPECT_EQ(!printed_lines_with(ws, "RECOVERED SUMMARY OF RUN OF 15.03.87").empty(), summary_owed)
            << what << " (state " << state << ")";
        if (summary_owed) {
            EXPECT_EQ(state, 4) << what << ": a summary owed by a run not posted";
        }
        EXPECT_EQ(run_files(ws), std::vector<std::string>{}) << what << ": a run file was left";
        const CompanyCheck check = check_company(ws.drives, {.compare_vat = true});
        EXPECT_TRUE(check.clean()) << what << " (state " << state << "): " << ::testing::PrintToString(check.lines());
        expect_entries_file_as_ledger(what, std::min(state, 3), state >= 1);
        expect_each_entry_printed_once(what, std::min(state, 3), stopped_printed, marked);
        for (const std::string& name : run_files(ws)) ::unlink(ws.folder.file(name).c_str());
        restore(ws, before);
    }

    // The stopped run's entries in the entries file: the first `posted`,
    // each once, and one end for the run when it had entries.
    void expect_entries_file_as_ledger(const std::string& what, int posted, bool ended) {
        const Ledger& l = GetParam();
        const EntriesLog log = entries_log(ws, l.ledger);
        std::vector<const LoggedEntry*> run;
        for (const LoggedEntry& e : log.entries()) {
            const std::string reference = trim_right(e.head.reference);
            if (reference.size() == 2 && reference[0] == l.reference) run.push_back(&e);
        }
        ASSERT_EQ(static_cast<int>(run.size()), posted) << what << ": the entries file and the ledger differ";
        for (int n = 1; n <= posted; ++n) {
            EXPECT_EQ(trim_right(run[static_cast<std::size_t>(n - 1)]->head.reference), reference_of(l, n)) << what;
        }
        int ends = 0;
        for (const LoggedRunEnd& end : log.run_ends()) ends += posted > 0 && end.head.run == run.front()->head.run;
        EXPECT_EQ(ends, ended ? 1 : 0) << what << ": the stopped run's end recorded " << ends << " times";
    }

    // Across the lines the stopped run printed and the completion's, each
    // entry on the ledger once; an entry stopped between its line and the
    // mark that counts it printed, twice, the second marked.
    void expect_each_entry_printed_once(const std::string& what, int posted, const std::vector<std::string>& stopped,
                                        long marked) {
        const Ledger& l = GetParam();
        const std::vector<std::string> completion = ws.printer.lines();
        int printed_by_stopped = 0;
        for (int n = 1; n <= 3; ++n) printed_by_stopped += printings_of(stopped, l, n).plain > 0;
        const bool between_line_and_mark = posted >= 1 && posted <= 3 && printed_by_stopped == marked + 1;
        for (int n = 1; n <= 3; ++n) {
            const Printings before = printings_of(stopped, l, n);
            const Printings after = printings_of(completion, l, n);
            const std::string entry = what + ", entry " + reference_of(l, n);
            EXPECT_EQ(before.recovered + after.plain, 0) << entry;
            if (n > posted) {
                EXPECT_EQ(before.plain + after.recovered, 0) << entry << ": printed but not on the ledger";
            } else if (between_line_and_mark && n == printed_by_stopped) {
                EXPECT_EQ(before.plain, 1) << entry;
                EXPECT_EQ(after.recovered, 1) << entry << ": stopped between its line and its mark";
            } else {
                EXPECT_EQ(before.plain + after.recovered, 1) << entry << " (marked printed " << marked << ")";
            }
        }
        if (between_line_and_mark) ++stopped_between_line_and_mark;
        if (posted > printed_by_stopped) ++stopped_before_a_line;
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
    int stopped_before_a_line = 0;          // stops with an entry posted and not yet printed
    int stopped_between_line_and_mark = 0;  // stops with a line printed and not yet counted
};

// What a stopped child had done: the entries whose lines it printed, and
// every line it printed.
struct ChildStop {
    std::size_t acknowledged = 0;
    std::vector<std::string> printed;
};

// The child runs the posting and stops itself just before write `stop_at`,
// first telling the parent through the pipe how many daybook lines it had
// printed, and what it had printed.
ChildStop run_child_stopping_at(Workstation& ws, const Ledger& ledger, int stop_at, bool kill) {
    ws.printer = CapturedPrinter();
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        int count = 0;
        set_file_fault([&](FileOperation operation, const std::string&) {
            if (operation == FileOperation::kSync || ++count < stop_at) return 0;
            const char printed = static_cast<char>('0' + entries_printed(ws, ledger.reference));
            (void)!::write(report[1], &printed, 1);
            const std::string& bytes = ws.printer.bytes();
            for (std::size_t at = 0; at < bytes.size();) {
                const ssize_t wrote = ::write(report[1], bytes.data() + at, bytes.size() - at);
                if (wrote <= 0) break;
                at += static_cast<std::size_t>(wrote);
            }
            ::close(report[1]);
            if (kill) ::raise(SIGKILL);
            ::_exit(0);
        });
        ws.type(run_keys(ledger));
        try {
            ws.run(ledger.program);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(4);   // the run ended without reaching the write
    }
    ::close(report[1]);
    char printed = '?';
    const bool told = ::read(report[0], &printed, 1) == 1;
    CapturedPrinter paper;
    char buffer[4096];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        paper.write(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!told) throw std::runtime_error("the child ran to its end before write " + std::to_string(stop_at));
    if (kill ? !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) : !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        throw std::runtime_error("the child did not stop as asked");
    }
    return {static_cast<std::size_t>(printed - '0'), paper.lines()};
}

TEST_P(PostingCrashTest, StoppedBeforeAnyWriteTheNextProgramFindsWholeUpdatesOnly) {
    ASSERT_EQ(states.size(), 5u) << "before, after each of three entries, after the nominal run";
    ASSERT_GT(writes, 20);
    std::printf("%s %s: stopped before each of %d writes, by _exit and by SIGKILL\n", GetParam().transactions.c_str(),
                GetParam().program.c_str(), writes);
    for (bool kill : {false, true}) {
        for (int n = 1; n <= writes; ++n) {
            const std::string what = std::string(kill ? "SIGKILL" : "_exit") + " before write " + std::to_string(n);
            const ChildStop stop = run_child_stopping_at(ws, GetParam(), n, kill);
            next_program_and_checks(what, stop.acknowledged, stop.printed);
            if (HasFatalFailure()) return;
        }
    }
    std::printf("%s %s: %d stops with an entry posted and not yet printed, %d between a line and its mark\n",
                GetParam().transactions.c_str(), GetParam().program.c_str(), stopped_before_a_line,
                stopped_between_line_and_mark);
    EXPECT_GT(stopped_before_a_line, 0) << "the completion printed no missing line";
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
            ws.type(run_keys(GetParam()));
            int raised = 0;
            std::string message;
            try {
                ws.run(GetParam().program);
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
            const std::size_t printed = entries_printed();
            const Snapshot now = snapshot(ws);
            // The write that marks the summary printed comes after the
            // end's update: failing, it leaves the run posted.
            const bool summary_printed = !printed_lines_with(ws, "NOMINAL UPDATED").empty();
            const std::size_t expected = summary_printed ? states.size() - 1 : printed;
            EXPECT_EQ(matching_state(now, states), static_cast<int>(expected))
                << what << ": the files are not as before the failed update; differing: "
                << differing(now, states[expected]);
            while (ws.terminal.keys_left() > 0) ws.terminal.read_key();   // the keys the run did not use
            next_program_and_checks(what, printed, ws.printer.lines());
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(failed_runs, 2 * 15) << "a failure tried at each write of the run's journals and records";
}

INSTANTIATE_TEST_SUITE_P(BothLedgers, PostingCrashTest,
                         ::testing::Values(kSales, kPurchase, kSalesCash, kPurchaseCash, kSalesCashForward,
                                           kPurchaseCashForward),
                         [](const ::testing::TestParamInfo<Ledger>& info) {
                             return std::string(info.param.ledger == 'S' ? "Sales" : "Purchase") +
                                    (info.param.program == "cash_book" ? "CashBook" : "") +
                                    (info.param.settings.empty() ? "" : "BalanceForward");
                         });

}  // namespace
}  // namespace daybook::testing
