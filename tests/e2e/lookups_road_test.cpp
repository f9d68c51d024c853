// The enquiry and the nominal display on the real programs in a real
// terminal: an account of fifteen items over two screens and back to the
// ledger menu, and a nominal account whose chain loops, shown once with
// its message and no hang.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "setup/company_files.h"
#include "store/account_records.h"
#include "store/file_access.h"
#include "store/fixed_text.h"
#include "store/nominal_posting.h"
#include "store/status_file.h"
#include "store/transaction_chain.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;

// Both folders come from macros set by the build. The closing slash lets a file or program name be
// added directly.
const std::string kInstall = std::string(DAYBOOK_SOURCE_DIR) + "/install/";
const std::string kBin = std::string(DAYBOOK_BIN_DIR) + "/";

// Reads in binary so that the bytes are copied unchanged. A file that cannot be opened gives an
// empty string and no error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A company as data set-up makes it, with customer 1 holding `items` invoices.
void install_company(const TempFolder& folder, int items) {
    // Channels 1, 2 and 3 hold names, transactions and balances; the calls below refer to the
    // files by these numbers, so they must agree with the opens.
    Drives drives(folder.path());
    for (const char* file : {"PRINTERS.DRV", "SDBSUMM.TAB", "PDBSUMM.TAB"}) folder.write(file, read_file(kInstall + file));
    NewCompany company;
    company.name = "ROAD TEST LTD";
    company.sales_accounts = 20;
    company.purchase_accounts = 20;
    create_company_files(drives, read_status_line(kInstall + "STATUS"), company);
    FileAccess files(drives);
    files.open(1, "C:CUSTNA", kAccountRecordLength);
    files.open(2, "C:STRAN", kTransactionRecordLength);
    files.open(3, "C:CUSTCTRL", kAccountRecordLength);
    AccountName name = AccountName::free();
    name.account_name = fixed_text("ABLE ENGINEERING LTD", AccountName::kAccountNameWidth);
    files.write(1, 1, name.encode());
    // The control record is read and written back with only the highest account changed, so its
    // other contents survive. It is raised to 1 to take in the customer just written.
    LedgerControl control = LedgerControl::decode(files.read(2, kLedgerControlRecord));
    control.highest_account = 1;
    files.write(2, kLedgerControlRecord, control.encode());
    files.write(3, 1, AccountBalance::free(870301).encode());
    // Item n has reference INV(100 + n) and amount 10 x n, so fifteen items run from INV101 for
    // 10.00 to INV115 for 150.00. With items at 0 the loop does nothing and the account stays
    // without transactions.
    for (int n = 1; n <= items; ++n) {
        LedgerTransaction t;
        t.date = 870301;
        t.type = kInvoiceType;
        t.reference = fixed_text("INV" + std::to_string(100 + n), LedgerTransaction::kReferenceWidth);
        t.amount = 10.0 * n;
        append_transaction(files, 2, 3, 1, t, true);
    }
}

// Builds the command that starts one program directly, without going through start-up. The date is
// given here as day, month, year: 150387 is the day the records write as 870315.
std::string daybook_run(const std::string& program) {
    return kBin + "daybook-run --date 150387 --ledger S " + program;
}

// Checks where the first screen breaks, that a key brings the rest, and that the balance covers
// both screens.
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
    // The first screen ends with the twelfth item: INV112 must be there and INV113 must not, which
    // leaves three items for the second.
    EXPECT_NE(screen.find("INV112"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("INV113"), std::string::npos) << screen;
    session.type(" ");
    ASSERT_TRUE(session.wait_for("INV115")) << session.capture();
    screen = session.capture();
    // The balance runs on across the screens: 10 + 20 + ... + 150 = 1200. A total begun afresh on
    // the second screen would reach only 130 + 140 + 150 = 420.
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

// Damages a chain of postings on purpose and checks that the display stops, reports the record and
// still returns to the prompt.
TEST(LookupsRoad, ALoopingNominalChainIsShownOnceWithItsMessage) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    install_company(folder, 0);
    Drives drives(folder.path());
    FileAccess files(drives);
    files.open(1, "C:SDBSUMM", kNominalAccountRecordLength);
    files.open(2, "C:SDBTRANS", kNominalTransactionRecordLength);
    // The three postings to account 1 take records 2, 3 and 4, linked in that order.
    for (double amount : {-100.0, -50.0, -25.0}) post_nominal(files, NominalFiles{1, 2}, 1, 870315, "S.D.B.", amount);
    Record last = files.read(2, 4);
    // The last record is made to point back to the first, giving 2, 3, 4, 2 and so on, a chain
    // with no end. The link is changed in the record buffer, so it must be written back to take
    // effect.
    NominalPosting::set_next(last, 2);
    files.write(2, 4, last);
    // The files are closed before the session starts, as the program under test opens the same
    // ones.
    files.close_all();

    TmuxSession session(folder.path(), daybook_run("nominal_display"));
    ASSERT_TRUE(session.wait_for("ENTER ACCOUNT NUMBER")) << session.capture();
    session.type("1");
    session.key("Enter");
    // Record 4 is named because its link leads back to a posting already shown.
    ASSERT_TRUE(session.wait_for("TRANSACTION CHAIN DAMAGED AT RECORD 4")) << session.capture();
    ASSERT_TRUE(session.wait_for("PRESS ANY KEY TO CONTINUE")) << session.capture();
    const std::string screen = session.capture();
    // 100 + 50 + 25 = 175, so each posting was counted once; a second pass round the loop would
    // have made the figure larger.
    EXPECT_NE(screen.find("175.00 Cr"), std::string::npos) << screen;
    session.type(" ");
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
