// A program printing to a PDF stopped by a kill: what its printer had been
// given and flushed reaches paper when the next program starts, in PDFs of
// its own that overwrite nothing; a printer another running program holds
// is left alone. A purchase cash book run killed at every write: each
// payment's list line is in the PDFs once across the stopped run and the
// run that completes it (twice, the second marked "*", only when the stop
// fell between the line and the mark that counts it printed).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "exchange/pdf_per_account_printer.h"
#include "exchange/pdf_printer.h"
#include "platform/file_hooks.h"
#include "platform/host_file.h"
#include "programs/registry.h"
#include "store/entries_file.h"
#include "store/record_bytes.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook {
namespace {

using testing::pdf_pages;
using Pages = std::vector<std::vector<std::string>>;

std::set<std::string> files_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Stops the process at once, its printers never closed.
void killed_here() { ::raise(SIGKILL); }

// Runs `print` in a child process, which it must stop by killed_here();
// false when the child ended some other way.
template <typename Print>
bool printed_and_killed(Print print) {
    const pid_t child = ::fork();
    if (child == 0) {
        print();
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(PdfPrinterStopTest, FlushedPagesOfAKilledProgramAreWrittenByTheNextPrinterEachStopToAFileOfItsOwn) {
    testing::TempFolder folder;
    const std::string out = folder.file("out.pdf");
    for (const char* line : {"FIRST", "SECOND"}) {
        ASSERT_TRUE(printed_and_killed([&] {
            PdfPrinter printer(out, 10);
            printer.write(std::string("\f") + line + " \x9c 1.00\r\n");
            printer.flush();
            printer.write("NEVER FLUSHED\r\n");   // not yet given to paper: the program would print it again
            killed_here();
        }));
    }
    EXPECT_FALSE(folder.exists("out.pdf"));
    { PdfPrinter next(out, 10); }
    EXPECT_EQ(files_in(folder.path()), (std::set<std::string>{"out-stopped.pdf", "out-stopped-2.pdf"}));
    const std::set<Pages> stopped{pdf_pages(folder.file("out-stopped.pdf")), pdf_pages(folder.file("out-stopped-2.pdf"))};
    EXPECT_EQ(stopped, (std::set<Pages>{{{"FIRST \u00A3 1.00"}}, {{"SECOND \u00A3 1.00"}}}));

    // A program that ends as it should leaves its document and no spool.
    {
        PdfPrinter printer(out, 10);
        printer.write("\fWHOLE\r\n");
        printer.flush();
    }
    EXPECT_EQ(pdf_pages(out), (Pages{{"WHOLE"}}));
    EXPECT_EQ(files_in(folder.path()), (std::set<std::string>{"out.pdf", "out-stopped.pdf", "out-stopped-2.pdf"}));
}

TEST(PdfPrinterStopTest, ASpoolOfARunningProgramIsNotTaken) {
    testing::TempFolder folder;
    const std::string out = folder.file("out.pdf");
    int ready[2], finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        PdfPrinter printer(out);
        printer.write("RUNNING\r\n");
        printer.flush();
        (void)!::write(ready[1], "r", 1);
        char go;
        (void)!::read(finish[0], &go, 1);
        ::_exit(0);   // as a program that goes on running would, its spool still there
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    { PdfPrinter other(out); }
    EXPECT_FALSE(folder.exists("out-stopped.pdf"));
    (void)!::write(finish[1], "f", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], finish[0], finish[1]}) ::close(fd);
    // The child left without closing its printer: its spool is a stopped one's now.
    { PdfPrinter next(out); }
    EXPECT_EQ(pdf_pages(folder.file("out-stopped.pdf")), (Pages{{"RUNNING"}}));
}

TEST(PdfPrinterStopTest, PerAccountAStoppedProgramsOtherPagesAndUnendedDocumentGoToFilesOfTheirOwn) {
    testing::TempFolder folder;
    const std::string out = folder.file("pdfs");
    ASSERT_TRUE(printed_and_killed([&] {
        PdfPerAccountPrinter printer(out, 10);
        printer.write("\fLIST C1\r\n");
        printer.begin_account_document({"remittance", 'P', 3, 221226});
        printer.write("\fTO: WESTERN\r\n");
        printer.end_account_document();   // written now: on paper already
        printer.write("LIST C2\r\n");
        printer.begin_account_document({"remittance", 'P', 3, 221226, true});
        printer.write("\fCOPY 2\r\n");
        printer.begin_account_document({"remittance", 'P', 4, 221226});
        printer.write("\fTO: EASTERN\r\n");
        printer.flush();
        killed_here();
    }));
    EXPECT_EQ(pdf_pages(out + "/remittance-purchase-0003-2022-12-26.pdf"), (Pages{{"TO: WESTERN"}, {"COPY 2"}}));
    { PdfPerAccountPrinter next(out, 10); }
    EXPECT_EQ(files_in(out), (std::set<std::string>{"other-pages-stopped.pdf", "remittance-purchase-0003-2022-12-26.pdf",
                                                     "remittance-purchase-0004-2022-12-26-stopped.pdf"}));
    EXPECT_EQ(pdf_pages(out + "/other-pages-stopped.pdf"), (Pages{{"LIST C1", "LIST C2"}}));
    EXPECT_EQ(pdf_pages(out + "/remittance-purchase-0004-2022-12-26-stopped.pdf"), (Pages{{"TO: EASTERN"}}));
}

// The purchase cash book killed at every write it makes.

constexpr std::string_view kPayments =
        "{Enter}B{Enter}1{Enter}{Enter}"
        "{Enter}C1{Enter}1{Enter}100.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
        "{Enter}C2{Enter}3{Enter}50.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
        "{Enter}C3{Enter}3{Enter}15.00{Enter}{Enter}{Enter}*{Enter}E{Enter}"
        "E{Enter}N{Enter}";

std::string invoices() {
    std::string keys = "{Enter}";
    int n = 0;
    for (int account : {1, 3, 3}) {
        keys += "{Enter}" + std::to_string(account) + "{Enter}{Enter}R" + std::to_string(++n) +
                "{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}";
    }
    return keys + "E{Enter}";
}

std::string run_on(testing::Workstation& ws, Printer& printer, std::string_view program) {
    Station station{ws.common, ws.terminal, printer, ws.drives, ws.clock, ws.station.programs};
    return ws.station.programs.find(program)->run(station);
}

struct PaperCount {
    int plain = 0;
    int marked = 0;
};

// Each payment's list line in every PDF of the folder, by its reference.
std::map<std::string, PaperCount> list_lines_on_paper(const std::string& folder) {
    std::map<std::string, PaperCount> counts;
    if (!std::filesystem::exists(folder)) return counts;
    for (const std::string& name : files_in(folder)) {
        if (!name.ends_with(".pdf")) continue;
        for (const auto& page : pdf_pages(folder + "/" + name)) {
            for (const std::string& line : page) {
                if (line.size() < 40) continue;
                const std::string reference = trim_right(testing::columns(line, 10, 6));
                if (reference.size() != 2 || reference[0] != 'C') continue;
                (line[8] == '*' ? counts[reference].marked : counts[reference].plain) += 1;
            }
        }
    }
    return counts;
}

std::set<std::string> posted_payments(const testing::Workstation& ws) {
    std::set<std::string> posted;
    const EntriesLog log = testing::entries_log(ws, 'P');
    for (const LoggedEntry& e : log.entries()) {
        const std::string reference = trim_right(e.head.reference);
        if (reference.size() == 2 && reference[0] == 'C') posted.insert(reference);
    }
    return posted;
}

TEST(PdfPrinterStopTest, ACashBookKilledAtAnyWriteHasEachPaymentsListLineInThePdfsOnce) {
    int stops = 0, stopped_between_line_and_mark = 0, stopped_with_lines_spooled = 0;
    for (int stop_at = 1;; ++stop_at) {
        testing::Workstation ws;
        testing::Company company(ws);
        company.supplier(1, "NORTHERN SUPPLIES");
        company.supplier(3, "WESTERN TIMBER");
        company.supplier(4, "EASTERN PAPER");
        company.start('P');
        set_syncing_to_disk(false);
        ws.type(invoices());
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
        const std::string pdfs = ws.folder.file("pdfs");

        const pid_t child = ::fork();
        if (child == 0) {
            PdfPerAccountPrinter printer(pdfs);
            int count = 0;
            set_file_fault([&](FileOperation operation, const std::string&) {
                if (operation != FileOperation::kSync && ++count >= stop_at) ::raise(SIGKILL);
                return 0;
            });
            ws.type(kPayments);
            try {
                run_on(ws, printer, "cash_book");
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(4);   // the run ended without reaching the write
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 4) break;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "stop at write " << stop_at;
        ++stops;
        const std::string what = "stopped at write " + std::to_string(stop_at);
        const std::map<std::string, PaperCount> before = list_lines_on_paper(pdfs);
        bool spooled = false;
        if (std::filesystem::exists(pdfs)) {
            for (const std::string& name : files_in(pdfs)) spooled |= name.ends_with(".spool");
        }

        {
            PdfPerAccountPrinter printer(pdfs);
            ws.type("{Enter}{Enter}4{Enter}{Enter}NEXT{Enter}10.00{Enter}{Enter}{Enter}{Enter}{Enter}E{Enter}");
            ASSERT_EQ(run_on(ws, printer, "ledger_entry"), "LDGMAIN") << what;
        }
        set_syncing_to_disk(true);

        const std::set<std::string> posted = posted_payments(ws);
        const std::map<std::string, PaperCount> paper = list_lines_on_paper(pdfs);
        int printed_twice = 0;
        for (const std::string reference : {"C1", "C2", "C3"}) {
            const PaperCount found = paper.contains(reference) ? paper.at(reference) : PaperCount{};
            if (!posted.contains(reference)) {
                EXPECT_EQ(found.plain + found.marked, 0) << what << ": " << reference << " printed, not posted";
                continue;
            }
            EXPECT_LE(found.plain, 1) << what << ": " << reference;
            EXPECT_LE(found.marked, 1) << what << ": " << reference;
            EXPECT_GE(found.plain + found.marked, 1) << what << ": " << reference << " is on no page";
            printed_twice += found.plain + found.marked == 2;
        }
        EXPECT_LE(printed_twice, 1) << what;
        stopped_between_line_and_mark += printed_twice;
        stopped_with_lines_spooled += spooled && before.empty() && !paper.empty();
        if (std::filesystem::exists(pdfs)) {
            for (const std::string& name : files_in(pdfs)) EXPECT_FALSE(name.ends_with(".spool")) << what << ": " << name;
        }
    }
    // The stops reached the run's payments, and some fell where only the
    // spool held the printed lines.
    EXPECT_GT(stops, 10);
    EXPECT_GT(stopped_with_lines_spooled, 0);
    std::printf("%d stops, %d between a line and its mark\n", stops, stopped_between_line_and_mark);
}

}  // namespace
}  // namespace daybook
