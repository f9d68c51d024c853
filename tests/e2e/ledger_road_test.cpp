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
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;

const std::string kInstall = std::string(DAYBOOK_SOURCE_DIR) + "/install/";
const std::string kBin = std::string(DAYBOOK_BIN_DIR) + "/";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string run(const std::string& command) { return testing::run_command(command).out; }

// One record of a data file as daybook-dump shows it.
std::string dump(const TempFolder& folder, const std::string& file, long record) {
    return run(kBin + "daybook-dump " + folder.file(file) + " --record " + std::to_string(record));
}

bool has(const std::string& json, const std::string& field) { return json.find(field) != std::string::npos; }

// A company as data set-up makes it, installed in the folder, with one
// live customer, account 1.
void install_company(const TempFolder& folder) {
    Drives drives(folder.path());
    for (const char* file : {"PRINTERS.DRV", "SDBSUMM.TAB", "PDBSUMM.TAB"}) {
        folder.write(file, read_file(kInstall + file));
    }
    NewCompany company;
    company.name = "ROAD TEST LTD";
    company.sales_accounts = 20;
    company.purchase_accounts = 20;
    create_company_files(drives, read_status_line(kInstall + "STATUS"), company);

    FileAccess files(drives);
    files.open(1, "C:CUSTNA", kAccountRecordLength);
    files.open(2, "C:STRAN", kTransactionRecordLength);
    AccountName name = AccountName::free();
    name.account_name = "ABLE ENGINEERING LTD          ";
    files.write(1, 1, name.encode());
    LedgerControl control = LedgerControl::decode(files.read(2, kLedgerControlRecord));
    control.highest_account = 1;
    files.write(2, kLedgerControlRecord, control.encode());
}

TEST(LedgerRoad, SalesInvoiceFromStartUpToTheNominalLedger) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder);

    TmuxSession session(folder.path(), kBin + "startup_config", "DAYBOOK_PRINTER=" + folder.file("printer.txt"));
    ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("Run Date")) << session.capture();
    session.type("150387");
    session.key("Enter");
    session.type("S");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    ASSERT_TRUE(session.wait_for(" 1  INVOICE/CREDIT NOTE LEDGER ENTRY")) << session.capture();
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("YOUR PRINTER  MUST")) << session.capture();
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES INVOICE/CREDIT NOTE - LEDGER ENTRY")) << session.capture();
    session.key("Enter");                      // the run date
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("ABLE ENGINEERING LTD")) << session.capture();
    session.key("Enter");                      // invoice
    ASSERT_TRUE(session.wait_for("INVOICE")) << session.capture();
    session.type("INV001");
    session.key("Enter");
    session.type("115.00");
    session.key("Enter");
    session.type("15.00");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALE VALUE      100.00")) << session.capture();
    session.key("Enter");                      // the whole net
    session.key("Enter");                      // VAT code 1
    session.key("Enter");                      // the default sales account
    ASSERT_TRUE(session.wait_for("  1  SALES 1")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();

    const std::string invoice = dump(folder, "STRAN", 2);
    EXPECT_TRUE(has(invoice, "\"type\":\"1\"")) << invoice;
    EXPECT_TRUE(has(invoice, "\"reference\":\"INV001\"")) << invoice;
    EXPECT_TRUE(has(invoice, "\"amount\":115,")) << invoice;
    EXPECT_TRUE(has(invoice, "\"date\":870315")) << invoice;
    const std::string account = dump(folder, "CUSTCTRL", 1);
    EXPECT_TRUE(has(account, "\"first_transaction\":2,\"last_transaction\":2")) << account;
    EXPECT_TRUE(has(account, "\"current_month\":115,")) << account;
    EXPECT_TRUE(has(account, "\"turnover_this_month\":100")) << account;

    // One "S.D.B." posting each for sales 1, debtors control 24 and V.A.T. 25.
    EXPECT_TRUE(has(dump(folder, "SDBTRANS", 1), "\"last_record_used\":4")) << dump(folder, "SDBTRANS", 1);
    const struct {
        long record;
        int account;
        const char* amount;
    } postings[] = {{2, 1, "\"amount\":-100,"}, {3, 24, "\"amount\":115,"}, {4, 25, "\"amount\":-15,"}};
    for (const auto& p : postings) {
        const std::string posting = dump(folder, "SDBTRANS", p.record);
        EXPECT_TRUE(has(posting, "\"reference\":\"S.D.B.\"")) << posting;
        EXPECT_TRUE(has(posting, p.amount)) << posting;
        const std::string nominal = dump(folder, "SDBSUMM", p.account);
        EXPECT_TRUE(has(nominal, "\"first_transaction\":" + std::to_string(p.record))) << nominal;
    }
    const std::string vat = dump(folder, "VAT", 1);
    EXPECT_TRUE(has(vat, "\"total_output_vat\":-15")) << vat;
    EXPECT_TRUE(has(vat, "\"output_1\":100,")) << vat;

    const std::string printed = folder.read("printer.txt");
    EXPECT_TRUE(has(printed, "15.03.87    1 (ABLE ENGINEERIN) INV001     115.00      15.00      100.00  1    1"))
        << printed;
    EXPECT_TRUE(has(printed, "P O S T I N G   S U M M A R Y")) << printed;
    EXPECT_TRUE(has(printed, "   1 SALES 1                     CR.     100.00")) << printed;
    EXPECT_TRUE(has(printed, "  24 DEBTORS CONTROL             DR.     115.00")) << printed;
    EXPECT_TRUE(has(printed, "***** NOMINAL UPDATED *****")) << printed;
}

}  // namespace
}  // namespace daybook
