// Two real terminals on one company: ledger entry with two invoices typed
// and its run not yet ended on one, daybook totals asked to zeroise on the
// other. The zeroise is refused with the open run named, and done once that
// run has ended, its figures then in the closing balance. And when the
// open run's terminal is killed between the report and the zeroise, the
// stopped run is posted into the period it belongs to and the zeroise waits
// for a report that shows it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/support/company.h"
#include "tests/support/folder_states.h"
#include "tests/support/road_company.h"
#include "tests/support/tmux_session.h"

namespace daybook::testing {
namespace {

// Drives two terminal sessions on one shared company folder and checks both their screens and the
// files they leave. The fixture lays down a customer, one invoice and a control account that
// agree; open_run leaves terminal A inside a ledger entry run, and zeroise_to_the_warning leaves
// terminal B with its report printed and its warning unanswered. Each test then settles what
// happens to A's run before Enter is pressed on B. That order matters: the run has to be open
// before B reaches its warning.
std::string run_program(const std::string& program) {
    return built("daybook-run") + " --date 150387 --ledger S " + program;
}

// Asks first and sleeps afterwards, so a condition that already holds costs no delay. It gives up
// after 200 tries 50 ms apart, about ten seconds plus the time of the calls. The condition is
// called again on each try, so it must bear repeating.
bool eventually(const std::function<bool()>& holds) {
    for (int tries = 0; tries < 200; ++tries) {
        if (holds()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class PeriodBoundsRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        company.start('S');
        company.customer(1, "ABLE ENGINEERING LTD").invoice("INV1", 57.50, 870301);
        // Both balances of the control account start at INV1's 57.50, so anything above that in
        // the later checks came from the open run.
        NominalAccount control = nominal_account(ws, "SDBSUMM", 24);
        control.balance_brought_forward = control.current_balance = 57.50;
        write_raw_record(ws, "SDBSUMM", 24, control.encode());
    }

    // Ledger entry on terminal A with two invoices of 115.00 posted, left
    // at the next entry's date.
    std::unique_ptr<TmuxSession> open_run() {
        // Each terminal prints to a file of its own, so B's printout can be searched without A's
        // lines in it.
        auto a = std::make_unique<TmuxSession>(ws.folder.path(), run_program("ledger_entry"),
                                               "DAYBOOK_PRINTER=" + ws.folder.file("printer_a.txt"));
        // The ASSERT macros return from a void function and cannot be used here, where a session
        // is returned. A missed screen is therefore recorded as a failure and the keys still go
        // on.
        EXPECT_TRUE(a->wait_for("YOUR PRINTER  MUST")) << a->capture();
        a->key("Enter");
        for (const char* reference : {"OPEN1", "OPEN2"}) {
            EXPECT_TRUE(a->wait_for("SALES INVOICE/CREDIT NOTE - LEDGER ENTRY")) << a->capture();
            a->key("Enter");
            a->type("1");
            a->key("Enter");
            EXPECT_TRUE(a->wait_for("ABLE ENGINEERING LTD")) << a->capture();
            a->key("Enter");
            a->type(reference);
            a->key("Enter");
            a->type("115.00");
            a->key("Enter");
            a->type("15.00");
            a->key("Enter");
            // 115.00 less the 15.00 typed after it.
            EXPECT_TRUE(a->wait_for("SALE VALUE      100.00")) << a->capture();
            a->key("Enter");
            a->key("Enter");
            a->key("Enter");
            // INV1 is record 2, so OPEN1 takes record 3 and OPEN2 record 4. Waiting on the
            // ledger's header rather than the screen makes sure the entry is on disk before the
            // next step.
            const int posted = reference[4] == '1' ? 3 : 4;
            EXPECT_TRUE(eventually([&] { return ledger_header(ws, 'S').last_record_used == posted; })) << a->capture();
        }
        return a;
    }

    // Daybook totals on terminal B, through the report and the zeroise
    // question to the warning.
    std::unique_ptr<TmuxSession> zeroise_to_the_warning() {
        auto b = std::make_unique<TmuxSession>(ws.folder.path(), run_program("daybook_totals"),
                                               "DAYBOOK_PRINTER=" + ws.folder.file("printer_b.txt"));
        EXPECT_TRUE(b->wait_for("CONTINUE PRINT? (Y/N)")) << b->capture();
        b->key("Enter");
        EXPECT_TRUE(b->wait_for("DO YOU WANT TO ZEROISE THESE FIGURES?")) << b->capture();
        b->type("Y");
        b->key("Enter");
        EXPECT_TRUE(b->wait_for("PRESS any key (or 'E' to END)")) << b->capture();
        return b;
    }

    // A failed ASSERT here returns from this helper alone; the calling test carries on with its
    // next line.
    void leave_through_the_menu(TmuxSession& session) {
        ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
        session.type("E");
        session.key("Enter");
        EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    }

    // Members are built in the order declared, and company is built from ws, so ws must stay
    // first.
    Workstation ws;
    Company company{ws};
};

TEST_F(PeriodBoundsRoad, TheZeroiseIsRefusedWhileTheOtherTerminalsRunIsOpenAndDoneOnceItHasEnded) {
    std::unique_ptr<TmuxSession> a = open_run();
    const std::vector<std::string> runs = run_files(ws);
    ASSERT_EQ(runs.size(), 1u);
    // The terminal's name lies between the first six characters and the last dot: six characters
    // followed by T1.99 would give T1.
    const std::string terminal = runs[0].substr(6, runs[0].find_last_of('.') - 6);
    // The whole file is compared after the refusal, so a change to any account in it would show,
    // not just one to the control account.
    const std::string summary_before = ws.folder.read("SDBSUMM");
    {
        std::unique_ptr<TmuxSession> b = zeroise_to_the_warning();
        b->key("Enter");
        ASSERT_TRUE(b->wait_for("FIGURES NOT ZEROISED")) << b->capture();
        EXPECT_TRUE(b->wait_for("SALES LEDGER ENTRY RUN OPEN ON " + terminal)) << b->capture();
        b->key("Enter");
        leave_through_the_menu(*b);
    }
    EXPECT_EQ(ws.folder.read("SDBSUMM"), summary_before);
    EXPECT_FALSE(contains(ws.folder.read("printer_b.txt"), "FIGURES ZEROISED"));

    a->type("E");
    a->key("Enter");
    leave_through_the_menu(*a);
    {
        // B's earlier printout was checked to lack FIGURES ZEROISED, so finding it after this
        // session means this session printed it.
        std::unique_ptr<TmuxSession> b = zeroise_to_the_warning();
        b->key("Enter");
        leave_through_the_menu(*b);
    }
    EXPECT_TRUE(contains(ws.folder.read("printer_b.txt"), "FIGURES ZEROISED"));
    const NominalAccount control = nominal_account(ws, "SDBSUMM", 24);
    // 57.50 + 2 x 115.00 = 287.50, now carried into the balance brought forward.
    EXPECT_EQ(control.balance_brought_forward, 287.50) << "57.50 before the run and the run's 230.00";
    EXPECT_EQ(control.current_balance, 287.50);
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 1).current_balance, 0.0) << "the run's sales in the old period";
}

TEST_F(PeriodBoundsRoad, ARunKilledBetweenTheReportAndTheZeroiseIsPostedAndNothingIsZeroised) {
    std::unique_ptr<TmuxSession> a = open_run();
    const std::vector<std::string> runs = run_files(ws);
    ASSERT_EQ(runs.size(), 1u);
    // The digits after the last dot are the process to kill. The name is read before B starts,
    // while A's is the one run file.
    const pid_t owner = std::stoi(runs[0].substr(runs[0].find_last_of('.') + 1));
    std::unique_ptr<TmuxSession> b = zeroise_to_the_warning();

    // SIGKILL cannot be caught, so A's program has no chance to end its run. It comes after B's
    // report, which was printed with the run still open.
    ASSERT_EQ(::kill(owner, SIGKILL), 0);
    // A must be gone before B is answered, or B could still find the run open and refuse for the
    // other test's reason.
    ASSERT_TRUE(a->wait_for_exit() != -1) << a->capture();
    b->key("Enter");
    ASSERT_TRUE(b->wait_for("FIGURES NOT ZEROISED")) << b->capture();
    EXPECT_TRUE(b->wait_for("A STOPPED RUN WAS POSTED - PRINT THE TOTALS AGAIN")) << b->capture();
    EXPECT_TRUE(b->wait_for("STOPPED RUN OF 15.03.87 POSTED TO THE NOMINAL LEDGER")) << b->capture();
    b->key("Enter");
    leave_through_the_menu(*b);

    const std::string printed = ws.folder.read("printer_b.txt");
    EXPECT_TRUE(contains(printed, "RECOVERED RUN OF 15.03.87 - POSTED ON RESTART"));
    EXPECT_FALSE(contains(printed, "FIGURES ZEROISED"));
    const NominalAccount control = nominal_account(ws, "SDBSUMM", 24);
    // The two balances differ by the run's 230.00: it was posted, but not carried forward.
    EXPECT_EQ(control.balance_brought_forward, 57.50) << "not zeroised";
    EXPECT_EQ(control.current_balance, 287.50) << "the stopped run posted into this period";
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
}

}  // namespace
}  // namespace daybook::testing
