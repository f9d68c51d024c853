// An invoice production run stopped before "E" (its invoice printed and on
// the ledger) is completed by the next posting program of the sales ledger:
// the nominal ledger and the VAT file as the run's own end leaves them.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "store/company_check.h"
#include "store/run_file.h"
#include "tests/support/folder_states.h"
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

TEST(InvoiceStoppedRun, TheNextPostingProgramPostsWhatTheRunsOwnEndWouldHave) {
    Workstation ended;
    TradingCompany ended_trading{ended};
    ended_trading.start();
    ended.type(kInvoice + "E{Enter}{Enter}");
    ASSERT_EQ(ended.run("invoice_production"), "LDGMAIN");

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
