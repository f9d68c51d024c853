// An invoice produced on the real programs in a real terminal: start-up,
// the sales ledger menu, invoice production, one invoice of a stock line
// and a non-stock line, "E", the stationery change, back at the menu; the
// invoice printed again as a copy; then the records read with daybook-dump
// and the printed forms from the printer file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
    RoadCompany company;
    company.settings = {{5, 'Y'}};
    install_road_company(folder, company);
    const Drives drives(folder.path());
    FileAccess files(drives);
    files.open(3, "C:STOCK", kStockRecordLength);
    Record r = files.read(3, 5);
    StockItem item = StockItem::decode(r);
    item.description = "HEXAGON BOLTS M8              ";
    item.unit_index = 2;
    item.selling_price = 4.50;
    item.item_vat_code = '1';
    item.qty_in_stock = 100;
    item.encode(r);
    files.write(3, 5, r);
}

TEST(InvoiceRoad, InvoiceFromTheLedgerMenuIsPostedPrintedAndTakenFromStock) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder);

    TmuxSession session(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(testing::start_to_ledger_menu(session, 'S')) << session.capture();
    ASSERT_TRUE(session.wait_for("PRINT INVOICES / CREDIT NOTES")) << session.capture();
    const std::string choice = menu_number(session.capture(), "PRINT INVOICES / CREDIT NOTES");
    ASSERT_FALSE(choice.empty()) << session.capture();
    session.type(choice);
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("PRINT SALES INVOICE / CREDIT NOTE")) << session.capture();
    session.key("Enter");   // the run date
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("ABLE ENGINEERING LTD")) << session.capture();
    session.key("Enter");   // invoice
    ASSERT_TRUE(session.wait_for("INVOICE")) << session.capture();
    session.type("PO 77");
    session.key("Enter");
    session.key("Enter");   // no discount
    session.key("Enter");   // no delivery address
    ASSERT_TRUE(session.wait_for("ITEM   DESCRIPTION")) << session.capture();
    session.type("S2");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("HEXAGON BOLTS M8")) << session.capture();
    for (int field = 0; field < 4; ++field) session.key("Enter");   // description, price, VAT code, account
    ASSERT_TRUE(session.wait_for("[SALES 1")) << session.capture();
    session.type("10");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("45.00")) << session.capture();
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
    ASSERT_TRUE(session.wait_for("5.00")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("INVOICE TOTAL         57.50 Dr")) << session.capture();
    session.key("Enter");   // no narrative
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("CHANGE BACK TO NORMAL STATIONERY")) << session.capture();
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

}  // namespace
}  // namespace daybook
