// Posting runs and the period ends on two terminals, each its own process.
// A zeroise or a month-end asked for while another terminal's posting run is
// open with entries is refused, the screen naming that run, and changes
// nothing; once the run has ended it goes ahead, and the books come out, by
// figures, as if the run had come first. A run that starts while a period
// end holds its ledger waits, saying so on the bottom row, and comes second.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <map>

#include "posting/ledger_entry_run.h"
#include "store/company_check.h"
#include "store/ledger_lock.h"
#include "store/vat_record.h"
#include "tests/period_end/period_end_books.h"
#include "tests/period_end/period_fixture.h"
#include "tests/support/folder_states.h"

namespace daybook::testing {
namespace {

// Customer 1 and supplier 1, with an invoice already posted on each ledger,
// so that every figure a period end clears is there to clear.
void make_books(Workstation& ws, Company& company) {
    company.customer(1, "ABLE ENGINEERING LTD");
    company.supplier(1, "NORTHERN SUPPLIES");
    run_ledger_entry(ws, company, 'S', entry_keys(1, '1', "S1", "57.50", "7.50"));
    run_ledger_entry(ws, company, 'P', entry_keys(1, '1', "P1", "23.00", "3.00"));
}

// A ledger entry run of `invoices` invoices of 115.00 (15.00 VAT) to
// account 1 of the common area's ledger, dated 15.03.87.
void post_invoices(LedgerEntryRun& run, PostingBooks& books, int invoices) {
    for (int n = 1; n <= invoices; ++n) {
        LedgerEntryItem item;
        item.date_text = "15.03.87";
        item.date_number = 870315;
        item.account = 1;
        item.reference = "OPEN" + std::to_string(n);
        item.total = 115.0;
        item.vat = 15.0;
        item.lines = {{100.0, 1, books.default_analysis_account()}};
        if (!run.post(item).posted()) throw std::runtime_error("an invoice of the open run was refused");
    }
}

// The same run on this terminal, from start to end.
void whole_run(Workstation& ws, Company& company, char ledger, int invoices) {
    company.start(ledger);
    PostingBooks books(ws.common, ws.drives);
    LedgerEntryRun run(books, ws.common, {ws.common, ws.printer, {}});
    post_invoices(run, books, invoices);
    run.end();
    books.close_all();
}

// Another terminal with that run open: its invoices posted on the ledger,
// its end not yet asked for.
class OtherTerminal {
public:
    OtherTerminal(Workstation& ws, Company& company, char ledger, int invoices) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            int status = 0;
            try {
                company.start(ledger);
                PostingBooks books(ws.common, ws.drives);
                LedgerEntryRun run(books, ws.common, {ws.common, ws.printer, {}});
                post_invoices(run, books, invoices);
                (void)!::write(ready[1], "R", 1);
                char c = 0;
                (void)!::read(go[0], &c, 1);
                run.end();
                books.close_all();
            } catch (...) {
                status = 2;
            }
            ::_exit(status);
        }
        ::close(ready[1]);
        ::close(go[0]);
        go_ = go[1];
        char got = 0;
        if (::read(ready[0], &got, 1) != 1) ADD_FAILURE() << "the other terminal did not open its run";
        ::close(ready[0]);
    }
    ~OtherTerminal() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(go_);
    }
    // Its "E": the run's end posted, and the terminal gone.
    void end_run() {
        (void)!::write(go_, "E", 1);
        int status = -1;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other terminal's run ended badly";
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
};

// The terminal a run file names: "till2" of "RUN.S.till2.4211".
std::string terminal_of_run(const Workstation& ws) {
    const std::vector<std::string> names = run_files(ws);
    if (names.size() != 1) return "(" + std::to_string(names.size()) + " run files)";
    const std::string rest = names[0].substr(6);
    return rest.substr(0, rest.find_last_of('.'));
}

// The books' figures in pence: every nominal account's brought-forward and
// current balance on both summaries, the VAT file's figures, each ledger
// account's aged amounts and the ledgers' records in use.
std::map<std::string, long long> figures(const Workstation& ws) {
    std::map<std::string, long long> out;
    const auto pence = [](double amount) { return std::llround(amount * 100.0); };
    for (const auto& [summary, accounts] : {std::pair{"SDBSUMM", 29}, std::pair{"PDBSUMM", 134}}) {
        for (int a = 1; a <= accounts; ++a) {
            const NominalAccount n = nominal_account(ws, summary, a);
            out[std::string(summary) + " " + std::to_string(a) + " brought forward"] = pence(n.balance_brought_forward);
            out[std::string(summary) + " " + std::to_string(a) + " current"] = pence(n.current_balance);
        }
    }
    const VatRecord vat = vat_record(ws);
    for (std::size_t code = 0; code < vat.inputs.size(); ++code) {
        out["VAT input " + std::to_string(code + 1)] = pence(vat.inputs[code]);
        out["VAT output " + std::to_string(code + 1)] = pence(vat.outputs[code]);
    }
    out["VAT input total"] = pence(vat.total_input_vat);
    out["VAT output total"] = pence(vat.total_output_vat);
    for (const char ledger : {'S', 'P'}) {
        const std::string name = ledger == 'S' ? "customer 1 " : "supplier 1 ";
        const AccountBalance b = account_balance(ws, ledger, 1);
        out[name + "current"] = pence(b.current_month);
        out[name + "one month"] = pence(b.one_month);
        out[name + "balance"] = pence(b.account_balance);
        out[name + "items"] = ledger_header(ws, ledger).last_record_used;
    }
    return out;
}

class PeriodBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        make_books(ws, company);
        make_books(serial, serial_company);
    }
    std::string run(Company& on, Workstation& w, char ledger, std::string_view program, const std::string& keys) {
        on.start(ledger);
        w.printer = CapturedPrinter();
        w.type(keys);
        const std::string next = w.run(program);
        EXPECT_EQ(w.terminal.keys_left(), 0u) << program;
        return next;
    }
    void expect_books_as_in_serial_order() {
        const auto now = figures(ws);
        const auto expected = figures(serial);
        for (const auto& [what, amount] : expected) EXPECT_EQ(now.at(what), amount) << what;
        const CompanyCheck check = check_company(ws.drives, {.compare_vat = false});
        EXPECT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());
    }

    Workstation ws;
    Company company{ws};
    // The same books with the two jobs done one after the other.
    Workstation serial;
    Company serial_company{serial};
};

constexpr const char* kZeroise = "{Enter}Y{Enter} ";   // continue, zeroise, past the warning

TEST_F(PeriodBoundsTest, DaybookTotalsZeroisesOnlyOnceTheOtherTerminalsRunHasEnded) {
    OtherTerminal other(ws, company, 'S', 2);
    const Snapshot before = snapshot(ws);
    EXPECT_EQ(run(company, ws, 'S', "daybook_totals", std::string(kZeroise) + " "), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(20, 20, 20), "FIGURES NOT ZEROISED");
    EXPECT_EQ(trim_right(ws.screen.text(21, 20, 60)), "SALES LEDGER ENTRY RUN OPEN ON " + terminal_of_run(ws));
    EXPECT_EQ(ws.screen.text(22, 20, 14), "PRESS any key ");
    EXPECT_TRUE(printed_lines_with(ws, "FIGURES ZEROISED").empty());
    EXPECT_EQ(snapshot(ws), before) << differing(snapshot(ws), before);

    other.end_run();
    EXPECT_EQ(run(company, ws, 'S', "daybook_totals", kZeroise), "LDGMAIN");
    EXPECT_EQ(printed_lines_with(ws, "FIGURES ZEROISED").size(), 1u);
    // Its closing balance holds the run: 57.50 before it, 230.00 in it.
    EXPECT_EQ(nominal_account(ws, "SDBSUMM", 24).balance_brought_forward, 287.5);

    whole_run(serial, serial_company, 'S', 2);
    run(serial_company, serial, 'S', "daybook_totals", kZeroise);
    expect_books_as_in_serial_order();
}

TEST_F(PeriodBoundsTest, TheVatMemoClearsNoFiguresAnOpenRunAddsToAndOthersAtOnce) {
    OtherTerminal other(ws, company, 'S', 2);
    const std::string vat_before = ws.folder.read("VAT");
    EXPECT_EQ(run(company, ws, 'S', "vat_memo", "O{Enter} "), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(19, 20, 27), "V.A.T. FIGURES NOT ZEROISED");
    EXPECT_EQ(trim_right(ws.screen.text(20, 20, 60)), "SALES LEDGER ENTRY RUN OPEN ON " + terminal_of_run(ws));
    EXPECT_EQ(ws.screen.text(21, 20, 14), "PRESS any key ");
    EXPECT_EQ(ws.folder.read("VAT"), vat_before);
    EXPECT_TRUE(printed_lines_with(ws, "ZEROISED").empty());

    // The inputs come from purchase runs only: cleared while the sales run is open.
    EXPECT_EQ(run(company, ws, 'S', "vat_memo", "I{Enter}{Enter}"), "LDGMAIN");
    EXPECT_EQ(printed_lines_with(ws, "*** INPUT V.A.T. FIGURES ZEROISED ***").size(), 1u);
    EXPECT_EQ(vat_record(ws).total_input_vat, 0.0);

    other.end_run();
    EXPECT_EQ(run(company, ws, 'S', "vat_memo", "O{Enter}{Enter}"), "LDGMAIN");
    EXPECT_EQ(printed_lines_with(ws, "*** OUTPUT V.A.T. FIGURES ZEROISED ***").size(), 1u);

    run(serial_company, serial, 'S', "vat_memo", "I{Enter}{Enter}");
    whole_run(serial, serial_company, 'S', 2);
    run(serial_company, serial, 'S', "vat_memo", "O{Enter}{Enter}");
    expect_books_as_in_serial_order();
}

TEST_F(PeriodBoundsTest, MonthEndRunsOnlyOnceTheOtherTerminalsRunHasEnded) {
    OtherTerminal other(ws, company, 'S', 2);
    const Snapshot before = snapshot(ws);
    EXPECT_EQ(run(company, ws, 'S', "month_end", month_end_keys()), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(13, 10, 45), "MONTH-END NOT DONE - NOTHING HAS BEEN CHANGED");
    EXPECT_EQ(trim_right(ws.screen.text(14, 10, 60)), "SALES LEDGER ENTRY RUN OPEN ON " + terminal_of_run(ws));
    EXPECT_EQ(snapshot(ws), before) << differing(snapshot(ws), before);

    other.end_run();
    EXPECT_EQ(run(company, ws, 'S', "month_end", month_end_keys()), "LDGMAIN");
    EXPECT_TRUE(output_contains(ws, "Month-End processing complete"));

    whole_run(serial, serial_company, 'S', 2);
    run(serial_company, serial, 'S', "month_end", month_end_keys());
    expect_books_as_in_serial_order();
    for (const char* file : {"STRAN", "CUSTCTRL"}) EXPECT_EQ(ws.folder.read(file), serial.folder.read(file)) << file;
}

TEST_F(PeriodBoundsTest, APostingRunStartedDuringAPeriodEndWaitsSayingSoAndPostsAfterIt) {
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // The other terminal's period end: the sales ledger held whole for 400 ms.
        ::close(held[0]);
        std::optional<LedgerLock> lock = LedgerLock::for_whole_ledgers(ws.drives, "C:", "S");
        (void)!::write(held[1], lock ? "H" : "-", 1);
        ::usleep(400 * 1000);
        ::_exit(0);
    }
    ::close(held[1]);
    char got = 0;
    ASSERT_EQ(::read(held[0], &got, 1), 1);
    ::close(held[0]);
    ASSERT_EQ(got, 'H');

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(company, ws, 'S', "ledger_entry", "{Enter}" + entry_keys(1, '1', "W1", "115.00", "15.00") + "E{Enter}"),
              "LDGMAIN");
    const auto waited = std::chrono::steady_clock::now() - start;
    ::waitpid(other, nullptr, 0);
    EXPECT_GE(waited, std::chrono::milliseconds(300)) << "the run waited for the period end";
    const std::string& out = ws.terminal.output();
    const std::string bottom = "\x1b[24;1H\x1b[K";
    const std::size_t shown = out.find(bottom + "RECORD IN USE - PLEASE WAIT");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_NE(out.find(bottom, shown + bottom.size()), std::string::npos) << "cleared once the run could start";
    EXPECT_EQ(printed_lines_with(ws, "W1").size(), 1u);
    EXPECT_EQ(ledger_header(ws, 'S').last_record_used, 3);
}

// Whole-ledger work on the terminal whose own run is open is refused too.
// Both ledgers' month-ends build their new files in TRAN.WRK and PTRAN2.WRK
// on the data drive: while the purchase ledger's month-end holds them on
// another terminal, the sales ledger's is refused and changes nothing.
TEST_F(PeriodBoundsTest, AMonthEndWaitsNotForTheOtherLedgersButIsRefusedWhileItHoldsTheWorkFiles) {
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        const std::optional<LedgerLock> held = LedgerLock::for_month_end_work_files(ws.drives, "C:");
        (void)!::write(ready[1], held ? "H" : "-", 1);
        char c;
        (void)!::read(go[0], &c, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'H');

    const Snapshot before = snapshot(ws);
    EXPECT_EQ(run(company, ws, 'S', "month_end", month_end_keys()), "LDGMAIN");
    EXPECT_EQ(ws.screen.text(13, 10, 45), "MONTH-END NOT DONE - NOTHING HAS BEEN CHANGED");
    EXPECT_EQ(trim_right(ws.screen.text(14, 10, 60)), "THE OTHER LEDGER'S MONTH-END IS RUNNING ON ANOTHER TERMINAL");
    EXPECT_EQ(snapshot(ws), before) << differing(snapshot(ws), before);

    ::close(go[1]);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    EXPECT_EQ(run(company, ws, 'S', "month_end", month_end_keys()), "LDGMAIN");
    EXPECT_TRUE(output_contains(ws, "Month-End processing complete"));
}

TEST_F(PeriodBoundsTest, ThisTerminalsOwnOpenRunKeepsItsLedgerFromWholeLedgerWork) {
    company.start('S');
    PostingBooks books(ws.common, ws.drives);
    {
        LedgerEntryRun open(books, ws.common, {ws.common, ws.printer, {}});
        EXPECT_FALSE(LedgerLock::for_whole_ledgers(ws.drives, "C:", "S"));
        EXPECT_FALSE(LedgerLock::for_whole_ledgers(ws.drives, "C:", "SP"));
        EXPECT_TRUE(LedgerLock::for_whole_ledgers(ws.drives, "C:", "P")) << "the other ledger is free";
    }
    EXPECT_TRUE(LedgerLock::for_whole_ledgers(ws.drives, "C:", "SP"));
}

}  // namespace
}  // namespace daybook::testing
