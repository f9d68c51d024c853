// The month-end killed at every write, truncation, removal and sync of a
// run (kill -9 in a child process just before the operation), on the
// open-item sales ledger, the purchase ledger with PTRAN2, and a
// balance-forward year end. After each stop the next program started
// (validation) finds the ledger's files exactly as before the month-end or
// exactly as after an uninterrupted one; its report balances with no error
// line; daybook-check's structural check is clean; and when the files are
// as before, a second month-end reaches exactly the after-state. The work
// files and journals are not ledger files and are left out of the
// comparison.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/host_file.h"
#include "store/company_check.h"
#include "tests/period_end/period_end_books.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

struct CrashCase {
    const char* name;
    char ledger;
    std::function<void(Company&, Workstation&)> books;
    bool year_end = false;
    // A longer TRAN.WRK left by last month's run with character 34 "N",
    // which this run must remove and start afresh.
    bool stale_work_file = false;
};
void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

void sales_books_keeping_the_work_file(Company& company, Workstation& ws) {
    open_item_sales_books(company, ws);
    company.settings("34=N").start('S');
}

void balance_forward_books(Company& company, Workstation& ws) {
    company.settings("2=B").start('S');
    company.customer(1, "ABLE ENGINEERING LTD").invoice("INV1", 100.00, 870301).invoice("INV2", 50.00, 870220);
    company.customer(3, "CROWN STORES").invoice("INV3", 20.00, 870101);
    set_aged(ws, 'S', 1, 100.00, 50.00, 0, 0);
    set_aged(ws, 'S', 3, 0, 0, 20.00, 0);
    set_nominal_balance(ws, "SDBSUMM", 24, 170.00);
}

class MonthEndCrash : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override {
        GetParam().books(company, ws);
        before = ledger_image(ws);
        restore();
        keys = month_end_keys(GetParam().year_end);
        // One clean run, counting the operations it makes.
        set_file_fault([this](FileOperation operation, const std::string& path) {
            ++operations;
            const char* kinds[] = {"write", "size", "sync"};
            trace += std::string(kinds[static_cast<int>(operation)]) + " " + path.substr(path.find_last_of('/') + 1) + "; ";
            return 0;
        });
        ws.type(keys);
        const std::string next = ws.run("month_end");
        set_file_fault(nullptr);
        ASSERT_EQ(next, "LDGMAIN");
        after = ledger_image(ws);
        ASSERT_NE(differing_files(before, after), "") << "the month-end changed nothing";
        restore();
    }
    void TearDown() override { set_file_fault(nullptr); }

    void restore() {
        restore_image(ws, before);
        for (const char* work : {"TRAN.WRK", "PTRAN2.WRK"}) {
            if (ws.folder.exists(work)) ::unlink(ws.folder.file(work).c_str());
        }
        if (GetParam().stale_work_file) ws.folder.write("TRAN.WRK", std::string(32 * 50, 'x'));
    }

    // True when the stopped run left a journal for the next program to finish.
    bool journal_left() const {
        DIR* dir = ::opendir(ws.folder.file("JOURNALS").c_str());
        if (!dir) return false;
        bool found = false;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // Complete (its start mark stands; an empty or cut-short one is
            // dropped, not finished); never this process's own, which
            // reading would unlock, for closing any descriptor of a file
            // drops the process's locks on it.
            if (name.rfind("JNL.", 0) == 0 && !name.ends_with("." + std::to_string(::getpid())) &&
                ws.folder.read("JOURNALS/" + name).rfind("DBJNL001", 0) == 0) {
                found = true;
            }
        }
        ::closedir(dir);
        return found;
    }

    // Runs `work` in a child process that is killed just before its file
    // operation `stop_at`; the child's wait status (exit 4: `work` finished
    // without reaching it, exit 3: it threw).
    static int status_of_child_killed_at(int stop_at, const std::function<void()>& work) {
        const pid_t child = ::fork();
        if (child == 0) {
            int count = 0;
            set_file_fault([&](FileOperation, const std::string&) {
                if (++count == stop_at) ::raise(SIGKILL);
                return 0;
            });
            try {
                work();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(4);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
    static bool killed(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

    // The next program's recovery stopped at its operation `stop_at`: true
    // when it was stopped, false when it finished before reaching it.
    bool recovery_killed_at(int stop_at) {
        const int status = status_of_child_killed_at(stop_at, [this] {
            FileAccess files(ws.drives);
            files.open(1, GetParam().ledger == 'S' ? "CUSTCTRL" : "SUPPCTRL", kAccountRecordLength);
        });
        if (WIFEXITED(status) && WEXITSTATUS(status) == 4) return false;
        EXPECT_TRUE(killed(status)) << "recovery, status " << status;
        return true;
    }

    // Runs the month-end in a child process killed just before operation `stop_at`.
    void run_killed_at(int stop_at) {
        const int status = status_of_child_killed_at(stop_at, [this] {
            ws.type(keys);
            ws.run("month_end");
        });
        ASSERT_TRUE(killed(status)) << "operation " << stop_at << ": the child was not stopped there (status "
                                    << status << ")";
    }

    // Validation as the next program: it opens the ledger (finishing or
    // dropping what the stopped run left) and must find the books agreeing.
    void validation_is_clean(const std::string& what) {
        ws.printer = CapturedPrinter();
        ws.type("Y{Enter}");
        ASSERT_EQ(ws.run("validation"), "LDGMAIN") << what;
        EXPECT_EQ(printed_lines_with(ws, "***   TOTALS BALANCE   ***").size(), 1u) << what;
        const std::vector<std::string> lines = trimmed(ws.printer.lines());
        const auto totals = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.find("T O T A L S") != std::string::npos; });
        // Between the heading block (its empty line is line 7) and the totals: only the two empty lines.
        EXPECT_EQ(totals - lines.begin(), 7 + 3) << what << ": error lines printed";
    }

    Workstation ws;
    Company company{ws};
    FolderImage before, after;
    std::string keys;
    int operations = 0;
    std::string trace;   // the operations of the clean run, for a failure's message
};

TEST_P(MonthEndCrash, EveryStopLeavesTheBooksBeforeOrAfterAndARerunFinishes) {
    ASSERT_GT(operations, 5);
    int stopped_before = 0, stopped_after = 0, recovery_stops = 0;
    for (int stop_at = 1; stop_at <= operations; ++stop_at) {
        const std::string what = std::string(GetParam().name) + ", killed before operation " +
                                 std::to_string(stop_at) + " of " + std::to_string(operations) + " (" + trace + ")";
        run_killed_at(stop_at);
        if (journal_left()) {
            // The next program stopped too, at each operation of its recovery
            // in turn; the one after it must still finish the month-end.
            for (int recovery_stop = 1; recovery_killed_at(recovery_stop); ++recovery_stop) {
                const std::string also = what + ", recovery killed before its operation " + std::to_string(recovery_stop);
                validation_is_clean(also);
                ASSERT_EQ(differing_files(after, ledger_image(ws)), "") << also;
                ++recovery_stops;
                restore();
                run_killed_at(stop_at);
            }
        }
        validation_is_clean(what);
        const FolderImage now = ledger_image(ws);
        const bool as_before = now == before, as_after = now == after;
        ASSERT_TRUE(as_before || as_after) << what << ": differing from before: " << differing_files(before, now)
                                           << "; from after: " << differing_files(after, now);
        const CompanyCheck check = check_company(ws.drives);
        EXPECT_TRUE(check.clean()) << what << "\n" << ::testing::PrintToString(check.lines());
        if (as_before) {
            ++stopped_before;
            ws.type(keys);
            ASSERT_EQ(ws.run("month_end"), "LDGMAIN") << what;
            EXPECT_EQ(differing_files(after, ledger_image(ws)), "") << what << ": the second month-end";
        } else {
            ++stopped_after;
        }
        restore();
    }
    // Both sides of the commit were reached.
    EXPECT_GT(stopped_before, 0);
    EXPECT_GT(stopped_after, 0);
    RecordProperty("stop_points", operations);
    std::cout << GetParam().name << ": " << operations << " stop points, " << stopped_before << " before, "
              << stopped_after << " after; " << recovery_stops << " stops of the recovery that followed\n";
}

INSTANTIATE_TEST_SUITE_P(
    MonthEnd, MonthEndCrash,
    ::testing::Values(CrashCase{"open_item_sales", 'S', open_item_sales_books},
                      CrashCase{"open_item_sales_with_last_months_work_file", 'S', sales_books_keeping_the_work_file,
                                false, true},
                      CrashCase{"purchase_with_ptran2", 'P', purchase_books_with_ptran2},
                      CrashCase{"balance_forward_year_end", 'S', balance_forward_books, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace daybook::testing
