// An invoice production run stopped before "E" (its invoice printed and on
// the ledger) is completed by the next posting program of the sales ledger:
// the nominal ledger and the VAT file as the run's own end leaves them.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "store/company_check.h"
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

}  // namespace
}  // namespace daybook::testing
