// An invoice produced on the real programs in a real terminal: start-up,
// the sales ledger menu, invoice production, one invoice of a stock line
// and a non-stock line, "E", the stationery change, back at the menu; the
// invoice printed again as a copy; then the records read with daybook-dump
// and the printed forms from the printer file.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "platform/host_file.h"
#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/status_file.h"
#include "store/stock_records.h"
#include "store/transaction_records.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/road_company.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;
using namespace testing;

// The road company with stock adjustment on and one stock item, S2 at
// 4.50 with 100 in stock.
void install_company(const TempFolder& folder) {
    // Only setting 5 is changed here. The folder has to be fully installed before the stock file
    // is opened, because the item is written over a record that is already there.
    RoadCompany company;
    company.settings = {{5, 'Y'}};
    install_road_company(folder, company);
    const Drives drives(folder.path());
    FileAccess files(drives);
    files.open(3, "C:STOCK", kStockRecordLength);
    // The record is read, decoded, changed and encoded back into the same buffer, so fields not
    // assigned below keep the values they were installed with. Record 5 is read again at the end
    // of the test to check the quantity.
    Record r = files.read(3, 5);
    StockItem item = StockItem::decode(r);
    // The text is padded with blanks by hand, as no helper fills it out here.
    item.description = "HEXAGON BOLTS M8              ";
    // The printed line expected for this item shows DOZ in its unit column; the non-stock line has
    // that column blank.
    item.unit_index = 2;
    item.selling_price = 4.50;
    item.item_vat_code = '1';
    item.qty_in_stock = 100;
    item.encode(r);
    files.write(3, 5, r);
}

// From start-up to the stationery change at the end of invoice
// production, through one invoice of a stock line and a non-stock line;
// false when a screen never came.
bool produce_one_invoice(TmuxSession& session) {
    if (!testing::start_to_ledger_menu(session, 'S')) return false;
    if (!session.wait_for("PRINT INVOICES / CREDIT NOTES")) return false;
    const std::string choice = menu_number(session.capture(), "PRINT INVOICES / CREDIT NOTES");
    if (choice.empty()) return false;
    session.type(choice);
    session.key("Enter");
    if (!session.wait_for("YOUR PRINTER  MUST")) return false;
    session.key("Enter");
    if (!session.wait_for("PRINT SALES INVOICE / CREDIT NOTE")) return false;
    session.key("Enter");   // the run date
    session.type("1");
    session.key("Enter");
    if (!session.wait_for("ABLE ENGINEERING LTD")) return false;
    session.key("Enter");   // invoice
    if (!session.wait_for("INVOICE")) return false;
    session.type("PO 77");
    session.key("Enter");
    session.key("Enter");   // no discount
    session.key("Enter");   // no delivery address
    if (!session.wait_for("ITEM   DESCRIPTION")) return false;
    session.type("S2");
    session.key("Enter");
    if (!session.wait_for("HEXAGON BOLTS M8")) return false;
    for (int field = 0; field < 4; ++field) session.key("Enter");   // description, price, VAT code, account
    if (!session.wait_for("[SALES 1")) return false;
    session.type("10");
    session.key("Enter");
    if (!session.wait_for("45.00")) return false;
    session.type("1");
    session.key("Enter");
    session.type("CARRIAGE");
    session.key("Enter");
    session.type("5.00");
    session.key("Enter");
    session.key("Enter");   // VAT code 1
    session.key("Enter");   // the default sales account
    session.type("1");
    session.key("Enter");
    if (!session.wait_for("5.00")) return false;
    session.type("E");
    session.key("Enter");
    if (!session.wait_for("INVOICE TOTAL         57.50 Dr")) return false;
    session.key("Enter");   // no narrative
    session.type("E");
    session.key("Enter");
    return session.wait_for("CHANGE BACK TO NORMAL STATIONERY");
}

TEST(InvoiceRoad, InvoiceFromTheLedgerMenuIsPostedPrintedAndTakenFromStock) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder);

    TmuxSession session(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(produce_one_invoice(session)) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();

    // The invoice printed again from the entries file, marked as a copy.
    const std::string reprint = menu_number(session.capture(), "REPRINT INVOICES / CREDIT NOTES");
    ASSERT_FALSE(reprint.empty()) << session.capture();
    session.type(reprint);
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Document number")) << session.capture();
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("PRINT A COPY (Y/N) ?")) << session.capture();
    EXPECT_TRUE(contains(session.capture(), "INVOICE 1 OF")) << session.capture();
    session.type("Y");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("COPY OF INVOICE 1 PRINTED")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    const std::string invoice = dump_record(folder, "STRAN", 2);
    EXPECT_TRUE(contains(invoice, "\"reference\":\"1     \"")) << invoice;
    EXPECT_TRUE(contains(invoice, "\"amount\":57.5,")) << invoice;
    const std::string stock = dump_record(folder, "STOCK", 5);
    EXPECT_TRUE(contains(stock, "\"qty_in_stock\":90,")) << stock;
    EXPECT_TRUE(contains(stock, "\"last_invoice_ref\":\" 1    \"")) << stock;
    EXPECT_TRUE(contains(dump_record(folder, "STOCK", 1), "\"document_counter\":1,")) << dump_record(folder, "STOCK", 1);
    EXPECT_TRUE(contains(dump_record(folder, "VAT", 1), "\"total_output_vat\":-7.5")) << dump_record(folder, "VAT", 1);

    const std::string printed = folder.read("printer.txt");
    EXPECT_TRUE(contains(printed, " S2   -001 HEXAGON BOLTS M8                 10    DOZ        4.50   1      45.00"))
        << printed;
    EXPECT_TRUE(contains(printed, " 1    -001 CARRIAGE                          1               5.00   1       5.00"))
        << printed;
    EXPECT_TRUE(contains(printed, " 24  DEBTORS CONTROL             DR.      57.50")) << printed;
    EXPECT_TRUE(contains(printed, "***  COPY  ***")) << printed;
    const std::string entry = dump_record(folder, "SENTRIES", 2);
    EXPECT_TRUE(contains(entry, "\"kind\":\"entry\"")) << entry;
    EXPECT_TRUE(contains(entry, "\"program\":\"I\"")) << entry;
    EXPECT_TRUE(contains(entry, "\"gross\":57.5,")) << entry;
}

// Killed with SIGKILL at the stationery change, its end posted and its
// summary not printed: invoice production started again prints that
// summary, once, says so, and posts nothing twice.
TEST(InvoiceRoad, KilledAtTheStationeryChangeTheSummaryIsPrintedByTheNextRun) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder);
    const std::string printer = "DAYBOOK_PRINTER=" + folder.file("printer.txt");
    std::string stopped_run;
    {
        TmuxSession session(folder.path(), built("startup_config"), printer);
        ASSERT_TRUE(produce_one_invoice(session)) << session.capture();
        // The run file is named for the process that keeps it.
        const std::vector<std::string> runs = host_files_starting(folder.path(), "RUN.S.");
        ASSERT_EQ(runs.size(), 1u);
        stopped_run = runs[0];
        const pid_t pid = static_cast<pid_t>(std::stol(runs[0].substr(runs[0].rfind('.') + 1)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        EXPECT_NE(session.wait_for_exit(), 0);
    }
    EXPECT_FALSE(contains(folder.read("printer.txt"), "NOMINAL UPDATED"));
    const std::string posted = folder.read("SDBTRANS");

    TmuxSession session(folder.path(), built("startup_config"), printer);
    ASSERT_TRUE(testing::start_to_ledger_menu(session, 'S')) << session.capture();
    session.type(menu_number(session.capture(), "PRINT INVOICES / CREDIT NOTES"));
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("WAS ON THE NOMINAL LEDGER - SUMMARY PRINTED")) << session.capture();
    EXPECT_EQ(folder.read("SDBTRANS"), posted) << "nothing posted again";
    const std::string printed = folder.read("printer.txt");
    const std::string heading = "RECOVERED SUMMARY OF RUN OF ";
    ASSERT_TRUE(contains(printed, heading)) << printed;
    EXPECT_EQ(printed.find(heading), printed.rfind(heading)) << "printed once";
    EXPECT_TRUE(contains(printed, "  24 DEBTORS CONTROL             DR.      57.50")) << printed;
    EXPECT_TRUE(contains(printed, "   1 SALES 1                     CR.      50.00")) << printed;
    EXPECT_FALSE(host_file_exists(folder.file(stopped_run))) << "the stopped run's file is gone";
}

}  // namespace
}  // namespace daybook
