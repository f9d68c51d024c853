// The typical cash road on the real programs in a real terminal: start-up,
// the sales ledger, cash book from the ledger menu, one receipt allocated
// with "*" against the customer's invoice, "E", back at the menu; then the
// records checked with daybook-dump and the printed list and summary read
// from the printer file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/status_file.h"
#include "store/transaction_chain.h"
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

// The road company, customer 1 owing an invoice of 115.00 dated 02.03.87.
void install_company(const TempFolder& folder) {
    install_road_company(folder);
    add_road_invoice(folder, 1, "INV001", 115.00, 870302);
}

// From start-up through the ledger menu and cash book's bank choice (bank
// 1) to the amount of a receipt from customer 1 at the run date; false
// where a screen did not come.
bool to_receipt_amount(TmuxSession& session, const std::string& reference) {
    if (!testing::start_to_ledger_menu(session, 'S') || !session.wait_for(" 2  CASH BOOK")) return false;
    session.type("2");
    session.key("Enter");
    if (!session.wait_for("YOUR PRINTER  MUST")) return false;
    session.key("Enter");
    if (!session.wait_for("POSTING TO BANK OR CASH ACCOUNT (B/C)")) return false;
    session.type("B");
    session.key("Enter");
    if (!session.wait_for("WHICH BANK ACCOUNT ?")) return false;
    session.type("1");
    session.key("Enter");
    if (!session.wait_for("O.K. TO CONTINUE")) return false;
    session.key("Enter");
    if (!session.wait_for("Reference")) return false;
    session.key("Enter");   // the run date
    session.type(reference);
    session.key("Enter");
    session.type("1");
    session.key("Enter");
    return session.wait_for("ABLE ENGINEERING LTD");
}

TEST(CashRoad, AReceiptAllocatedWithStarFromStartUpToTheNominalLedger) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder);

    TmuxSession session(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(to_receipt_amount(session, "CHQ1")) << session.capture();
    session.type("115.00");
    session.key("Enter");
    session.key("Enter");                      // no discount
    session.key("Enter");                      // nothing skipped
    ASSERT_TRUE(session.wait_for("Unallocated cash")) << session.capture();
    ASSERT_TRUE(session.wait_for("INV001")) << session.capture();
    session.type("*");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Remaining         0.00")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Skip ?")) << session.capture();
    session.type("E");                         // at the date: the end of the run
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    const std::string invoice = dump_record(folder, "STRAN", 2);
    EXPECT_TRUE(contains(invoice, "\"paid_or_balance\":115,")) << invoice;
    const std::string account = dump_record(folder, "CUSTCTRL", 1);
    EXPECT_TRUE(contains(account, "\"current_month\":0,")) << account;
    EXPECT_TRUE(contains(account, "\"unallocated_cash\":0,\"account_balance\":0,")) << account;
    EXPECT_TRUE(contains(dump_record(folder, "STRAN", 1), "\"last_record_used\":2")) << dump_record(folder, "STRAN", 1);

    // One "CASH" posting each to the bank (26) and debtors control (24).
    const struct {
        long record;
        int account;
        const char* amount;
    } postings[] = {{2, 26, "\"amount\":115,"}, {3, 24, "\"amount\":-115,"}};
    for (const auto& p : postings) {
        const std::string posting = dump_record(folder, "SDBTRANS", p.record);
        EXPECT_TRUE(contains(posting, "\"reference\":\"CASH  \"")) << posting;
        EXPECT_TRUE(contains(posting, p.amount)) << posting;
        const std::string nominal = dump_record(folder, "SDBSUMM", p.account);
        EXPECT_TRUE(contains(nominal, "\"first_transaction\":" + std::to_string(p.record))) << nominal;
    }

    const std::string printed = folder.read("printer.txt");
    EXPECT_TRUE(contains(printed, "15.03.87 CHQ1      1 ABLE ENGINEERING LTD               115.00           0.00"))
        << printed;
    EXPECT_TRUE(contains(printed, "P O S T I N G   S U M M A R Y")) << printed;
    EXPECT_TRUE(contains(printed, "***** NOMINAL UPDATED *****")) << printed;
}

// On a balance-forward ledger: customer 1 brought forward owing 115.00 a
// month old pays 100.00 with 2.00 discount; the dialogue ends at the
// discount, and the cash and discount are records of the account's own.
TEST(CashRoad, ABalanceForwardReceiptWithDiscountIsWrittenAtTheDiscount) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_road_company(folder, {.settings = {{2, 'B'}}});
    {
        const Drives drives(folder.path());
        FileAccess files(drives);
        files.open(1, "C:CUSTCTRL", kAccountRecordLength);
        AccountBalance balance = AccountBalance::decode(files.read(1, 1));
        balance.balance_brought_forward = 115.00;
        balance.one_month = 115.00;
        files.write(1, 1, balance.encode());
        files.close_all();
    }

    TmuxSession session(folder.path(), built("startup_config"), "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(to_receipt_amount(session, "CHQ7")) << session.capture();
    EXPECT_FALSE(contains(session.capture(), "Skip ?")) << session.capture();
    session.type("100.00");
    session.key("Enter");
    session.type("2.00");
    session.key("Enter");                      // written: no skip, no list
    session.type("E");                         // at the next date: the end of the run
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    const std::string cash = dump_record(folder, "STRAN", 2), discount = dump_record(folder, "STRAN", 3);
    EXPECT_TRUE(contains(cash, "\"type\":\"3\"")) << cash;
    EXPECT_TRUE(contains(cash, "\"amount\":-100,\"paid_or_balance\":15,")) << cash;
    EXPECT_TRUE(contains(discount, "\"amount\":-2,\"paid_or_balance\":13,")) << discount;
    const std::string account = dump_record(folder, "CUSTCTRL", 1);
    EXPECT_TRUE(contains(account, "\"one_month\":13,")) << account;
    EXPECT_TRUE(contains(account, "\"balance_brought_forward\":115,")) << account;
    const std::string printed = folder.read("printer.txt");
    EXPECT_TRUE(contains(printed, "15.03.87 CHQ7      1 ABLE ENGINEERING LTD               100.00           2.00"))
        << printed;
    EXPECT_TRUE(contains(printed, "***** NOMINAL UPDATED *****")) << printed;
}

}  // namespace
}  // namespace daybook
