// The typical road on the real programs in a real terminal: start-up, the
// sales ledger, ledger entry from the ledger menu, one invoice of 115.00
// with 15.00 VAT to the default sales account, "E", back at the menu; then
// the records checked with daybook-dump and the printed daybook and posting
// summary read from the printer file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/status_file.h"
#include "store/transaction_records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/shell_command.h"
#include "tests/support/road_company.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;
using namespace testing;

// Enters one invoice by keyboard and follows its figures through the ledger transaction, the
// customer's balance, the nominal postings, the VAT record and the printed lists. Each screen is
// awaited before it is answered, and an ASSERT stops the test at the first one that fails to
// appear, with the screen as its message.
TEST(LedgerRoad, SalesInvoiceFromStartUpToTheNominalLedger) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    // The plain road company is enough, as this entry needs no extra settings and no earlier
    // transactions.
    install_road_company(folder);

    TmuxSession session(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(testing::start_to_ledger_menu(session, 'S')) << session.capture();
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    ASSERT_TRUE(session.wait_for(" 1  INVOICE/CREDIT NOTE LEDGER ENTRY")) << session.capture();
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES INVOICE/CREDIT NOTE - LEDGER ENTRY")) << session.capture();
    // The empty answer takes the date offered, which comes back as 870315 in the record and
    // 15.03.87 on the daybook line.
    session.key("Enter");                      // the run date
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("ABLE ENGINEERING LTD")) << session.capture();
    session.key("Enter");                      // invoice
    ASSERT_TRUE(session.wait_for("INVOICE")) << session.capture();
    session.type("INV001");
    session.key("Enter");
    // The gross amount is typed first and the VAT second; the program works out the net itself,
    // 115.00 - 15.00 = 100.00, which the next wait confirms.
    session.type("115.00");
    session.key("Enter");
    session.type("15.00");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALE VALUE      100.00")) << session.capture();
    // Accepting the whole 100.00 leaves nothing to analyse, so a single sales line completes the
    // invoice.
    session.key("Enter");                      // the whole net
    session.key("Enter");                      // VAT code 1
    session.key("Enter");                      // the default sales account
    ASSERT_TRUE(session.wait_for("  1  SALES 1")) << session.capture();
    // This "E" is typed where the next entry would start and ends the run; the one after it leaves
    // the menu.
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    const std::string invoice = dump_record(folder, "STRAN", 2);
    EXPECT_TRUE(contains(invoice, "\"type\":\"1\"")) << invoice;
    EXPECT_TRUE(contains(invoice, "\"reference\":\"INV001\"")) << invoice;
    // The comma closes the number in the searched text, so that 115.5 or 1150 would not pass for
    // 115.
    EXPECT_TRUE(contains(invoice, "\"amount\":115,")) << invoice;
    EXPECT_TRUE(contains(invoice, "\"date\":870315")) << invoice;
    const std::string account = dump_record(folder, "CUSTCTRL", 1);
    // First and last are both record 2 because this is the account's only transaction.
    EXPECT_TRUE(contains(account, "\"first_transaction\":2,\"last_transaction\":2")) << account;
    EXPECT_TRUE(contains(account, "\"current_month\":115,")) << account;
    // The balance carries the gross 115, while turnover counts the net 100 without VAT.
    EXPECT_TRUE(contains(account, "\"turnover_this_month\":100")) << account;

    // One "S.D.B." posting each for sales 1, debtors control 24 and V.A.T. 25.
    EXPECT_TRUE(contains(dump_record(folder, "SDBTRANS", 1), "\"last_record_used\":4")) << dump_record(folder, "SDBTRANS", 1);
    // Records 2 to 4 follow the control record in the order posted, which is why the last record
    // used is 4. Credits are negative, and the three amounts cancel out: -100 + 115 - 15 = 0.
    const struct {
        long record;
        int account;
        const char* amount;
    } postings[] = {{2, 1, "\"amount\":-100,"}, {3, 24, "\"amount\":115,"}, {4, 25, "\"amount\":-15,"}};
    // The account number serves as the record number in SDBSUMM. Each account received just one
    // posting, so its chain must start at that posting's own record.
    for (const auto& p : postings) {
        const std::string posting = dump_record(folder, "SDBTRANS", p.record);
        EXPECT_TRUE(contains(posting, "\"reference\":\"S.D.B.\"")) << posting;
        EXPECT_TRUE(contains(posting, p.amount)) << posting;
        const std::string nominal = dump_record(folder, "SDBSUMM", p.account);
        EXPECT_TRUE(contains(nominal, "\"first_transaction\":" + std::to_string(p.record))) << nominal;
    }
    const std::string vat = dump_record(folder, "VAT", 1);
    // The two VAT figures have opposite signs: the tax is kept as -15, the net value under code 1
    // as 100.
    EXPECT_TRUE(contains(vat, "\"total_output_vat\":-15")) << vat;
    EXPECT_TRUE(contains(vat, "\"output_1\":100,")) << vat;

    const std::string printed = folder.read("printer.txt");
    EXPECT_TRUE(contains(printed, "15.03.87    1 (ABLE ENGINEERIN) INV001     115.00      15.00      100.00  1    1"))
        << printed;
    EXPECT_TRUE(contains(printed, "P O S T I N G   S U M M A R Y")) << printed;
    // The summary prints amounts without a sign and marks the side instead: the posting of -100
    // appears as CR. 100.00, and that of 115 as DR. 115.00.
    EXPECT_TRUE(contains(printed, "   1 SALES 1                     CR.     100.00")) << printed;
    EXPECT_TRUE(contains(printed, "  24 DEBTORS CONTROL             DR.     115.00")) << printed;
    EXPECT_TRUE(contains(printed, "***** NOMINAL UPDATED *****")) << printed;
}

}  // namespace
}  // namespace daybook
