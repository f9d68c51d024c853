// A new book-keeper's first hour on the real programs in a real terminal:
// a company made by data set-up, the installation settings screen (reached
// from start-up's configuration menu) switching it to the integrated system
// with stock and a VAT rate of 20%, a stock item made from the integrated
// menu, and an invoice produced from stock; then the records read with
// daybook-dump and the printed form from the printer file.
#include <gtest/gtest.h>

#include "tests/support/road_company.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using namespace testing;

// Builds a company and trades with it through a chain of helpers, where one leaves the terminal at
// the screen the next expects. make_company runs data set-up in a session of its own; the other
// three share one start-up session and must run in the order settings, stock item, invoice. What
// they have in common is the temporary folder, whose files are checked after the programs end. A
// fatal assertion in a helper returns only from that helper, so the test asks HasFatalFailure
// after each one before typing further.
void enter(TmuxSession& session, const std::string& text = "") {
    if (!text.empty()) session.type(text);
    session.key("Enter");
}

// Copies the shipped files into the folder, then fills in data set-up's numbered form. The answers
// go in pairs: Enter alone at the line number takes the next line, then comes that line's value.
// It returns void because gtest's ASSERT macros need that.
void make_company(const TempFolder& folder) {
    for (const char* file : {"STATUS", "PRINTERS.DRV", "SDBSUMM.TAB", "PDBSUMM.TAB", "INVOICE.LU", "STATMNT.LU"})
        folder.write(file, read_file(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + file));
    TmuxSession session(folder.path(), built("data_setup"));
    ASSERT_TRUE(session.wait_for("Enter The Data Drive Name - ")) << session.capture();
    enter(session, "C");
    ASSERT_TRUE(session.wait_for("Enter Line Number ( or 'E' to END )")) << session.capture();
    enter(session);
    enter(session, "FIRST HOUR LTD");
    for (int line = 2; line <= 7; ++line) {
        enter(session);
        enter(session);
    }
    enter(session);
    enter(session, "20");
    enter(session);
    enter(session, "20");
    enter(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    const std::string screen = session.capture();
    EXPECT_TRUE(contains(screen, "COMPANY FILES CREATED FOR FIRST HOUR LTD ON DRIVE C")) << screen;
    // The rates start at 15.00%, so the 20% on the invoice later can only come from the change
    // made on the settings screen.
    EXPECT_TRUE(contains(screen, "VAT RATES OF CODES 1 TO 6: 15.00% 15.00% 15.00% 15.00% 15.00% 15.00%")) << screen;
    EXPECT_TRUE(contains(screen, "C AT THE RUN DATE, THEN S")) << screen;
}

// Start-up's run date, "C", then "S": system, stock and VAT rate 1 changed.
void change_settings(TmuxSession& session) {
    ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE")) << session.capture();
    // One key is asked for, so it is typed without Enter.
    session.type("x");
    ASSERT_TRUE(session.wait_for("ACCOUNTING SYSTEM  v3.25")) << session.capture();
    enter(session, "C");
    ASSERT_TRUE(session.wait_for("( or 'S' for the Installation Settings )")) << session.capture();
    enter(session, "S");
    ASSERT_TRUE(session.wait_for("INSTALLATION SETTINGS")) << session.capture();
    // Checks the starting value, so that the integrated menus seen later are known to result from
    // the change below.
    EXPECT_TRUE(contains(session.capture(), " 1 system             stand-alone")) << session.capture();
    enter(session, "1");
    ASSERT_TRUE(session.wait_for("system: stand-alone or integrated (Enter keeps stand-alone)")) << session.capture();
    enter(session, "integrated");
    ASSERT_TRUE(session.wait_for("system is now integrated")) << session.capture();
    // The number and the new value are sent without waiting in between; the confirmation that
    // follows covers both.
    enter(session, "3");
    enter(session, "on");
    ASSERT_TRUE(session.wait_for("stock is now on")) << session.capture();
    enter(session, "8");
    enter(session, "20");
    ASSERT_TRUE(session.wait_for("vat-rate-1 is now 20.00")) << session.capture();
    EXPECT_TRUE(contains(session.capture(), " 3 stock              on ")) << session.capture();
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("CONFIGURATION MENU")) << session.capture();
    // The second E goes back to start-up, whose title now begins with INTEGRATED. The wait must
    // include that word, since the shorter title awaited at the beginning would match either
    // system.
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("INTEGRATED ACCOUNTING SYSTEM  v3.25")) << session.capture();
}

// From the integrated menu: item S2 created, back at the integrated menu.
void make_stock_item(TmuxSession& session) {
    enter(session, menu_number(session.capture(), "STOCK MAINTENANCE"));
    ASSERT_TRUE(session.wait_for("CREATE OR AMEND AN ITEM")) << session.capture();
    enter(session, "2");
    ASSERT_TRUE(session.wait_for("Stock Code")) << session.capture();
    enter(session, "S2");
    ASSERT_TRUE(session.wait_for("NEW ITEM")) << session.capture();
    // The answers from here are description, unit, selling price, VAT code and quantity in stock.
    // Unit 2 is printed as DOZ on the invoice, and the 100 in stock is what the sale of 10 is
    // taken from.
    enter(session, "HEXAGON BOLTS M8");
    enter(session, "2");
    enter(session, "4.50");
    enter(session, "1");
    enter(session, "100");
    ASSERT_TRUE(session.wait_for("ITEM CREATED")) << session.capture();
    // Two steps back: the first E leaves item entry for the stock menu, the second leaves that for
    // the integrated menu.
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("OPTION (1-6, E = END)")) << session.capture();
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("INTEGRATED ACCOUNTING MENU")) << session.capture();
}

// Begins at the integrated menu but ends at the sales ledger menu, which is where invoice
// production returns to. The caller's next E is therefore answered by the ledger menu.
void produce_invoice(TmuxSession& session) {
    enter(session, menu_number(session.capture(), "INVOICE PRODUCTION"));
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    enter(session);
    ASSERT_TRUE(session.wait_for("PRINT SALES INVOICE / CREDIT NOTE")) << session.capture();
    enter(session);   // the run date
    enter(session, "1");
    ASSERT_TRUE(session.wait_for("ABLE ENGINEERING LTD")) << session.capture();
    enter(session);   // invoice
    enter(session, "PO 1");
    enter(session);   // the account's terms: none
    enter(session);   // no delivery address
    ASSERT_TRUE(session.wait_for("ITEM   DESCRIPTION")) << session.capture();
    enter(session, "S2");
    ASSERT_TRUE(session.wait_for("HEXAGON BOLTS M8")) << session.capture();
    // Enter four times keeps what the stock item supplies, so the price stays 4.50 and the VAT
    // code 1.
    for (int field = 0; field < 4; ++field) enter(session);   // description, price, VAT code, account
    ASSERT_TRUE(session.wait_for("[SALES 1")) << session.capture();
    enter(session, "10");
    ASSERT_TRUE(session.wait_for("45.00")) << session.capture();
    enter(session, "E");
    // 10 at 4.50 is 45.00, and VAT at 20% adds 9.00 to make 54.00. At the old 15% the total would
    // have been 51.75.
    ASSERT_TRUE(session.wait_for("INVOICE TOTAL         54.00 Dr")) << session.capture();
    enter(session);   // no narrative
    ASSERT_TRUE(session.wait_for("INVOICE NO. 1 PRODUCED FOR 1 ABLE ENGINEERING LTD")) << session.capture();
    // Given where the next invoice would begin, E ends the run.
    enter(session, "E");
    ASSERT_TRUE(session.wait_for("CHANGE BACK TO NORMAL STATIONERY")) << session.capture();
    enter(session);
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
}

TEST(FirstHour, ANewCompanySwitchedToIntegratedWithStockProducesAnInvoiceFromStock) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    make_company(folder);
    if (HasFatalFailure()) return;
    // The only customer in the file becomes account 1, the number produce_invoice types.
    folder.write("customers.csv", "name,address_1,post_code\r\nABLE ENGINEERING LTD,UNIT 4 MILL LANE,HX1 2AB\r\n");
    const CommandResult import = run_command(built("daybook-import") + " customers " +
                                             shell_quote(folder.file("customers.csv")) + " " +
                                             shell_quote(folder.path()) + " 2>&1");
    ASSERT_EQ(import.status, 0) << import.out;

    TmuxSession session(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    change_settings(session);
    if (HasFatalFailure()) return;
    // Start-up is again at the run date, where change_settings answered C; this time it gets a
    // date, 15.03.87 as DDMMYY.
    enter(session, "150387");
    ASSERT_TRUE(session.wait_for("INTEGRATED ACCOUNTING MENU")) << session.capture();
    make_stock_item(session);
    if (HasFatalFailure()) return;
    produce_invoice(session);
    if (HasFatalFailure()) return;
    enter(session, "E");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    const std::string status = read_file(folder.file("STATUS"));
    // substr counts from 0, so this takes characters 3 to 5 of the status line.
    EXPECT_EQ(status.substr(2, 3), "INY") << "integrated, character 4 reserved, stock on";
    // Record 1 holds the ledger's control figures, so the first transaction is record 2.
    const std::string invoice = dump_record(folder, "STRAN", 2);
    EXPECT_TRUE(contains(invoice, "\"amount\":54,")) << invoice;
    const std::string stock = dump_record(folder, "STOCK", 5);
    EXPECT_TRUE(contains(stock, "\"qty_in_stock\":90,")) << stock << " (stock adjustment on)";
    const std::string vat = dump_record(folder, "VAT", 1);
    // Output VAT is held as a credit, hence the minus sign on the 9.00.
    EXPECT_TRUE(contains(vat, "\"total_output_vat\":-9,")) << vat;
    const std::string printed = read_file(folder.file("printer.txt"));
    EXPECT_TRUE(contains(printed, " S2   -001 HEXAGON BOLTS M8                 10    DOZ        4.50   1      45.00"))
        << printed;
    EXPECT_TRUE(contains(printed, " 1 20.00%      45.00       9.00")) << printed;
}

}  // namespace
}  // namespace daybook
