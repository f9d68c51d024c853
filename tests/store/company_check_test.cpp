// The company check on books kept by the suite's own programs (clean), and
// on books damaged at known bytes: each damage gives its lines, naming the
// file and record, and never a crash or a hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "platform/run_time_error.h"
#include "store/company_check.h"
#include "store/record_bytes.h"
#include "store/status_file.h"
#include "tests/support/company.h"
#include "tests/support/folder_states.h"

namespace daybook::testing {
namespace {

// Writes the bytes at an offset of a record of a data file.
void poke(const Workstation& ws, const std::string& file, std::size_t record_length, long record,
          std::size_t offset, const std::string& bytes) {
    // The whole file is read, changed in memory and written back. Records count from 1, so record
    // 5 of a file of 32-byte records starts at byte 128 and the field offset is added to that.
    std::string all = ws.folder.read(file);
    const std::size_t at = static_cast<std::size_t>(record - 1) * record_length + offset;
    // Without this bound a field that runs over the end would make the replace lengthen the file,
    // and a case meant to damage one value would also change the file's size. A failure here
    // returns from poke alone; the calling test goes on.
    ASSERT_LE(at + bytes.size(), all.size()) << file;
    all.replace(at, bytes.size(), bytes);
    ws.folder.write(file, all);
}

void poke_integer(const Workstation& ws, const std::string& file, std::size_t length, long record,
                  std::size_t offset, int value) {
    // The value is encoded at offset 0 of a two-byte scratch record, so poke changes those two
    // bytes and leaves the neighbouring fields alone.
    Record bytes(2, '\0');
    put_le16(bytes, 0, value);
    poke(ws, file, length, record, offset, bytes);
}

void poke_double(const Workstation& ws, const std::string& file, std::size_t length, long record,
                 std::size_t offset, double value) {
    // Amounts go through the store's own eight-byte encoding, so the check decodes exactly the
    // value given and reports a changed amount, not a malformed one.
    Record bytes(8, '\0');
    put_mbf_double(bytes, 0, value);
    poke(ws, file, length, record, offset, bytes);
}

// Keeps the first size bytes. A size beyond the end leaves the file as it was, since substr stops
// at the end of the string.
void cut_to(const Workstation& ws, const std::string& file, std::size_t size) {
    ws.folder.write(file, ws.folder.read(file).substr(0, size));
}

// The STATUS file on disk with one configuration character changed.
void set_configuration(const Workstation& ws, int position, char value) {
    // Positions count from 1, so position 2 is index 1 of the line. This changes the books as the
    // check reads them; the settings handed to post_sales and post_purchases are given separately,
    // and a test of another configuration must change both.
    std::string line = read_status_line(ws.folder.file("STATUS"));
    line[static_cast<std::size_t>(position - 1)] = value;
    write_status_line(ws.folder.file("STATUS"), line);
}

class CompanyCheckTest : public ::testing::Test {
protected:
    // The account numbers leave gaps on purpose of the counts: sales uses 1, 2 and 4, so three
    // accounts are in use while the highest is 4. Damage cases that name account 4 or supplier 3
    // depend on these numbers.
    void SetUp() override {
        company.customer(1, "ABLE ENGINEERING LTD");
        company.customer(2, "BAKER & SONS");
        company.customer(4, "CROWN STORES");
        company.supplier(1, "NORTHERN SUPPLIES");
        company.supplier(3, "WESTERN TIMBER");
    }

    // Sales: three entries, then a second run of one more to account 1.
    // STRAN records 2 (account 1), 3 (account 2), 4 (account 4), 5 (account 1);
    // SDBTRANS postings 2 to 6 for accounts 1, 2, 10, 24, 25 and 7 to 9 for
    // accounts 1, 24, 25.
    void post_sales(std::string_view settings = "") {
        company.settings(settings).start('S');
        ws.type("{Enter}");
        // The amounts typed here carry through to the expected lines. Debtors come to 115.00 +
        // 230.00 - 23.00 = 322.00 after this run, and 333.50 once the second run adds 11.50; VAT
        // comes to 15.00 + 30.00 - 3.00 + 1.50 = 43.50.
        ws.type("{Enter}1{Enter}{Enter}S1{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}");
        ws.type("{Enter}2{Enter}{Enter}S2{Enter}230.00{Enter}30.00{Enter}150{Enter}{Enter}2{Enter}{Enter}2{Enter}10{Enter}");
        ws.type("{Enter}4{Enter}2{Enter}S3{Enter}23.00{Enter}3.00{Enter}{Enter}{Enter}{Enter}");
        ws.type("E{Enter}");
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
        // A separate run gives account 1 a second item away from its first, so its chain goes from
        // record 2 to record 5. It also gives nominal accounts 1, 24 and 25 chains of two
        // postings, which the link and balance cases need.
        company.settings(settings).start('S');
        ws.type("{Enter}{Enter}1{Enter}{Enter}S4{Enter}11.50{Enter}1.50{Enter}{Enter}{Enter}{Enter}E{Enter}");
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    }

    // Purchase: an invoice to account 1 over three analysis lines and a
    // credit note to account 3 (PTRAN records 2 and 3).
    void post_purchases(std::string_view settings = "") {
        company.settings(settings).start('P');
        ws.type("{Enter}");
        // Purchase amounts are held with the opposite sign to sales: the invoice counts as -115.00
        // and the credit note as 57.50, which leaves creditors at -57.50.
        ws.type("{Enter}1{Enter}{Enter}P1{Enter}115.00{Enter}15.00{Enter}80{Enter}{Enter}{Enter}{Enter}3{Enter}11{Enter}");
        ws.type("{Enter}3{Enter}2{Enter}P2{Enter}57.50{Enter}7.50{Enter}{Enter}{Enter}3{Enter}");
        ws.type("E{Enter}");
        ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    }

    // Reads the files afresh at each call, so a test can damage the books between two checks. With
    // compare_vat false the result carries a note that the VAT file was not compared.
    CompanyCheck check(bool compare_vat = true) const { return check_company(ws.drives, {compare_vat}); }

    // Must stay declared before company, which is built from it; members are constructed in the
    // order of their declaration.
    Workstation ws;
    Company company{ws};
};

TEST_F(CompanyCheckTest, AFreshCompanyIsClean) {
    const CompanyCheck result = check();
    // The message is evaluated only when the expectation fails, so front() is not called on the
    // empty list of a clean result.
    EXPECT_TRUE(result.clean()) << result.lines().front();
    EXPECT_EQ(result.sales.accounts_in_use, 3);
    EXPECT_EQ(result.purchase.accounts_in_use, 2);
    EXPECT_EQ(result.sales.transactions, 0);
    EXPECT_EQ(result.summary(),
              "clean: sales ledger 3 accounts in use, 0 transactions, 0 nominal postings; "
              "purchase ledger 2 accounts in use, 0 transactions, 0 nominal postings");
}

TEST_F(CompanyCheckTest, WithoutThePostingTablesTheControlAccountsAreNotComparedAndSaySo) {
    std::filesystem::remove(ws.folder.file("SDBSUMM.TAB"));
    std::filesystem::remove(ws.folder.file("PDBSUMM.TAB"));
    // A missing table gives a note and not a problem line, so the result still counts as clean.
    // Passing false adds the third note.
    const CompanyCheck result = check(false);
    EXPECT_TRUE(result.clean());
    EXPECT_EQ(result.notes, (std::vector<std::string>{"debtors control not compared: SDBSUMM.TAB missing",
                                                      "creditors control not compared: PDBSUMM.TAB missing",
                                                      "VAT file not compared with the VAT accounts"}));
}

TEST_F(CompanyCheckTest, OpenItemBooksPostedThroughLedgerEntryOnBothLedgersAreClean) {
    post_sales();
    post_purchases();
    const CompanyCheck result = check();
    EXPECT_TRUE(result.clean()) << ::testing::PrintToString(result.lines());
    EXPECT_EQ(result.sales.transactions, 4);
    EXPECT_EQ(result.sales.postings, 8);
    EXPECT_EQ(result.purchase.transactions, 2);
    EXPECT_EQ(result.purchase.postings, 5);
}

TEST_F(CompanyCheckTest, BalanceForwardBooksPostedThroughLedgerEntryOnBothLedgersAreClean) {
    // Both sides must agree on balance forward: the STATUS file that the check reads, and the
    // settings under which the two ledgers are posted below.
    set_configuration(ws, 2, 'B');
    post_sales("2=B");
    post_purchases("2=B");
    EXPECT_DOUBLE_EQ(transaction(ws, 'S', 5).paid_or_balance, 126.5);   // account 1's running balance
    const CompanyCheck result = check();
    EXPECT_TRUE(result.clean()) << ::testing::PrintToString(result.lines());
    EXPECT_EQ(result.sales.transactions, 4);
    EXPECT_EQ(result.purchase.postings, 5);

    // The balance after the last item is what the aged total must match.
    poke_double(ws, "STRAN", kTransactionRecordLength, 5, LedgerTransaction::kPaidOrBalance.offset, 126.49);
    EXPECT_EQ(check().lines(),
              (std::vector<std::string>{"CUSTCTRL record 1: aged total 126.50 but balance after STRAN record 5 is 126.49"}));
}

// The check names the run file that explains the difference.
TEST_F(CompanyCheckTest, ARunStoppedBeforeItsEndLeavesTheLedgerAheadOfItsControlAccount) {
    company.start('S');
    ws.type("{Enter}{Enter}1{Enter}{Enter}S1{Enter}115.00{Enter}15.00{Enter}{Enter}{Enter}{Enter}");
    EXPECT_THROW(ws.run("ledger_entry"), InputEnded);   // stopped at the next date
    const std::vector<std::string> runs = run_files(ws);
    // Stops the test here if there is no run file, as runs[0] is used in the expected lines.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(check().lines(), (std::vector<std::string>{
                                   "SDBSUMM record 24: debtors control 0.00 but ledger total 115.00",
                                   runs[0] + ": ledger entry run of 15.03.87, 1 entry on the ledger not yet on the "
                                             "nominal ledger (a run still open, or stopped: the next posting program "
                                             "posts it)"}));
}

// One way to spoil good books and the exact lines it must give, in order. The damage acts on the
// files alone, so restoring their bytes undoes it.
struct Damage {
    const char* name;
    std::function<void(const Workstation&)> apply;
    std::vector<std::string> lines;
};

constexpr std::size_t kTran = kTransactionRecordLength;
constexpr std::size_t kAccount = kAccountRecordLength;
constexpr std::size_t kNominal = kNominalAccountRecordLength;
constexpr std::size_t kPosting = kNominalTransactionRecordLength;
// These two offsets serve the nominal postings as well: cases on SDBTRANS and PDBTRANS poke them
// with kPosting as the length, so they rely on both kinds of record keeping their links in the
// same place.
constexpr std::size_t kNext = LedgerTransaction::kNext.offset;
constexpr std::size_t kPrevious = LedgerTransaction::kPrevious.offset;

// The expected lines hold only for books made by post_sales followed by post_purchases. A change
// to an amount, an account or the order of entry there changes record numbers and totals here.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> cases = {
        {"a loop in an account's chain",
         [](const Workstation& ws) { poke_integer(ws, "STRAN", kTran, 5, kNext, 2); },
         {"STRAN record 5: next link 2 loops back into the chain of account 1"}},
        {"a next link past the end",
         [](const Workstation& ws) { poke_integer(ws, "STRAN", kTran, 2, kNext, 900); },
         {"STRAN record 2: next link 900 past the end (last used 5)", "STRAN record 5: on no chain"}},
        {"a negative last pointer",
         [](const Workstation& ws) {
             // Account 2 has the single item 3. The chain is followed from the first pointer, so a
             // bad last pointer gives one line and leaves no record orphaned.
             poke_integer(ws, "CUSTCTRL", kAccount, 2, AccountBalance::kLastTransaction.offset, -1);
         },
         {"CUSTCTRL record 2: last link -1 but the chain ends at record 3"}},
        {"a negative first pointer",
         [](const Workstation& ws) {
             // With no usable first link the chain cannot be entered, so record 4, the account's
             // only item, is also reported as on no chain.
             poke_integer(ws, "CUSTCTRL", kAccount, 4, AccountBalance::kFirstTransaction.offset, -1);
         },
         {"CUSTCTRL record 4: first link -1 out of range", "STRAN record 4: on no chain"}},
        {"a record on two chains",
         [](const Workstation& ws) { poke_integer(ws, "STRAN", kTran, 3, kNext, 4); },
         {"STRAN record 4: previous link 0, expected 3", "CUSTCTRL record 2: last link 3 but the chain ends at record 4",
          "STRAN record 4: on the chains of accounts 2 and 4"}},
        {"orphan records after the last link",
         [](const Workstation& ws) {
             // Record 1 of STRAN is its control record. Raising last used from 5 to 7 brings in
             // two records that no account links to, and neighbouring orphans share one line.
             poke_integer(ws, "STRAN", kTran, 1, LedgerControl::kLastRecordUsed.offset, 7);
         },
         {"STRAN records 6 to 7: on no chain"}},
        {"a record cut out of its chain",
         [](const Workstation& ws) { poke_integer(ws, "STRAN", kTran, 2, kNext, 0); },
         {"CUSTCTRL record 1: last link 5 but the chain ends at record 2", "STRAN record 5: on no chain"}},
        {"an aged total wrong by a penny",
         [](const Workstation& ws) {
             // One penny shows twice: against the account's own items, and in the ledger total,
             // 115.00 + 11.50 + 230.01 - 23.00 = 333.51, against the control account's 333.50.
             poke_double(ws, "CUSTCTRL", kAccount, 2, AccountBalance::kCurrentMonth.offset, 230.01);
         },
         {"CUSTCTRL record 2: aged total 230.01 but items outstanding 230.00",
          "SDBSUMM record 24: debtors control 333.50 but ledger total 333.51"}},
        {"unallocated cash without its balance",
         [](const Workstation& ws) {
             // The 5.00 is taken off the account's balance, 57.50 - 5.00 = 52.50, but added to the
             // ledger total, -57.50 + 5.00 = -52.50.
             poke_double(ws, "SUPPCTRL", kAccount, 3, AccountBalance::kUnallocatedCash.offset, 5.0);
         },
         {"SUPPCTRL record 3: balance less unallocated cash 52.50 but items outstanding 57.50",
          "PDBSUMM record 129: creditors control -57.50 but ledger total -52.50"}},
        {"an item's amount changed",
         [](const Workstation& ws) {
             // Only the item changes, so both of the account's own figures stay at -115.00 and
             // disagree with it. The control account gives no line, because the ledger total comes
             // from the account balances and not from the items.
             poke_double(ws, "PTRAN", kTran, 2, LedgerTransaction::kAmount.offset, -115.10);
         },
         {"SUPPCTRL record 1: aged total -115.00 but items outstanding -115.10",
          "SUPPCTRL record 1: balance less unallocated cash -115.00 but items outstanding -115.10"}},
        {"a wrong control account balance",
         [](const Workstation& ws) {
             // Three separate comparisons catch this: the balance after the account's last
             // posting, the sum over all nominal accounts (300.00 - 333.50 = -33.50), and the
             // ledger total.
             poke_double(ws, "SDBSUMM", kNominal, 24, NominalAccount::kCurrentBalance.offset, 300.0);
         },
         {"SDBSUMM record 24: current balance 300.00 but SDBTRANS record 8 holds 333.50",
          "SDBSUMM: balances less brought forward add to -33.50, not 0.00",
          "SDBSUMM record 24: debtors control 300.00 but ledger total 333.50"}},
        {"a last used past the end of the file",
         [](const Workstation& ws) {
             // The orphan search stops at record 41, the end of the file, and not at the 32767
             // claimed.
             poke_integer(ws, "STRAN", kTran, 1, LedgerControl::kLastRecordUsed.offset, 32767);
         },
         {"STRAN record 1: last used 32767 past the end of the file (41 records)", "STRAN records 6 to 41: on no chain"}},
        {"a last used below 1",
         [](const Workstation& ws) {
             // With last used at 0 even the first links 2 and 3 lie past the end. No orphans are
             // listed, since no record counts as used.
             poke_integer(ws, "PTRAN", kTran, 1, LedgerControl::kLastRecordUsed.offset, 0);
         },
         {"PTRAN record 1: last used 0 below 1", "SUPPCTRL record 1: first link 2 past the end (last used 0)",
          "SUPPCTRL record 3: first link 3 past the end (last used 0)"}},
        {"a highest account above the capacity",
         [](const Workstation& ws) {
             poke_integer(ws, "STRAN", kTran, 1, LedgerControl::kHighestAccount.offset, 41);
         },
         {"STRAN record 1: highest account 41 above the capacity (40)"}},
        {"an account in use above the highest account",
         [](const Workstation& ws) {
             // Account 4 is still followed although it lies above the stated highest, so its item
             // in STRAN is not reported as an orphan.
             poke_integer(ws, "STRAN", kTran, 1, LedgerControl::kHighestAccount.offset, 2);
         },
         {"CUSTNA record 4: account in use above the highest account in use (2)"}},
        {"a nominal last used set behind",
         [](const Workstation& ws) {
             // Hides postings 8 and 9, the second ones of accounts 24 and 25. Account 1's second
             // posting is record 7, still within range, so its chain gives no line.
             poke_integer(ws, "SDBTRANS", kPosting, 1, NominalControl::kLastRecordUsed.offset, 7);
         },
         {"SDBTRANS record 5: next link 8 past the end (last used 7)",
          "SDBTRANS record 6: next link 9 past the end (last used 7)"}},
        {"a loop in a nominal chain",
         [](const Workstation& ws) { poke_integer(ws, "SDBTRANS", kPosting, 7, kNext, 2); },
         {"SDBTRANS record 7: next link 2 loops back into the chain of account 1"}},
        {"a nominal previous link wrong",
         [](const Workstation& ws) { poke_integer(ws, "SDBTRANS", kPosting, 7, kPrevious, 3); },
         {"SDBTRANS record 7: previous link 3, expected 2"}},
        {"a nominal posting on two chains",
         [](const Workstation& ws) { poke_integer(ws, "PDBTRANS", kPosting, 2, kNext, 3); },
         {"PDBTRANS record 3: previous link 0, expected 2", "PDBSUMM record 2: last link 2 but the chain ends at record 3",
          "PDBTRANS record 3: on the chains of accounts 2 and 3"}},
        {"a nominal posting's amount changed",
         [](const Workstation& ws) {
             // The amount was -10.00. The posting before it left -80.00, so the check expects
             // -80.00 - 10.50 = -90.50 where the record still says -90.00.
             poke_double(ws, "SDBTRANS", kPosting, 7, NominalPosting::kAmount.offset, -10.5);
         },
         {"SDBTRANS record 7: balance after -90.00, expected -90.50"}},
        {"a nominal account count beyond its file",
         [](const Workstation& ws) {
             // One account more than the 29 there are. The posting table is read by the same
             // count, so it runs out as well and gives the second line.
             poke_integer(ws, "SDBTRANS", kPosting, 1, NominalControl::kAccountCountCopy.offset, 30);
         },
         {"SDBTRANS record 1: account count 30 but SDBSUMM has 29 records",
          "SDBSUMM.TAB: cannot be read (Input past end)"}},
        {"the VAT file apart from the VAT account",
         [](const Workstation& ws) { poke_double(ws, "VAT", kVatRecordLength, 1, VatRecord::kTotalOutputVat.offset, -44.0); },
         {"VAT record 1: output VAT -44.00 but SDBSUMM record 25 (VAT account) holds -43.50"}},
        {"a short transaction file",
         [](const Workstation& ws) { cut_to(ws, "STRAN", 41 * kTran - 10); },
         {"STRAN: 1302 bytes, not a whole number of 32-byte records"}},
        {"an empty transaction file",
         [](const Workstation& ws) { cut_to(ws, "PTRAN", 0); },
         {"PTRAN: 0 bytes, shorter than one 32-byte record"}},
        {"a short VAT file",
         [](const Workstation& ws) { cut_to(ws, "VAT", 100); },
         {"VAT: 100 bytes, shorter than one 256-byte record"}},
        {"a short balance file",
         [](const Workstation& ws) { cut_to(ws, "CUSTCTRL", 3 * kAccount); },
         {"CUSTCTRL: 3 records, fewer than the capacity (40)", "STRAN record 4: on no chain"}},
        {"an emptied name file (a ledger made for no accounts has none, this one is for 40)",
         [](const Workstation& ws) { cut_to(ws, "SUPPNA", 0); },
         {"SUPPNA: 0 records, fewer than the capacity (40)"}},
        {"a name file cut inside its first record",
         [](const Workstation& ws) { cut_to(ws, "SUPPNA", 60); },
         {"SUPPNA: 60 bytes, shorter than one 128-byte record", "SUPPNA: 0 records, fewer than the capacity (40)"}},
        {"a short nominal account file",
         [](const Workstation& ws) { cut_to(ws, "SDBSUMM", 20 * kNominal); },
         {"SDBTRANS record 1: account count 29 but SDBSUMM has 20 records", "SDBTRANS records 5 to 6: on no chain",
          "SDBTRANS records 8 to 9: on no chain"}},
        {"a missing balance file",
         [](const Workstation& ws) { std::filesystem::remove(ws.folder.file("SUPPCTRL")); },
         {"SUPPCTRL: missing"}},
    };
    return cases;
}

TEST_F(CompanyCheckTest, EachDamageGivesItsLinesNamingTheFileAndRecord) {
    post_sales();
    post_purchases();
    // Proves the books good beforehand, so that each line seen in the loop comes from the damage
    // applied.
    ASSERT_TRUE(check().clean()) << ::testing::PrintToString(check().lines());
    std::map<std::string, std::string> books;
    for (const auto& entry : std::filesystem::directory_iterator(ws.folder.path())) {
        books[entry.path().filename().string()] = ws.folder.read(entry.path().filename().string());
    }
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        // Every file is written back before each case, which also brings back one that the
        // previous case cut short or removed. Without this the damages would add up.
        for (const auto& [name, bytes] : books) ws.folder.write(name, bytes);
        damage.apply(ws);
        EXPECT_EQ(check().lines(), damage.lines);
    }
}

// Random bytes anywhere in the books: every outcome is a list of problems,
// each naming a file of the books.
TEST_F(CompanyCheckTest, RandomDamageNeverStopsTheCheck) {
    post_sales();
    post_purchases();
    const std::vector<std::string> files = {"STRAN", "CUSTCTRL", "PTRAN", "SUPPCTRL", "SDBTRANS", "SDBSUMM",
                                            "PDBTRANS", "PDBSUMM", "VAT", "CUSTNA"};
    std::map<std::string, std::string> books;
    for (const std::string& name : files) books[name] = ws.folder.read(name);
    // A fixed seed gives the same 300 trials on every run, so a failure can be repeated.
    std::mt19937 random(20240601);
    for (int trial = 0; trial < 300; ++trial) {
        const std::string& name = files[random() % files.size()];
        std::string bytes = books[name];
        // Four bytes fall within the first 400, or the whole file if shorter. With 32-byte records
        // that covers the control record and the eleven after it, where all the posted items lie,
        // and not the unused tail.
        for (int k = 0; k < 4; ++k) bytes[random() % std::min<std::size_t>(bytes.size(), 400)] = static_cast<char>(random());
        // Every tenth trial also cuts the file, to anything from nothing to one byte short of its
        // length, so partial records and empty files occur too.
        if (trial % 10 == 0) bytes.resize(random() % bytes.size());
        ws.folder.write(name, bytes);
        const CompanyCheck result = check();
        for (const std::string& line : result.lines()) {
            // The name ends at the first space or colon: "STRAN record 5: ..." and "STRAN: 1302
            // bytes, ..." both give STRAN. SUPPNA and the two tables are allowed below although
            // they are not damaged themselves.
            const std::string file = line.substr(0, line.find_first_of(" :"));
            EXPECT_TRUE(books.contains(file) || file == "SUPPNA" || file == "SDBSUMM.TAB" || file == "PDBSUMM.TAB")
                << line;
        }
        // Puts the good bytes back, so each trial has one damaged file and the next starts from
        // sound books.
        ws.folder.write(name, books[name]);
    }
}

TEST(CompanyCheckFolderTest, AFolderWithoutStatusCannotBeChecked) {
    TempFolder folder;
    // Without STATUS the check throws and gives no result at all, unlike a missing ledger file,
    // which becomes a problem line.
    EXPECT_THROW(check_company(Drives(folder.path())), CheckUnreadable);
}

}  // namespace
}  // namespace daybook::testing
