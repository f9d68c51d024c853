// An import of a bank statement, and a match taken apart and made again by
// hand, each stopped by SIGKILL just before every one of its writes: once
// the file is next opened it holds whole updates only (the statement's
// lines all or none, each match with all its lines and movements or not
// at all, an unmatch whole), nothing else in the folder has changed, and
// doing it again completes it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

#include "exchange/bank_import.h"
#include "platform/file_hooks.h"
#include "reports/bank_books.h"
#include "store/bank_statement_file.h"
#include "store/checkpoint.h"
#include "tests/support/bank_story.h"
#include "tests/support/power_cut_model.h"

namespace daybook::testing {
namespace {

constexpr int kWindowDays = 3;

// The folder without the statement file and the journals: what an import
// or a match must leave as it was.
FolderState everything_else(const std::string& folder) {
    FolderState state = read_folder_state(folder);
    std::erase_if(state.files, [](const auto& file) { return file.first == "BANK1" || file.first.starts_with("JOURNALS/"); });
    state.folders.erase("JOURNALS");
    return state;
}

// What the statement file holds, in brief: its lines, and each match as
// "A" or "H" (automatic or by hand) with its lines and movements and "x"
// once ended.
std::string brief(const BankStatement& s) {
    std::string out = std::to_string(s.lines().size()) + " lines";
    for (const BankMatch& m : s.matches()) {
        out += " " + std::string(m.head.how == BankMatchHead::kByHand ? "H" : "A") + std::to_string(m.lines.size()) +
               "/" + std::to_string(m.movements.size()) + (m.live() ? "" : "x");
    }
    return out;
}

// Runs `change` in a child that kills itself just before its write
// `stop_at` (syncs not counted); false when it ended before that write.
bool killed_before_write(int stop_at, const std::function<void()>& change) {
    const pid_t child = ::fork();
    if (child == 0) {
        int count = 0;
        set_file_fault([&](FileOperation operation, const std::string&) {
            if (operation != FileOperation::kSync && ++count >= stop_at) ::raise(SIGKILL);
            return 0;
        });
        try {
            change();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The writes (syncs not counted) `change` makes, made in a child so that
// this process's journals stay as they are.
int writes_of(const std::function<void()>& change) {
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        int writes = 0;
        set_file_fault([&](FileOperation operation, const std::string&) {
            writes += operation != FileOperation::kSync;
            return 0;
        });
        try {
            change();
        } catch (...) {
            ::_exit(3);
        }
        (void)!::write(report[1], &writes, sizeof writes);
        ::_exit(0);
    }
    ::close(report[1]);
    int writes = 0;
    const bool reported = ::read(report[0], &writes, sizeof writes) == sizeof writes;
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!reported) throw std::runtime_error("the change failed");
    return writes;
}

class BankStatementStopped : public ::testing::Test {
protected:
    // The story's company with nothing left in this process's journals, so
    // that the folder put back before each run is the whole of its state.
    void SetUp() override {
        make_bank_story(company, ws);
        checkpoint_at_end(ws.drives);
    }
    BankStatement statement() const { return BankStatement::read(ws.drives, "C:BANK1"); }
    BankBooks books() {
        summaries = read_business_summaries(ws.drives, "C:");
        return BankBooks(ws.drives, "C:", summaries, *business_bank_account(summaries, 1));
    }
    void import() const {
        const ImportReport report = import_bank_statement(ws.drives, kStoryCsv, {});
        if (!report.ok()) throw std::runtime_error(report.problems.front().reason);
    }

    Workstation ws;
    Company company{ws};
    BusinessSummaries summaries;
};

TEST_F(BankStatementStopped, AnImportKilledAtAnyWriteLeavesItsLinesAllOrNoneAndItsMatchesWhole) {
    const FolderState before = read_folder_state(ws.folder.path());
    const FolderState others = everything_else(ws.folder.path());
    const int writes = writes_of([&] { import(); });
    EXPECT_EQ(brief(statement()), "4 lines A1/1 A1/1 A1/1");
    put_folder_state(ws.folder.path(), before);
    ASSERT_GT(writes, 2);

    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(writes));
        ASSERT_TRUE(killed_before_write(n, [&] { import(); }));
        const std::string left = brief(statement());
        EXPECT_TRUE(left == "0 lines" || left == "4 lines" || left == "4 lines A1/1 A1/1 A1/1") << left;
        EXPECT_TRUE(everything_else(ws.folder.path()) == others);
        // Again: the lines not there go in, the matching is done.
        import();
        EXPECT_EQ(brief(statement()), "4 lines A1/1 A1/1 A1/1");
        if (HasFatalFailure()) return;
        checkpoint_at_end(ws.drives);
        put_folder_state(ws.folder.path(), before);
    }
}

TEST_F(BankStatementStopped, AMatchAndAnUnmatchByHandKilledAtAnyWriteAreEachWholeOrNotMade) {
    import();
    checkpoint_at_end(ws.drives);
    const FolderState before = read_folder_state(ws.folder.path());
    const FolderState others = everything_else(ws.folder.path());
    // The automatic match of the statement's 40.00 to 000502 taken apart,
    // then the 40.00 matched by hand to 000503.
    const auto by_hand = [&] {
        BankBooks b = books();
        const BankMatch& cheque = b.statement().matches()[2];
        if (!b.unmatch(cheque.record).empty()) throw std::runtime_error("unmatch refused");
        const Reconciliation r = b.reconciliation(b.statement().head()->closing_date);
        MovementId payment;
        for (const ReconciliationItem& item : r.book_items) {
            if (item.reference.starts_with("000503")) payment = item.movement;
        }
        if (!b.match_by_hand({b.statement().lines()[2].record}, {payment}).empty())
            throw std::runtime_error("match refused");
    };
    const int writes = writes_of(by_hand);
    EXPECT_EQ(brief(statement()), "4 lines A1/1 A1/1 A1/1x H1/1");
    put_folder_state(ws.folder.path(), before);
    ASSERT_GT(writes, 2);

    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(writes));
        ASSERT_TRUE(killed_before_write(n, by_hand));
        const std::string left = brief(statement());
        EXPECT_TRUE(left == "4 lines A1/1 A1/1 A1/1" || left == "4 lines A1/1 A1/1 A1/1x" ||
                    left == "4 lines A1/1 A1/1 A1/1x H1/1")
            << left;
        EXPECT_TRUE(everything_else(ws.folder.path()) == others);
        // What is left is a file the automatic matching reads and keeps to.
        books().match_automatically(kWindowDays);
        if (HasFatalFailure()) return;
        checkpoint_at_end(ws.drives);
        put_folder_state(ws.folder.path(), before);
    }
}

}  // namespace
}  // namespace daybook::testing
