// Power cuts in a posting run (tests/support/power_cut_model.h): ledger entry
// of three invoices and a cash book run of three receipts or payments
// allocated with "*", on both ledgers. Every state a power cut may leave,
// after the next program (on a machine started again) has opened the
// company, holds the books exactly as before or after one of the run's
// updates, and no entry whose daybook or list line was printed is lost;
// ledger entry then completes the stopped run and takes one more entry, and
// the books check clean, the control accounts equal to the ledger totals
// and the VAT file to the VAT accounts, with no run file left; the entries
// file holds the run's entries exactly when the ledger does, each once, and
// the run's end once; and every entry on the ledger is on paper.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/host_file.h"
#include "store/checkpoint.h"
#include "store/company_check.h"
#include "store/file_access.h"
#include "tests/support/company.h"
#include "tests/support/power_cut_model.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

std::vector<int> entry_accounts(char ledger) {
    return ledger == 'S' ? std::vector<int>{1, 2, 1} : std::vector<int>{1, 3, 3};
}

// Three invoices, references R1 to R3, then the end of the run.
std::string ledger_entry_keys(char ledger) {
    std::string keys = "{Enter}";
    int n = 0;
    for (int account : entry_accounts(ledger)) {
        keys += "{Enter}" + std::to_string(account) + "{Enter}{Enter}R" + std::to_string(++n) +
                "{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}";
    }
    return keys + "E{Enter}";
}

// Three receipts or payments, references C1 to C3, allocated with "*".
std::string cash_book_keys(char ledger) {
    std::string keys = "{Enter}B{Enter}1{Enter}{Enter}";
    const char* amounts[] = {"100.00", "50.00", "15.00"};
    int n = 0;
    for (int account : entry_accounts(ledger)) {
        keys += "{Enter}C" + std::to_string(n + 1) + "{Enter}" + std::to_string(account) + "{Enter}" + amounts[n] +
                "{Enter}{Enter}{Enter}*{Enter}E{Enter}";
        ++n;
    }
    return keys + "E{Enter}" + (ledger == 'P' ? "N{Enter}" : "");
}

struct PostingRun {
    char ledger;
    std::string program;
    char reference;
};
void PrintTo(const PostingRun& r, std::ostream* os) { *os << r.ledger << " " << r.program; }

bool is_run_file(const std::string& path) { return path.compare(0, 4, "RUN.") == 0; }

// An entries file made for a first entry whose update is not yet in it:
// the same books as none.
bool is_empty_entries_file(const std::string& path, const std::string& bytes) {
    return (path == "SENTRIES" || path == "PENTRIES") && bytes.empty();
}

// The books: every file but the journals and the run files.
FolderState books_of(FolderState state) {
    for (auto it = state.files.begin(); it != state.files.end();) {
        it = it->first.compare(0, 9, "JOURNALS/") == 0 || is_run_file(it->first) ||
                     is_empty_entries_file(it->first, it->second)
                 ? state.files.erase(it)
                 : std::next(it);
    }
    state.folders.clear();
    return state;
}

int entries_printed(const Workstation& ws, char reference) {
    int count = 0;
    for (int n = 1; n <= 3; ++n) {
        count += printed_lines_with(ws, std::string(" ") + reference + std::to_string(n) + " ").empty() ? 0 : 1;
    }
    return count;
}

// The run's entries in the entries file once the next program is done:
// the first `posted` of them (those on the ledger), each once, and one end
// for the run when it had any. "" when so.
std::string entries_as_ledger(const Workstation& ws, const PostingRun& run, long posted) {
    const EntriesLog log = entries_log(ws, run.ledger);
    std::vector<const LoggedEntry*> of_run;
    for (const LoggedEntry& e : log.entries()) {
        const std::string reference = trim_right(e.head.reference);
        if (reference.size() == 2 && reference[0] == run.reference) of_run.push_back(&e);
    }
    if (static_cast<long>(of_run.size()) != posted) {
        return std::to_string(of_run.size()) + " of the run's entries in the entries file, " + std::to_string(posted) +
               " on the ledger";
    }
    for (long n = 0; n < posted; ++n) {
        if (trim_right(of_run[static_cast<std::size_t>(n)]->head.reference) != std::string(1, run.reference) + std::to_string(n + 1))
            return "the entries file's entry " + std::to_string(n + 1) + " is " + of_run[static_cast<std::size_t>(n)]->head.reference;
    }
    long ends = 0;
    for (const LoggedRunEnd& end : log.run_ends()) ends += posted > 0 && end.head.run == of_run.front()->head.run;
    if (ends != (posted > 0 ? 1 : 0)) return "the run's end recorded " + std::to_string(ends) + " times";
    return "";
}

// Every entry on the ledger on paper: printed by the run before the cut
// (the first `acknowledged`), or by its completion, marked "*", or both
// (the mark that counts a line printed is not synced, so a power cut may
// take it: the line then comes twice, never not at all). "" when so.
std::string on_paper(const Workstation& ws, const PostingRun& run, long posted, long acknowledged) {
    const std::size_t column = run.program == "cash_book" ? 9 : 32;   // the reference, from 0
    for (long n = 1; n <= 3; ++n) {
        const std::string reference = std::string(1, run.reference) + std::to_string(n);
        int recovered = 0;
        for (const std::string& line : ws.printer.lines()) {
            if (line.size() > column + 6 && line[8] == '*' && trim_right(line.substr(column, 6)) == reference) ++recovered;
        }
        const long before = n <= acknowledged ? 1 : 0;
        if (n > posted && before + recovered != 0) return reference + " printed but not on the ledger";
        if (n <= posted && (before + recovered == 0 || recovered > 1)) {
            return reference + " printed " + std::to_string(before) + " time(s) before the cut and " +
                   std::to_string(recovered) + " by the completion";
        }
    }
    return "";
}

// Runs `work` in a child process, so that this one keeps no journal in the folder.
void in_a_child(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class PostingPowerCut : public ::testing::TestWithParam<PostingRun> {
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
        checkpoint(ws.drives);   // whatever the fixture wrote, on the disk and needless
        if (GetParam().program == "cash_book") {
            // The items the receipts or payments settle.
            in_a_child([this] {
                ws.type(ledger_entry_keys(GetParam().ledger));
                if (ws.run("ledger_entry") != "LDGMAIN") throw std::runtime_error("ledger entry");
            });
        }
    }

    Workstation ws;
};

TEST_P(PostingPowerCut, EveryStateAPowerCutLeavesEndsAsBeforeOrAfterAnUpdateWithNoAcknowledgedEntryLost) {
    const PostingRun run = GetParam();
    const PowerCutModel model = PowerCutModel::record(
        ws.folder.path(),
        [&] {
            ws.type(run.program == "cash_book" ? cash_book_keys(run.ledger) : ledger_entry_keys(run.ledger));
            if (ws.run(run.program) != "LDGMAIN") throw std::runtime_error("the run did not end");
        },
        [&] { return entries_printed(ws, run.reference); });

    // The books before and after each update: at each write of a journal.
    std::vector<FolderState> books;
    for (const FolderState& state : model.states_at([](const std::string& path) {
             return path.compare(0, 13, "JOURNALS/JNL.") == 0;
         })) {
        FolderState b = books_of(state);
        if (books.empty() || !(books.back() == b)) books.push_back(std::move(b));
    }
    ASSERT_EQ(books.size(), 5u) << "before, after each of three entries, after the end of the run";

   
    const std::vector<PowerCutModel::CrashState> states = model.crash_states();
    std::printf("%c %s: %zu changes, %zu states a power cut may leave\n", run.ledger, run.program.c_str(),
                model.changes().size(), states.size());
    ASSERT_GT(states.size(), 100u);
    const std::vector<std::string> failures = model.check_each(ws.folder.path(), states, [&](const auto& state) {
        set_syncing_to_disk(false);   // what the next program does need not outlast another power cut
        {
            FileAccess files(ws.drives);
            files.open(1, run.ledger == 'S' ? "STRAN" : "PTRAN", kTransactionRecordLength);
        }
        const FolderState now = books_of(read_folder_state(ws.folder.path()));
        const auto at = std::find(books.begin(), books.end(), now);
        if (at == books.end()) return std::string("the books are neither before nor after an update");
        if (at - books.begin() < state.acknowledged) {
            return "an acknowledged entry was lost: " + std::to_string(state.acknowledged) + " printed, books after " +
                   std::to_string(at - books.begin()) + " updates";
        }
        ws.printer = CapturedPrinter();
        ws.type("{Enter}{Enter}4{Enter}{Enter}NEXT{Enter}10.00{Enter}{Enter}{Enter}{Enter}{Enter}E{Enter}");
        if (ws.run("ledger_entry") != "LDGMAIN") return std::string("the next ledger entry run did not end");
        const CompanyCheck check = check_company(ws.drives, {.compare_vat = true});
        if (!check.clean()) return "books after " + std::to_string(at - books.begin()) + " updates: " + check.lines().front();
        if (const std::string entries = entries_as_ledger(ws, run, std::min<long>(at - books.begin(), 3)); !entries.empty()) {
            return "books after " + std::to_string(at - books.begin()) + " updates: " + entries;
        }
        if (const std::string paper = on_paper(ws, run, std::min<long>(at - books.begin(), 3), state.acknowledged);
            !paper.empty()) {
            return "books after " + std::to_string(at - books.begin()) + " updates: " + paper;
        }
        for (const auto& [path, bytes] : read_folder_state(ws.folder.path()).files) {
            if (is_run_file(path)) return "run file " + path + " left";
        }
        return std::string();
    });
    EXPECT_EQ(failures.size(), 0u) << failures.size() << " of " << states.size() << " states; the first: "
                                   << (failures.empty() ? "" : failures.front());
}

INSTANTIATE_TEST_SUITE_P(Runs, PostingPowerCut,
                         ::testing::Values(PostingRun{'S', "ledger_entry", 'R'}, PostingRun{'P', "ledger_entry", 'R'},
                                           PostingRun{'S', "cash_book", 'C'}, PostingRun{'P', "cash_book", 'C'}),
                         [](const ::testing::TestParamInfo<PostingRun>& info) {
                             return std::string(info.param.ledger == 'S' ? "Sales" : "Purchase") +
                                    (info.param.program == "cash_book" ? "CashBook" : "LedgerEntry");
                         });

}  // namespace
}  // namespace daybook::testing
