// The enquiry and the nominal display on the real programs in a real
// terminal: an account of fifteen items over two screens and back to the
// ledger menu, a balance-forward supplier with an invoice number never
// written, and a nominal account whose chain loops, shown once with its
// message and no hang.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "core/text.h"
#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/nominal_posting.h"
#include "store/status_file.h"
#include "store/transaction_chain.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;

// Writes company files directly through the store classes, damaged or incomplete where a test
// needs it, and then lets the real programs display them. install_ledger is the common builder;
// install_company is its short form for a sales ledger with the shipped settings. A test that
// alters records afterwards closes them before opening its tmux session, because the program in
// the terminal is another process reading the same files. The screens are then judged from
// captured text, in one test down to the column.
const std::string kInstall = std::string(DAYBOOK_SOURCE_DIR) + "/install/";
const std::string kBin = std::string(DAYBOOK_BIN_DIR) + "/";

// Reads in binary so that record bytes, NULs included, come back unchanged. A file that cannot be
// opened gives an empty string rather than an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A company as data set-up makes it from `status`, with account 1 of the
// ledger ('S' or 'P') named `name` and holding invoices of the amounts given
// as stored (INV101, INV102, ...), appended as the posting programs append them.
void install_ledger(const TempFolder& folder, const std::string& status, char ledger, std::string_view account_name,
                    const std::vector<double>& amounts) {
    Drives drives(folder.path());
    for (const char* file : {"PRINTERS.DRV", "SDBSUMM.TAB", "PDBSUMM.TAB"}) folder.write(file, read_file(kInstall + file));
    NewCompany company;
    company.name = "ROAD TEST LTD";
    company.sales_accounts = 20;
    company.purchase_accounts = 20;
    create_company_files(drives, status, company);
    // The ledger letter decides only which set of files is opened. The numbers 1, 2 and 3 stand
    // for names, transactions and balances in both cases, so the code below is the same for
    // customers and suppliers.
    const bool sales = ledger == 'S';
    FileAccess files(drives);
    files.open(1, sales ? "C:CUSTNA" : "C:SUPPNA", kAccountRecordLength);
    files.open(2, sales ? "C:STRAN" : "C:PTRAN", kTransactionRecordLength);
    files.open(3, sales ? "C:CUSTCTRL" : "C:SUPPCTRL", kAccountRecordLength);
    AccountName name = AccountName::free();
    name.account_name = fixed_text(account_name, AccountName::kAccountNameWidth);
    files.write(1, 1, name.encode());
    // Read, changed and written back, so the other control figures that company creation put there
    // are kept.
    LedgerControl control = LedgerControl::decode(files.read(2, kLedgerControlRecord));
    control.highest_account = 1;
    files.write(2, kLedgerControlRecord, control.encode());
    // The balance record is put in place before the loop, because append_transaction is handed
    // this file and account for each invoice.
    files.write(3, 1, AccountBalance::free(870301).encode());
    for (std::size_t n = 0; n < amounts.size(); ++n) {
        LedgerTransaction t;
        t.date = 870301;
        t.type = kInvoiceType;
        t.reference = fixed_text("INV" + std::to_string(101 + n), LedgerTransaction::kReferenceWidth);
        // The amount keeps the sign it was given: positive for what a customer owes, negative for
        // what is owed to a supplier.
        t.amount = amounts[n];
        // The last argument is true only when the second status character is O; the
        // balance-forward test sets that character to B and so passes false.
        append_transaction(files, 2, 3, 1, t, status[1] == 'O');
    }
}

// The shipped configuration, with customer 1 holding `items` invoices of
// 10.00, 20.00, ...
void install_company(const TempFolder& folder, int items) {
    std::vector<double> amounts;
    // Item n is n times 10.00, so three items would be 10.00, 20.00 and 30.00; with none the
    // ledger has an account and no invoices.
    for (int n = 1; n <= items; ++n) amounts.push_back(10.0 * n);
    install_ledger(folder, read_status_line(kInstall + "STATUS"), 'S', "ABLE ENGINEERING LTD", amounts);
}

// Fixes the run date at 15.03.87 and the ledger at sales, which is why E in these programs leads
// to the sales ledger menu. The supplier test writes its own command with ledger P.
std::string daybook_run(const std::string& program) {
    return kBin + "daybook-run --date 150387 --ledger S " + program;
}

TEST(LookupsRoad, AnEnquiryOfFifteenItemsOverTwoScreensAndBackToTheMenu) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder, 15);
    TmuxSession session(folder.path(), daybook_run("account_enquiry"));
    ASSERT_TRUE(session.wait_for("ACCOUNT NO. ")) << session.capture();
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE")) << session.capture();
    std::string screen = session.capture();
    EXPECT_NE(screen.find("ABLE ENGINEERING LTD"), std::string::npos) << screen;
    // Twelve items fill the first screen: INV112 is its last, and INV113 must wait for the key
    // press.
    EXPECT_NE(screen.find("INV112"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("INV113"), std::string::npos) << screen;
    session.type(" ");
    ASSERT_TRUE(session.wait_for("INV115")) << session.capture();
    screen = session.capture();
    // 10.00 + 20.00 + ... + 150.00 is 1200.00, so the balance carries on over the screen break
    // instead of starting again.
    EXPECT_NE(screen.find("    1200.00"), std::string::npos) << "the running balance of 15 items" << screen;
    EXPECT_NE(screen.find("====="), std::string::npos) << screen;
    session.type(" ");
    ASSERT_TRUE(session.wait_for("ACCOUNT NO. ")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
}

// A balance-forward purchase ledger with purchase invoice numbers, one of
// them never written (PTRAN2 ends before it): the real terminal shows what
// the supplier is owed as the current balance, and the number's NUL bytes
// as blanks, so the amount stands at its column.
TEST(LookupsRoad, ABalanceForwardSupplierWithAnInvoiceNumberNeverWritten) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    std::string status = read_status_line(kInstall + "STATUS");
    // Both characters are changed before install_ledger, so the files are created and the invoices
    // appended under these settings.
    status[1] = 'B';    // balance forward
    status[45] = 'Y';   // purchase invoice numbers in PTRAN2
    install_ledger(folder, status, 'P', "NORTHERN TIMBER", {-100, -50});
    Drives drives(folder.path());
    FileAccess files(drives);
    files.open(3, "C:SUPPCTRL", kAccountRecordLength);
    files.open(4, "C:PTRAN2", kTransactionRecordLength);
    AccountBalance balance = AccountBalance::decode(files.read(3, 1));
    // The two invoices, -100 and -50, make -150, which the screen shows without its sign as
    // 150.00.
    balance.current_month = -150;
    files.write(3, 1, balance.encode());
    Ptran2Record numbered;
    numbered.set_ledger_invoice(41);
    // Record 2 of PTRAN2 goes with record 2 of PTRAN, the first invoice; the second invoice would
    // have its number in record 3.
    files.write(4, 2, numbered.encode());
    // Closed before the file is read back and rewritten by name, so that the cut below works on
    // what was written above.
    files.close_all();
    // Keeps two records, which leaves record 3 beyond the end of the file.
    folder.write("PTRAN2", read_file(folder.path() + "/PTRAN2").substr(0, 2 * kTransactionRecordLength));

    TmuxSession session(folder.path(), kBin + "daybook-run --date 150387 --ledger P account_enquiry");
    ASSERT_TRUE(session.wait_for("ACCOUNT NO. ")) << session.capture();
    session.type("1");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE")) << session.capture();
    std::istringstream rows(session.capture());
    std::vector<std::string> row(1);
    for (std::string line; std::getline(rows, line);) row.push_back(line);
    // Guards the indexing below, which goes up to row[12].
    ASSERT_GE(row.size(), 13u) << session.capture();
    EXPECT_EQ(row[7].substr(0, 27), "Current balance :    150.00") << session.capture();
    EXPECT_EQ(row[11].substr(19, 28), "INV101/    41         100.00") << session.capture();
    // Eleven blanks take the place of the number, so 50.00 ends in the same column as the 100.00
    // above it.
    EXPECT_EQ(row[12].substr(19, 28), "INV102/" + std::string(11, ' ') + "     50.00") << session.capture();
    EXPECT_EQ(row[12].substr(66, 10), "    150.00") << "the balance after it, at column 67";
    session.type(" ");
    ASSERT_TRUE(session.wait_for("ACCOUNT NO. ")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("PURCHASE LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
}

// Makes a sound chain of three postings first, then joins its end to its beginning, so the display
// meets a loop only after showing real entries.
TEST(LookupsRoad, ALoopingNominalChainIsShownOnceWithItsMessage) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder, 0);
    Drives drives(folder.path());
    FileAccess files(drives);
    files.open(1, "C:SDBSUMM", kNominalAccountRecordLength);
    files.open(2, "C:SDBTRANS", kNominalTransactionRecordLength);
    // The postings take records 2, 3 and 4 of SDBTRANS, in that order.
    for (double amount : {-100.0, -50.0, -25.0}) post_nominal(files, NominalFiles{1, 2}, 1, 870315, "S.D.B.", amount);
    Record last = files.read(2, 4);
    // Record 4 should end the chain; pointed at 2, it makes 2, 3, 4, 2 and so on without end.
    NominalPosting::set_next(last, 2);
    files.write(2, 4, last);
    files.close_all();

    TmuxSession session(folder.path(), daybook_run("nominal_display"));
    ASSERT_TRUE(session.wait_for("ENTER ACCOUNT NUMBER")) << session.capture();
    session.type("1");
    session.key("Enter");
    // The record named is 4, the one whose link leads back, not record 2 where it leads.
    ASSERT_TRUE(session.wait_for("TRANSACTION CHAIN DAMAGED AT RECORD 4")) << session.capture();
    ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE")) << session.capture();
    const std::string screen = session.capture();
    // 100.00 + 50.00 + 25.00 is 175.00, so each posting was added once; a second trip round the
    // loop would give more.
    EXPECT_NE(screen.find("175.00 Cr"), std::string::npos) << screen;
    session.type(" ");
    // The damage ends the display of this account, not the program, which asks for another account
    // as usual.
    ASSERT_TRUE(session.wait_for("ENTER ACCOUNT NUMBER")) << session.capture();
    session.type("E");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
    session.type("E");
    session.key("Enter");
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
}

}  // namespace
}  // namespace daybook
