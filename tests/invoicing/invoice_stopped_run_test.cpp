// An invoice production run stopped before "E" (its invoice printed and on
// the ledger) is completed by the next posting program of the sales ledger:
// the nominal ledger and the VAT file as the run's own end leaves them.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "store/company_check.h"
#include "store/run_file.h"
#include "tests/support/folder_states.h"
#include "tests/support/killed_run.h"
#include "tests/invoicing/invoice_fixture.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {
namespace {

// The printer warning, then account 1's invoice of four lines and a narrative.
const std::string kInvoice =
    "{Enter}"
    "{Enter}1{Enter}{Enter}PO 4471{Enter}{Enter}{Enter}"
    "S2{Enter}{Enter}{Enter}{Enter}{Enter}10{Enter}"
    "S3{Enter}{Enter}{Enter}{Enter}{Enter}5{Enter}"
    "1{Enter}CARRIAGE{Enter}7.50{Enter}1{Enter}10{Enter}1{Enter}"
    "{Enter}DELIVERED TO SITE OFFICE{Enter}"
    "E{Enter}"
    "Y{Enter}THANK YOU FOR YOUR ORDER{Enter}";

// The invoice in a run ended with "E", its summary printed.
void run_to_its_end(Workstation& ended) {
    TradingCompany trading{ended};
    trading.start();
    ended.type(kInvoice + "E{Enter}{Enter}");
    ASSERT_EQ(ended.run("invoice_production"), "LDGMAIN");
}

TEST(InvoiceStoppedRun, TheNextPostingProgramPostsWhatTheRunsOwnEndWouldHave) {
    Workstation ended;
    ASSERT_NO_FATAL_FAILURE(run_to_its_end(ended));

    Workstation ws;
    TradingCompany trading{ws};
    trading.start();
    ws.type(kInvoice);
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    ASSERT_EQ(nominal_control(ws, "SDBTRANS").last_record_used, 1) << "the run stopped before its end";

    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    for (const char* file : {"SDBSUMM", "SDBTRANS", "VAT", "STRAN", "CUSTCTRL", "STOCK"}) {
        EXPECT_EQ(ws.folder.read(file), ended.folder.read(file)) << file;
    }
    EXPECT_EQ(printed_lines_with(ws, "RECOVERED RUN OF 15.03.87 - POSTED ON RESTART").size(), 1u);
    EXPECT_EQ(printed_lines_with(ws, "SALES INVOICE / CREDIT NOTE PRODUCTION").size(), 1u);
    EXPECT_EQ(printed_lines_with(ws, "***** NOMINAL UPDATED *****").size(), 2u) << "the recovered run's and the run's own";
}

// The account, side and amount of each line of the first posting summary
// printed from the line holding `from` on.
std::vector<std::string> summary_figures(const std::vector<std::string>& printed, std::string_view from = "") {
    std::vector<std::string> figures;
    bool in = from.empty();
    for (const std::string& line : printed) {
        if (line.find(from) != std::string::npos) in = true;
        if (!in) continue;
        if (line.find("NOMINAL UPDATED") != std::string::npos) break;
        const std::string side = columns(line, 50, 3);
        if (side != "DR." && side != "CR.") continue;
        const std::string account = trim_right(columns(line, 17, 5));
        figures.push_back(account.substr(account.find_first_not_of(' ')) + " " + side + " " +
                          trim_right(columns(line, 54, 12)));
    }
    return figures;
}

// A run stopped at "CHANGE BACK TO NORMAL STATIONERY" (killed, or its
// keyboard gone) has its end posted and its summary not printed: the next
// posting program prints that summary, once, with the figures the run
// posted, says so on the screen, and posts nothing again.
TEST(InvoiceStoppedRun, StoppedAtTheStationeryPromptItsSummaryIsPrintedOnceByTheNextProgram) {
    Workstation ended;
    ASSERT_NO_FATAL_FAILURE(run_to_its_end(ended));
    const std::vector<std::string> figures = summary_figures(ended.printer.lines());
    ASSERT_GE(figures.size(), 3u) << "sales, VAT and the debtors control";

    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed at the prompt" : "its keys ended at the prompt");
        Workstation ws;
        TradingCompany trading{ws};
        trading.start();
        ws.type(kInvoice + "E{Enter}");
        std::string stopped_printed;
        if (killed) {
            stopped_printed = run_killed_when_shown(ws, "invoice_production", "CHANGE BACK TO NORMAL STATIONERY");
        } else {
            EXPECT_THROW(ws.run("invoice_production"), InputEnded);
            stopped_printed = ws.printer.bytes();
        }
        EXPECT_EQ(stopped_printed.find("NOMINAL UPDATED"), std::string::npos);
        EXPECT_EQ(ws.folder.read("SDBTRANS"), ended.folder.read("SDBTRANS")) << "the run's end is posted";
        ASSERT_EQ(run_files(ws).size(), 1u);

        ws.printer = CapturedPrinter();
        ws.type("{Enter}E{Enter}");
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
        EXPECT_TRUE(output_contains(ws, "STOPPED RUN OF 15.03.87 WAS ON THE NOMINAL LEDGER - SUMMARY PRINTED"));
        EXPECT_EQ(printed_lines_with(ws, "RECOVERED SUMMARY OF RUN OF 15.03.87 - POSTED BEFORE THE STOP").size(), 1u);
        EXPECT_EQ(printed_lines_with(ws, "SALES INVOICE / CREDIT NOTE PRODUCTION").size(), 1u);
        EXPECT_EQ(summary_figures(ws.printer.lines(), "RECOVERED SUMMARY"), figures);
        for (const char* file : {"SDBSUMM", "SDBTRANS", "VAT", "STRAN", "CUSTCTRL", "STOCK"}) {
            EXPECT_EQ(ws.folder.read(file), ended.folder.read(file)) << file << ": nothing posted again";
        }
        EXPECT_EQ(run_files(ws), std::vector<std::string>{});
        EXPECT_TRUE(check_company(ws.drives, {.compare_vat = true}).clean());

        ws.printer = CapturedPrinter();
        ws.type("{Enter}E{Enter}");
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
        EXPECT_TRUE(printed_lines_with(ws, "RECOVERED").empty()) << "printed once";
    }
}

// A run stopped after its document was posted but before the form went to
// the printer: the completion lists the document, marked, and says to
// print it again with the reprint (its own stationery is not in the
// printer a posting program starts with).
TEST(InvoiceStoppedRun, ADocumentPostedButNeverPrintedIsListedForTheReprint) {
    Workstation ws;
    TradingCompany trading{ws};
    trading.start();
    ws.type(kInvoice);
    EXPECT_THROW(ws.run("invoice_production"), InputEnded);
    ASSERT_EQ(run_files(ws).size(), 1u);
    const std::string name = run_files(ws).front();
    // As a stop just before the form was sent leaves it.
    ASSERT_EQ(set_run_printed(ws, name, 0), 1);

    ws.printer = CapturedPrinter();
    ws.type("{Enter}E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    EXPECT_EQ(printed_lines_with(ws, "* POSTED BEFORE THE STOP, NOT PRINTED - REPRINT INVOICES / CREDIT NOTES").size(), 1u);
    const std::vector<std::string> listed = trimmed(printed_lines_with(ws, "ABLE ENGINEERIN"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], at({{1, "15.03.87"}, {9, "*"}, {10, "   1"}, {15, "(ABLE ENGINEERIN)"}, {33, "INVOICE"},
                             {41, "1"}, {48, "     80.13"}}));
}

}  // namespace
}  // namespace daybook::testing
