// A posting run stopped before "E" is completed by the next posting program
// of the ledger: the nominal ledger and the VAT file come out exactly as the
// run's own end would have left them, its summary is printed marked as
// recovered, and the screen says so on its bottom row. A live run is left to
// its owner; terminals starting together complete a stopped run once; a
// damaged run file stops the program before anything is written.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/file_hooks.h"
#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "posting/daybook_lines.h"
#include "posting/kept_run.h"
#include "posting/ledger_entry_posting.h"
#include "posting/posting_books.h"
#include "posting/posting_run.h"
#include "store/company_check.h"
#include "store/record_bytes.h"
#include "store/run_file.h"
#include "store/update.h"
#include "tests/support/company.h"
#include "tests/support/folder_states.h"
#include "tests/support/killed_run.h"
#include "tests/support/printed_lines.h"
#include "ui/console.h"

namespace daybook::testing {
namespace {

const char* kRecoveredHeading = "RECOVERED RUN OF 15.03.87 - POSTED ON RESTART";

// Two invoices and a credit note on 15.03.87, the keys ending before "E".
const char* kEntriesWithoutEnd =
    "{Enter}"
    "{Enter}1{Enter}{Enter}A1{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}"
    "{Enter}2{Enter}{Enter}A2{Enter}230.00{Enter}30.00{Enter}120.00{Enter}2{Enter}{Enter}{Enter}{Enter}{Enter}"
    "{Enter}1{Enter}2{Enter}A3{Enter}23.00{Enter}3.00{Enter}{Enter}{Enter}{Enter}";

// The printed lines from the summary's title to "NOMINAL UPDATED", trimmed.
std::vector<std::string> summary_block(const Workstation& ws) {
    std::vector<std::string> lines = trimmed(ws.printer.lines());
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& line : lines) {
        if (line.find("P O S T I N G   S U M M A R Y") != std::string::npos) in = true;
        if (in) block.push_back(line);
        if (line.find("NOMINAL UPDATED") != std::string::npos) in = false;
    }
    return block;
}

class StoppedRunTest : public ::testing::Test {
protected:
    void SetUp() override { make(ws); }
    static void make(Workstation& w) {
        Company company(w);
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS");
        company.start('S');
    }
    // The same entries in a run ended with "E", on a company of its own.
    static void run_to_its_end(Workstation& w) {
        make(w);
        w.type(std::string(kEntriesWithoutEnd) + "E{Enter}");
        ASSERT_EQ(w.run("ledger_entry"), "LDGMAIN");
    }
    // A run of the three entries whose keys run out before "E": the
    // program stops with the entries on the ledger and its run file left.
    void stop_a_run(Workstation& w) {
        w.type(kEntriesWithoutEnd);
        EXPECT_THROW(w.run("ledger_entry"), InputEnded);
        ASSERT_EQ(run_files(w).size(), 1u);
        ASSERT_EQ(ledger_header(w, 'S').last_record_used, 4);
        ASSERT_EQ(nominal_control(w, "SDBTRANS").last_record_used, 1) << "nothing on the nominal ledger yet";
    }
    Workstation ws;
};

TEST_F(StoppedRunTest, TheNextPostingProgramPostsWhatTheRunsOwnEndWouldHave) {
    Workstation ended;
    ASSERT_NO_FATAL_FAILURE(run_to_its_end(ended));

    stop_a_run(ws);
    // The next day the cash book is started and left at its first question.
    ws.start_suite('S', "160387");
    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");

    for (const char* file : {"SDBSUMM", "SDBTRANS", "VAT", "STRAN", "CUSTCTRL"}) {
        EXPECT_EQ(ws.folder.read(file), ended.folder.read(file)) << file << ": dated and posted as the run's end";
    }
    EXPECT_EQ(ws.screen.row(24), "STOPPED RUN OF 15.03.87 POSTED TO THE NOMINAL LEDGER - SUMMARY PRINTED");
    EXPECT_EQ(printed_lines_with(ws, kRecoveredHeading).size(), 1u);
    EXPECT_EQ(printed_lines_with(ws, "SALES DAYBOOK").size(), 1u);
    EXPECT_EQ(summary_block(ws), summary_block(ended));
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
    EXPECT_TRUE(check_company(ws.drives, {.compare_vat = true}).clean());

    // Completed once: the next run finds nothing to complete.
    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_TRUE(printed_lines_with(ws, "RECOVERED RUN").empty());
    EXPECT_EQ(ws.folder.read("SDBTRANS"), ended.folder.read("SDBTRANS"));
}

// A run stopped after an entry was posted but before its daybook line
// reached the printer: the completion prints the line from the entries
// file, as the daybook would have, marked "*" under the note that says why,
// before the summary; and only the lines never counted printed.
TEST_F(StoppedRunTest, TheLinesOfEntriesPostedButNeverPrintedComeOutMarkedBeforeTheSummary) {
    stop_a_run(ws);
    const std::vector<std::string> daybook = ws.printer.lines();
    // The run file as a stop just after A1's line would have left it.
    const std::string name = run_files(ws).front();
    ASSERT_EQ(set_run_printed(ws, name, 1), 3);

    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    const std::vector<std::string> lines = ws.printer.lines();
    const auto index_of = [&](std::string_view text) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
        }
        return -1L;
    };
    const long note = index_of("* POSTED BEFORE THE STOP BUT NOT PRINTED THEN");
    ASSERT_GE(note, 0);
    EXPECT_GT(note, index_of(kRecoveredHeading));
    EXPECT_LT(note, index_of("P O S T I N G   S U M M A R Y"));
    const auto original = [&](std::string_view reference) {
        std::vector<std::string> found;
        for (const std::string& line : daybook) {
            if (line.size() > 40 && columns(line, 33, 6) == reference) found.push_back(line);
        }
        return found;
    };
    const auto marked = [](std::string line) {
        line[8] = '*';
        return line;
    };
    // The column headings, then A2 (its first line and its second analysis
    // line's, which carries no reference) and A3, each marked.
    const std::vector<std::string> a2 = original("A2    "), a3 = original("A3    ");
    ASSERT_EQ(a2.size(), 1u);
    ASSERT_EQ(a3.size(), 1u);
    const std::size_t first = static_cast<std::size_t>(note) + 2;
    ASSERT_GT(lines.size(), first + 5);
    EXPECT_EQ(trim_right(lines[first]), trim_right(daybook_column_lines(false)[0]));
    EXPECT_EQ(lines[first + 2], marked(a2[0]));
    EXPECT_EQ(columns(lines[first + 3], 63, 18), "     80.00  1    1") << "A2's second analysis line";
    EXPECT_EQ(lines[first + 3][8], '*');
    EXPECT_EQ(lines[first + 4], marked(a3[0]));
    EXPECT_TRUE(printed_lines_with(ws, "A1    ").empty()) << "A1 went out before the stop";
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
}

// A run killed after its end was posted, as its summary was about to print:
// the nominal ledger has the run once, and the next posting program prints
// the summary the run never printed, with the run's figures, under the
// heading that says it was posted before the stop, and tells the screen;
// the program after that prints it no more.
TEST_F(StoppedRunTest, ARunKilledBeforeItsSummaryPrintedHasItPrintedOnceByTheNext) {
    Workstation ended;
    ASSERT_NO_FATAL_FAILURE(run_to_its_end(ended));

    ws.type(std::string(kEntriesWithoutEnd) + "E{Enter}");
    const std::string killed = run_killed_when_shown(ws, "ledger_entry", "POSTINGS SUMMARY IS BEING PRINTED");
    EXPECT_EQ(killed.find("P O S T I N G"), std::string::npos) << "killed before the summary";
    EXPECT_EQ(ws.folder.read("SDBTRANS"), ended.folder.read("SDBTRANS")) << "the run's end is posted";
    ASSERT_EQ(run_files(ws).size(), 1u);

    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_EQ(ws.screen.row(24), "STOPPED RUN OF 15.03.87 WAS ON THE NOMINAL LEDGER - SUMMARY PRINTED");
    EXPECT_EQ(printed_lines_with(ws, "RECOVERED SUMMARY OF RUN OF 15.03.87 - POSTED BEFORE THE STOP").size(), 1u);
    EXPECT_EQ(printed_lines_with(ws, "SALES DAYBOOK").size(), 1u);
    EXPECT_EQ(summary_block(ws), summary_block(ended));
    for (const char* file : {"SDBSUMM", "SDBTRANS", "VAT", "STRAN", "CUSTCTRL"}) {
        EXPECT_EQ(ws.folder.read(file), ended.folder.read(file)) << file << ": nothing posted again";
    }
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
    EXPECT_TRUE(check_company(ws.drives, {.compare_vat = true}).clean());

    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("cash_book"), "LDGMAIN");
    EXPECT_TRUE(printed_lines_with(ws, "RECOVERED").empty());
}

// Daybook totals reports, and may zeroise, the nominal summary: a stopped
// run is posted before it, so its figures are in the report and a zeroise
// never leaves them to land in the new period.
TEST_F(StoppedRunTest, DaybookTotalsPostsAStoppedRunBeforeItReadsTheSummary) {
    Workstation ended;
    ASSERT_NO_FATAL_FAILURE(run_to_its_end(ended));

    stop_a_run(ws);
    ws.start_suite('S', "160387");
    ws.printer = CapturedPrinter();
    ws.type("N{Enter}");
    ASSERT_EQ(ws.run("daybook_totals"), "LDGMAIN");
    EXPECT_EQ(ws.folder.read("SDBTRANS"), ended.folder.read("SDBTRANS"));
    EXPECT_EQ(ws.folder.read("SDBSUMM"), ended.folder.read("SDBSUMM"));
    EXPECT_EQ(printed_lines_with(ws, kRecoveredHeading).size(), 1u);
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
}

// The VAT memorandum shows, and may zeroise, the VAT file: a stopped run of
// either ledger is posted first, so that its VAT is in the figures shown
// and never lands after a zeroise, in the next quarter.
TEST_F(StoppedRunTest, TheVatMemoPostsAStoppedRunBeforeItReadsTheVatFile) {
    Workstation ended;
    ASSERT_NO_FATAL_FAILURE(run_to_its_end(ended));

    stop_a_run(ws);
    ws.start_suite('P', "160387");   // from the purchase ledger's menu: the sales run is posted too
    ws.printer = CapturedPrinter();
    ws.type("E{Enter}");
    ASSERT_EQ(ws.run("vat_memo"), "LDGMAIN");
    for (const char* file : {"VAT", "SDBSUMM", "SDBTRANS"}) EXPECT_EQ(ws.folder.read(file), ended.folder.read(file)) << file;
    EXPECT_EQ(ws.screen.text(8, 52, 28), "TOTAL OUTPUT VAT       42.00");
    EXPECT_EQ(ws.screen.row(24), "STOPPED RUN OF 15.03.87 POSTED TO THE NOMINAL LEDGER - SUMMARY PRINTED");
    EXPECT_EQ(printed_lines_with(ws, kRecoveredHeading).size(), 1u);
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
}

TEST_F(StoppedRunTest, ARunStillGoingOnAnotherTerminalIsLeftToItAndCompletedOnceItsTerminalIsGone) {
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // The other terminal: one invoice posted in its run, then it waits.
        ::close(ready[0]);
        ::close(hold[1]);
        std::optional<Console> console = start_program(ws.station);
        PostingBooks books(ws.common, ws.drives);
        RunHeader header;
        header.run_date = "15.03.87";
        header.posting_date = 870315;
        header.reference = "S.D.B.";
        header.account_count = books.nominal_account_count();
        KeptRun kept(books, ws.drives, header);
        LedgerRunTotals run(books.nominal_account_count());
        LedgerEntryItem item;
        item.date_text = "15.03.87";
        item.date_number = 870315;
        item.account = 1;
        item.reference = "LIVE";
        item.total = 115.0;
        item.vat = 15.0;
        item.lines = {{100.0, 1, books.default_analysis_account()}};
        item.goods_by_code[0] = 100.0;
        Update update(books.files());
        post_entry(books, item, ws.common.run_date);
        add_to_run_totals(run, books, item);
        kept.keep(run_figures(run), run.nominal, accounts_moved(books, item));
        update.commit();
        (void)!::write(ready[1], "R", 1);
        char c;
        (void)!::read(hold[0], &c, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);

    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_TRUE(printed_lines_with(ws, "RECOVERED RUN").empty()) << "a live run is its owner's";
    EXPECT_EQ(run_files(ws).size(), 1u);
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1);

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(hold[1]);
    ::close(ready[0]);
    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_EQ(printed_lines_with(ws, kRecoveredHeading).size(), 1u);
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
    const CompanyCheck check = check_company(ws.drives, {.compare_vat = true});
    EXPECT_TRUE(check.clean()) << ::testing::PrintToString(check.lines());
}

// Another terminal, started once `live` has made this terminal's run (and
// done to it what it does), runs the ledger entry program: it leaves the
// run to this terminal, whose file stays there, open, until the run ends.
void expect_left_to_its_owner(Workstation& ws,
                              const std::function<void(PostingBooks&, std::optional<KeptRun>&)>& live) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(go[1]);
        char c;
        if (::read(go[0], &c, 1) != 1) ::_exit(2);
        ws.type("{Enter}E{Enter}");
        const bool ended = ws.run("ledger_entry") == "LDGMAIN";
        ::_exit(ended && printed_lines_with(ws, "RECOVERED").empty() ? 0 : 1);
    }
    ::close(go[0]);
    {
        PostingBooks books(ws.common, ws.drives);
        std::optional<KeptRun> kept;
        live(books, kept);
        ASSERT_TRUE(kept);
        (void)!::write(go[1], "G", 1);
        ::close(go[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other terminal ran and recovered nothing";
        ASSERT_EQ(run_files(ws).size(), 1u) << "the live run's file is left to it";
        const RunFileReading reading = read_run_file({ws.folder.read(run_files(ws)[0])});
        ASSERT_TRUE(reading.header) << reading.damage;
        EXPECT_EQ(reading.header->state, RunHeader::kOpen);
    }
    EXPECT_EQ(run_files(ws), std::vector<std::string>{}) << "its owner removes it at its end";
}

RunHeader ledger_entry_header(const Workstation& ws, const PostingBooks& books) {
    return run_header(RunProgram::kLedgerEntry, ws.common, "S.D.B.", books.nominal_account_count());
}

// The owner's lock holds from the moment the run file has its own name,
// even when something of the owner opens and closes the file by that name
// just then, as a checkpoint run by opening the file does when it syncs
// the files this process's journal names (the last run's file among them).
TEST_F(StoppedRunTest, ARunFileOpenedAndClosedByItsNameAsItIsNamedStaysItsOwnersRun) {
    expect_left_to_its_owner(ws, [&](PostingBooks& books, std::optional<KeptRun>& kept) {
        // At the folder's sync just after the rename, the file opened by
        // its name and closed again.
        bool opened = false;
        const bool syncing = syncing_to_disk();
        set_syncing_to_disk(true);
        set_file_fault([&](FileOperation operation, const std::string&) {
            if (operation != FileOperation::kSync || opened) return 0;
            for (const std::string& name : run_files(ws)) {
                if (name.ends_with(kRunFileMakingSuffix)) continue;
                HostFile::open(ws.folder.path() + "/" + name, false).reset();
                opened = true;
            }
            return 0;
        });
        kept.emplace(books, ws.drives, ledger_entry_header(ws, books));
        set_file_fault(nullptr);
        set_syncing_to_disk(syncing);
        EXPECT_TRUE(opened);
    });
}

// A posting program closes all its files after its run's end and before
// the run is over and its file removed: the run's lock holds until then.
TEST_F(StoppedRunTest, ARunsFileStaysItsOwnersWhenItsProgramClosesItsFilesBeforeTheRunIsOver) {
    expect_left_to_its_owner(ws, [&](PostingBooks& books, std::optional<KeptRun>& kept) {
        kept.emplace(books, ws.drives, ledger_entry_header(ws, books));
        books.close_all();
    });
}

TEST_F(StoppedRunTest, TerminalsStartingTogetherCompleteAStoppedRunOnce) {
    stop_a_run(ws);
    set_syncing_to_disk(false);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    constexpr int kTerminals = 4;
    constexpr int kCompletedIt = 10;
    std::vector<pid_t> terminals;
    for (int t = 0; t < kTerminals; ++t) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            (void)!::read(go[0], &c, 1);   // all start when the pipe closes
            try {
                ws.printer = CapturedPrinter();
                ws.type("{Enter}E{Enter}");
                if (ws.run("ledger_entry") != "LDGMAIN") ::_exit(1);
                ::_exit(printed_lines_with(ws, kRecoveredHeading).empty() ? 0 : kCompletedIt);
            } catch (...) {
                ::_exit(2);
            }
        }
        terminals.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    int completed = 0;
    for (pid_t pid : terminals) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kCompletedIt) << WEXITSTATUS(status);
        completed += WEXITSTATUS(status) == kCompletedIt ? 1 : 0;
    }
    set_syncing_to_disk(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1 + 3) << "VAT, sales and control, once";
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
    EXPECT_TRUE(check_company(ws.drives, {.compare_vat = true}).clean());
}

TEST_F(StoppedRunTest, ADamagedRunFileStopsTheProgramNamingItBeforeAnythingIsWritten) {
    ws.folder.write("RUN.S.elsewhere.77", std::string(kRunRecordLength, 'X'));
    const std::string before = ws.folder.read("SDBTRANS");
    ws.type("{Enter}E{Enter}");
    try {
        ws.run("ledger_entry");
        FAIL() << "the damaged run file was passed by";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kCorruptChain);
        EXPECT_NE(std::string(e.what()).find("RUN.S.elsewhere.77 record 1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ws.folder.read("SDBTRANS"), before);
    EXPECT_EQ(run_files(ws), std::vector<std::string>{"RUN.S.elsewhere.77"}) << "kept for a look, never removed";
}

// A stopped run's file damaged in each way a disk or a hand can damage it:
// the next posting program stops with error 100 naming the file, before it
// posts anything from it, and the file stays as it was for the user.
struct RunFileDamage {
    const char* what;
    std::function<std::string(std::string)> damage;   // the file's bytes to what is left
    const char* named;                                // in the error, after the file's name
};

std::vector<RunFileDamage> run_file_damages() {
    auto flip = [](std::size_t at) {
        return [at](std::string bytes) {
            bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x5A);
            return bytes;
        };
    };
    return {
        {"cut_to_half", [](std::string b) { return b.substr(0, b.size() / 2); }, "record 1: 3 records, but its header counts 6"},
        {"emptied", [](std::string) { return std::string(); }, "record 1: empty"},
        {"cut_inside_a_record", [](std::string b) { return b.substr(0, b.size() - 10); }, "record 6"},
        {"a_flipped_byte_in_the_entries_count", flip(33), "record 1: its records do not match their checksum"},
        {"a_flipped_byte_in_a_total", flip(2 * kRunRecordLength + 3), "record 1: its records do not match their checksum"},
        {"a_flipped_byte_in_the_mark", flip(6), "record 1: record 1 is not the header of a run"},
    };
}

class DamagedRunFile : public StoppedRunTest, public ::testing::WithParamInterface<RunFileDamage> {};

TEST_P(DamagedRunFile, IsRefusedNamingItWithNothingPostedAndTheFileKept) {
    stop_a_run(ws);
    const std::string name = run_files(ws).at(0);
    ASSERT_EQ(ws.folder.read(name).size(), 6 * kRunRecordLength) << "header, figures and three totals records";
    const std::string damaged = GetParam().damage(ws.folder.read(name));
    ws.folder.write(name, damaged);
    const Snapshot before = snapshot(ws);

    ws.start_suite('S', "160387");
    ws.type("{Enter}E{Enter}");
    try {
        ws.run("ledger_entry");
        FAIL() << "the damaged run file was posted from";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kCorruptChain);
        EXPECT_NE(std::string(e.what()).find(name + " " + GetParam().named), std::string::npos) << e.what();
    }
    EXPECT_EQ(snapshot(ws), before) << differing(snapshot(ws), before);
    EXPECT_EQ(run_files(ws), std::vector<std::string>{name});
    EXPECT_EQ(ws.folder.read(name), damaged) << "kept as it was";
}

INSTANTIATE_TEST_SUITE_P(RunFiles, DamagedRunFile, ::testing::ValuesIn(run_file_damages()),
                         [](const auto& info) { return std::string(info.param.what); });

// A run file kept before its records had a count and a checksum: its run is
// on the ledger, and only its file brings it to the nominal ledger.
TEST_F(StoppedRunTest, AnOlderRunFileWithoutAChecksumIsCompletedAsBefore) {
    Workstation ended;
    ASSERT_NO_FATAL_FAILURE(run_to_its_end(ended));

    stop_a_run(ws);
    const std::string name = run_files(ws).at(0);
    std::string bytes = ws.folder.read(name);
    bytes.replace(0, 8, "DBRUN001");
    bytes.replace(36, 28, std::string(28, '\0'));
    ws.folder.write(name, bytes);

    ws.start_suite('S', "160387");
    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    for (const char* file : {"SDBSUMM", "SDBTRANS", "VAT"}) EXPECT_EQ(ws.folder.read(file), ended.folder.read(file)) << file;
    EXPECT_EQ(printed_lines_with(ws, kRecoveredHeading).size(), 1u);
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
}

// A run file by its own name is whole from its first moment: made under
// its name in the making and only then named. One left in the making by a
// terminal that stopped is cleared away by the next posting program.
TEST_F(StoppedRunTest, ARunFileIsWholeBeforeItHasItsNameAndOneLeftInTheMakingIsClearedAway) {
    {
        PostingBooks books(ws.common, ws.drives);
        RunHeader header = run_header(RunProgram::kLedgerEntry, ws.common, "S.D.B.", books.nominal_account_count());
        KeptRun kept(books, ws.drives, header);
        const std::vector<std::string> files = run_files(ws);
        ASSERT_EQ(files.size(), 1u) << "no file in the making is left beside it";
        const std::string bytes = ws.folder.read(files[0]);
        ASSERT_EQ(bytes.size(), kRunRecordLength) << "its header, before any entry";
        const RunFileReading reading = read_run_file({bytes});
        ASSERT_TRUE(reading.header) << reading.damage;
        EXPECT_FALSE(reading.older);
        EXPECT_EQ(reading.header->entries, 0);
    }
    EXPECT_EQ(run_files(ws), std::vector<std::string>{}) << "a run that posted nothing leaves nothing";

    ws.folder.write("RUN.S.elsewhere.77.NEW", "");
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_EQ(run_files(ws), std::vector<std::string>{});
}

TEST_F(StoppedRunTest, TheCompanyCheckNamesAWaitingRunFileAndADamagedOne) {
    stop_a_run(ws);
    const std::string name = run_files(ws).at(0);
    const auto has = [](const CompanyCheck& check, const std::string& line) {
        const std::vector<std::string> lines = check.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    CompanyCheck check = check_company(ws.drives);
    EXPECT_TRUE(has(check, name + ": ledger entry run of 15.03.87, 3 entries on the ledger not yet on the nominal "
                              "ledger (a run still open, or stopped: the next posting program posts it)"))
        << ::testing::PrintToString(check.lines());
    EXPECT_TRUE(has(check, "SDBSUMM record 24: debtors control 0.00 but ledger total 322.00"))
        << "the difference the run file explains";

    ws.folder.write(name, ws.folder.read(name).substr(0, 3 * kRunRecordLength));
    check = check_company(ws.drives);
    EXPECT_TRUE(has(check, name + ": damaged run file (3 records, but its header counts 6): the posting programs "
                              "stop at it"))
        << ::testing::PrintToString(check.lines());
}

TEST(RunFile, ASealedFileReadsBackWholeAndAnyChangeOrCutIsDamage) {
    RunHeader header;
    header.entries = 2;
    header.run_date = "15.03.87";
    std::vector<Record> records = {Record(), LedgerRunFigures{}.encode(), RunAccountTotals{}.encode()};
    records[0] = sealed_run_header(header, records);
    const RunFileReading whole = read_run_file(records);
    ASSERT_TRUE(whole.header) << whole.damage;
    EXPECT_EQ(whole.header->entries, 2);

    std::vector<Record> changed = records;
    changed[2][63] = 1;
    EXPECT_FALSE(read_run_file(changed).header);
    std::vector<Record> cut = records;
    cut.pop_back();
    EXPECT_FALSE(read_run_file(cut).header);
    EXPECT_FALSE(read_run_file({}).header);
    // Resealed after a change, as every update does: whole again.
    changed[0] = sealed_run_header(header, changed);
    EXPECT_TRUE(read_run_file(changed).header);
}

TEST(RunFile, RecordsReadBackExactly) {
    RunHeader header;
    header.program = RunProgram::kCashBook;
    header.ledger = 'P';
    header.state = RunHeader::kEnded;
    header.run_date = "29.02.88";
    header.posting_date = 880229;
    header.reference = "CASH  ";
    header.account_count = 134;
    header.entries = 32768;
    const std::optional<RunHeader> back = RunHeader::decode(header.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->program, RunProgram::kCashBook);
    EXPECT_EQ(back->ledger, 'P');
    EXPECT_TRUE(back->ended());
    EXPECT_EQ(back->run_date, "29.02.88");
    EXPECT_EQ(back->posting_date, 880229.0f);
    EXPECT_EQ(back->account_count, 134);
    EXPECT_EQ(back->entries, 32768);
    EXPECT_TRUE(back->summary_owed()) << "ended, its summary not yet printed";
    header.summary_printed = true;
    EXPECT_FALSE(RunHeader::decode(header.encode())->summary_owed());
    Record before_the_mark = header.encode();
    before_the_mark[59] = '\0';
    EXPECT_FALSE(RunHeader::decode(before_the_mark)->summary_owed()) << "a file from before the mark: printed";

    // Sums of pence as a run adds them: every double back bit for bit.
    LedgerRunFigures figures;
    RunAccountTotals totals;
    double sum = 0;
    for (int i = 0; i < 8; ++i) {
        sum += 0.01 * (i + 1) - 1234567.89;
        totals.totals[static_cast<std::size_t>(i)] = sum;
        if (i < 6) figures.goods_by_code[static_cast<std::size_t>(i)] = -sum / 3;
    }
    figures.control_total = 0.1 + 0.2;
    EXPECT_EQ(LedgerRunFigures::decode(figures.encode()).goods_by_code, figures.goods_by_code);
    EXPECT_EQ(LedgerRunFigures::decode(figures.encode()).control_total, figures.control_total);
    EXPECT_EQ(RunAccountTotals::decode(totals.encode()).totals, totals.totals);
    EXPECT_EQ(RunAccountTotals::record_of(1), 3);
    EXPECT_EQ(RunAccountTotals::record_of(9), 4);
    EXPECT_EQ(RunAccountTotals::slot_of(9), 0);
    EXPECT_EQ(RunAccountTotals::first_account_of(4), 9);

    // Bytes that are not a run file are never taken for one.
    for (const Record& bad : {Record(kRunRecordLength, '\0'), Record(10, ' '), [&] {
             Record r = header.encode();
             r[10] = 'Z';   // a state never written
             return r;
         }(), [&] {
             Record r = header.encode();
             r[59] = 'X';   // a summary mark never written
             return r;
         }(), [&] {
             Record r = header.encode();
             put_mbf_single(r, 32, 1e30);   // a count of entries no run reaches
             return r;
         }()}) {
        EXPECT_FALSE(RunHeader::decode(bad));
    }
}

}  // namespace
}  // namespace daybook::testing
