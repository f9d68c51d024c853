// post_nominal on real files: the chain it builds, the balances, the bytes
// it carries and blanks, the lock requests it issues; the cash book's
// rounding; and walking a chain, damaged ones included.
#include "store/nominal_posting.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "tests/store/hex_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/lock_trace.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::spaces;
using testing::to_hex;

// Posts to real nominal files in a temporary folder and reads the records back. Each posting takes
// the record after the last one used, is linked to the account's previous posting and updates the
// account and the control record. The tests follow that path through pointers, balances, raw bytes
// and lock requests, then damage pointers on purpose to see that posting and chain walking stop
// with an error. SetUp gives each test the same three accounts and an empty chain for each.
constexpr int kAccounts = 1;
constexpr int kTransactions = 2;
constexpr NominalFiles kNominal{kAccounts, kTransactions};
// A float, like the date in the posting record. Six-digit dates lie below 2^24, so a single holds
// them exactly.
constexpr float kRunDate = 870315;

// A sales nominal ledger of three accounts as data set-up makes it, with
// account 2 carrying a brought-forward balance.
class NominalPostingTest : public ::testing::Test {
protected:
    // Account 2 opens at 250.5, the others at 0. Record 1 of the transaction file is the control
    // record, and the blank records 2 to 201 make 201 the highest record number in the file.
    void SetUp() override {
        files.create(kAccounts, "SDBSUMM", kNominalAccountRecordLength);
        files.create(kTransactions, "SDBTRANS", kNominalTransactionRecordLength);
        files.write(kAccounts, 1, NominalAccount::created("SALES - GOODS").encode());
        NominalAccount control = NominalAccount::created("DEBTORS CONTROL");
        control.balance_brought_forward = 250.5;
        control.current_balance = 250.5;
        files.write(kAccounts, 2, control.encode());
        files.write(kAccounts, 3, NominalAccount::created("VAT").encode());
        files.write(kTransactions, 1, NominalControl::created(3).encode());
        for (long r = 2; r <= 201; ++r) files.write(kTransactions, r, spaces(32));
    }
    // These three helpers read the files afresh at each call, so the tests see what was written
    // and not a copy held in memory.
    NominalAccount account(int n) const { return NominalAccount::decode(files.read(kAccounts, n)); }
    NominalPosting posting(long r) const { return NominalPosting::decode(files.read(kTransactions, r)); }
    int last_used() const { return NominalControl::decode(files.read(kTransactions, 1)).last_record_used; }

    // Each of these members is built from the one before it, so their order must stay: members are
    // set up in the order they are declared.
    testing::TempFolder folder;
    Drives drives{folder.path()};
    FileAccess files{drives};
    testing::LockTrace trace{files};
};

TEST_F(NominalPostingTest, FirstPostingSetsBothChainEnds) {
    // The control record starts with 1 as the last record used, so the first posting goes to
    // record 2. The balance becomes 250.5 + 117.5 = 368 in both the posting and the account, while
    // the balance brought forward stays put.
    const long r = post_nominal(files, kNominal, 2, kRunDate, "S.D.B.", 117.5);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(last_used(), 2);

    const NominalPosting p = posting(2);
    EXPECT_EQ(p.date, kRunDate);
    EXPECT_EQ(p.reference, "S.D.B.");
    EXPECT_EQ(p.amount, 117.5);
    EXPECT_EQ(p.balance_after, 368);
    EXPECT_EQ(p.previous, 0);
    EXPECT_EQ(p.next, 0);

    const NominalAccount a = account(2);
    EXPECT_EQ(a.first_transaction, 2);
    EXPECT_EQ(a.last_transaction, 2);
    EXPECT_EQ(a.current_balance, 368);
    EXPECT_EQ(a.balance_brought_forward, 250.5);
    EXPECT_EQ(a.name, "DEBTORS CONTROL" + spaces(15));
    // The set-up's single 0 in bytes 51-54 is blanked with the rest.
    EXPECT_EQ(to_hex(files.read(kAccounts, 2).substr(50)), to_hex(spaces(14)));
}

TEST_F(NominalPostingTest, TwoRunsLinkTheAccountsPostingsBothWays) {
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -100);
    post_nominal(files, kNominal, 1, 870316, "S.D.B.", -40.25);

    const NominalPosting first = posting(2);
    const NominalPosting second = posting(3);
    EXPECT_EQ(first.previous, 0);
    // The older posting was written with next 0 and is changed when the second one is added; the
    // new posting points back to it and ends the chain.
    EXPECT_EQ(first.next, 3);
    EXPECT_EQ(second.previous, 2);
    EXPECT_EQ(second.next, 0);
    EXPECT_EQ(first.balance_after, -100);
    EXPECT_EQ(second.balance_after, -140.25);
    EXPECT_EQ(second.date, 870316.0f);

    const NominalAccount a = account(1);
    EXPECT_EQ(a.first_transaction, 2);
    EXPECT_EQ(a.last_transaction, 3);
    // The second posting's balance-after is the account's current balance, byte for byte.
    EXPECT_EQ(to_hex(files.read(kTransactions, 3).substr(18, 8)), to_hex(files.read(kAccounts, 1).substr(38, 8)));
    EXPECT_EQ(last_used(), 3);
}

TEST_F(NominalPostingTest, PostingsOfSeveralAccountsInterleave) {
    // The four postings take records 2 to 5 in the order they are made, whatever the account.
    // Account 1 therefore owns 2 and 5, which must point to each other past the records of
    // accounts 3 and 2, and its balance runs from -100 to -120.
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -100);
    post_nominal(files, kNominal, 3, kRunDate, "S.D.B.", -15);
    post_nominal(files, kNominal, 2, kRunDate, "S.D.B.", 115);
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -20);

    EXPECT_EQ(account(1).first_transaction, 2);
    EXPECT_EQ(account(1).last_transaction, 5);
    EXPECT_EQ(posting(2).next, 5);
    EXPECT_EQ(posting(5).previous, 2);
    EXPECT_EQ(posting(5).balance_after, -120);
    EXPECT_EQ(account(3).first_transaction, 3);
    EXPECT_EQ(account(3).last_transaction, 3);
    EXPECT_EQ(posting(3).next, 0);
    EXPECT_EQ(account(2).current_balance, 365.5);
    EXPECT_EQ(last_used(), 5);
}

TEST_F(NominalPostingTest, LocksRecordOneForTheWholeUpdate) {
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -100);
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -50);
    std::vector<std::string> seen;
    // Each request becomes a text such as LR 2 1-1: operation, file number, first and last record.
    // The requests all concern the transaction file, and the lock on its record 1 encloses the
    // rest.
    for (const LockRequest& l : trace.requests()) {
        seen.push_back(l.operation + " " + std::to_string(l.file_number) + " " + std::to_string(l.first) + "-" +
                       std::to_string(l.last));
    }
    const std::vector<std::string> expected = {
        // First posting: no previous posting to relink.
        "LR 2 1-1", "LR 2 2-2", "UR 2 2-2", "UR 2 1-1",
        // Second: the previous posting locked around its rewrite, then the new one.
        "LR 2 1-1", "LR 2 2-2", "UR 2 2-2", "LR 2 3-3", "UR 2 3-3", "UR 2 1-1"};
    EXPECT_EQ(seen, expected);
}

TEST_F(NominalPostingTest, RelinkingKeepsThePreviousPostingsOtherBytes) {
    // A posting left by an older run with a filler that is not blank and an
    // amount finer than an IEEE double: only its next pointer may change.
    const Record old = from_hex("B0 7A 54 94") + "S.D.B." + from_hex("01 00 00 00 00 00 C8 87") +
                       from_hex("01 00 00 00 00 00 C8 87") + "ZZ" + from_hex("00 00 00 00");
    files.write(kTransactions, 2, old);
    NominalAccount a = account(1);
    // Both ends name the old posting, and the control record below gets 2 as the last one used.
    // The next posting then goes to record 3 and has to relink record 2.
    a.first_transaction = a.last_transaction = 2;
    a.current_balance = -100;
    files.write(kAccounts, 1, a.encode());
    NominalControl c = NominalControl::decode(files.read(kTransactions, 1));
    c.last_record_used = 2;
    files.write(kTransactions, 1, c.encode());

    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -1);
    // The next pointer is the last two bytes, low byte first, so 3 is 03 00. Decoding and encoding
    // the whole record would lose the 01 at the start of both amounts, which lies below the
    // precision of a double, so the pointer has to be set in the raw bytes.
    EXPECT_EQ(to_hex(files.read(kTransactions, 2)), to_hex(old.substr(0, 30) + from_hex("03 00")));
    EXPECT_EQ(posting(3).previous, 2);
}

TEST_F(NominalPostingTest, CashBookRoundsTheAccountButNotThePosting) {
    struct Case {
        double amount;
        double balance_after;   // the posting: unrounded
        double current;         // the account: to pence
    };
    // Account 2 starts at 250.5.
    for (const Case& c : {Case{0.125, 250.625, 250.62}, Case{-0.006, 250.614, 250.61}}) {
        SCOPED_TRACE(c.amount);
        // The second case starts from the rounded balance left by the first. 250.5 + 0.125 =
        // 250.625 is an exact tie and goes to the even 250.62; from there -0.006 gives 250.614 in
        // the posting and 250.61 in the account.
        const double before = account(2).current_balance;
        const long r = post_nominal_cash(files, kNominal, 2, kRunDate, "CASH", c.amount);
        EXPECT_DOUBLE_EQ(posting(r).balance_after, before + c.amount);
        EXPECT_NEAR(posting(r).balance_after, c.balance_after, 1e-9);
        EXPECT_DOUBLE_EQ(account(2).current_balance, c.current);
        // The four letters are filled with blanks to the six characters of the field.
        EXPECT_EQ(posting(r).reference, "CASH  ");
    }
}

TEST_F(NominalPostingTest, DaybookPostingKeepsTheExactSum) {
    const long r = post_nominal(files, kNominal, 2, kRunDate, "S.D.B.", 0.125);
    EXPECT_EQ(posting(r).balance_after, 250.625);
    EXPECT_EQ(account(2).current_balance, 250.625);
}

TEST_F(NominalPostingTest, DamagedPointersStopThePostingBeforeAnythingIsWritten) {
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -100);
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -50);   // account 1: records 2 and 3; last used 3
    // Joins all records of both files, so a changed byte or an added record makes the strings
    // differ.
    auto all_bytes = [this] {
        std::string bytes;
        for (long r = 1; r <= files.record_count(kTransactions); ++r) bytes += files.read(kTransactions, r);
        for (long r = 1; r <= files.record_count(kAccounts); ++r) bytes += files.read(kAccounts, r);
        return bytes;
    };
    struct Case {
        std::string_view damage;
        int last_posting;   // account 1's last pointer
        int last_used;      // record 1's last record used
        int code;
        std::string_view subject;
    };
    // The next posting would be record 4, so a last pointer must lie from 2 to 3; 4, 1, 0, -3 and
    // 500 are all refused, and the subject names the record pointed to. A last record used of 0 is
    // blamed on control record 1. After 32767 the next number no longer fits a 16-bit integer,
    // which is an overflow of the file and names no record.
    for (const Case& c : {Case{"last posting past the end of the file", 500, 3, kCorruptChain, "SDBTRANS record 500"},
                          Case{"last posting at or after the new record", 4, 3, kCorruptChain, "SDBTRANS record 4"},
                          Case{"last posting is the control record", 1, 3, kCorruptChain, "SDBTRANS record 1"},
                          Case{"no last posting under a first one", 0, 3, kCorruptChain, "SDBTRANS record 0"},
                          Case{"a negative last posting", -3, 3, kCorruptChain, "SDBTRANS record -3"},
                          Case{"last record used 0", 3, 0, kCorruptChain, "SDBTRANS record 1"},
                          Case{"no record number left", 3, 32767, kOverflow, "SDBTRANS"}}) {
        SCOPED_TRACE(c.damage);
        // Both records are kept and put back at the end of each round, so the damage of one case
        // does not reach the next.
        const Record account_intact = files.read(kAccounts, 1);
        const Record control_intact = files.read(kTransactions, 1);
        NominalAccount a = NominalAccount::decode(account_intact);
        a.last_transaction = c.last_posting;
        Record spoilt_account = account_intact;
        a.encode(spoilt_account);
        files.write(kAccounts, 1, spoilt_account);
        NominalControl control = NominalControl::decode(control_intact);
        control.last_record_used = c.last_used;
        files.write(kTransactions, 1, control.encode());

        // Taken after the damage is written, so the comparison shows what the refused posting did
        // and nothing else.
        const std::string before = all_bytes();
        try {
            post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -25);
            ADD_FAILURE() << "posted";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(e.subject(), c.subject);
        }
        EXPECT_EQ(all_bytes(), before);
        files.write(kAccounts, 1, account_intact);
        files.write(kTransactions, 1, control_intact);
    }
    // With the records restored the posting takes record 4: the refused attempts have used up no
    // numbers.
    EXPECT_EQ(post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -25), 4);
    EXPECT_EQ(posting(3).next, 4);
}

// --- walking a chain --------------------------------------------------------

TEST_F(NominalPostingTest, ChainWalkFollowsTheNextPointers) {
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -100);
    post_nominal(files, kNominal, 2, kRunDate, "S.D.B.", 100);
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -50);
    // Account 2's posting sits at record 3 between the two of account 1, so reading the records in
    // sequence would give a wrong list. Account 3 has 0 as its first pointer and gives an empty
    // one.
    const auto chain = nominal_chain(files, kTransactions, account(1), "SDBTRANS");
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].record_number, 2);
    EXPECT_EQ(chain[0].posting.amount, -100);
    EXPECT_EQ(chain[1].record_number, 4);
    EXPECT_EQ(chain[1].posting.balance_after, -150);
    EXPECT_TRUE(nominal_chain(files, kTransactions, account(3), "SDBTRANS").empty());
}

TEST_F(NominalPostingTest, DamagedChainIsARunTimeErrorNotAHang) {
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -100);
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -50);
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -25);
    struct Case {
        std::string_view damage;
        long record;   // whose next pointer is spoilt
        int next;
        std::string_view subject;
    };
    // The intact chain is 2, 3, 4. The subject names the record that the bad pointer leads to, not
    // the one that holds it: 4 pointing back to 2 is reported as record 2.
    for (const Case& c : {Case{"loop back", 4, 2, "SDBTRANS record 2"}, Case{"loop on itself", 3, 3, "SDBTRANS record 3"},
                          Case{"past the end", 3, 500, "SDBTRANS record 500"},
                          Case{"to the control record", 2, 1, "SDBTRANS record 1"},
                          Case{"negative", 2, -2, "SDBTRANS record -2"}}) {
        SCOPED_TRACE(c.damage);
        Record intact = files.read(kTransactions, c.record);
        Record spoilt = intact;
        // Changes the pointer in the raw record, so the amounts and the other pointer stay as
        // posted.
        NominalPosting::set_next(spoilt, c.next);
        files.write(kTransactions, c.record, spoilt);
        try {
            nominal_chain(files, kTransactions, account(1), "SDBTRANS");
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), kCorruptChain);
            EXPECT_EQ(e.subject(), c.subject);
        }
        files.write(kTransactions, c.record, intact);
    }
    // Each round restored its record, so the walk finds all three postings again.
    EXPECT_EQ(nominal_chain(files, kTransactions, account(1), "SDBTRANS").size(), 3u);
}

TEST_F(NominalPostingTest, TheVisitorSeesEveryPostingBeforeTheDamage) {
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -100);
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -50);
    post_nominal(files, kNominal, 1, kRunDate, "S.D.B.", -25);
    Record spoilt = files.read(kTransactions, 3);
    // Record 3 now leads back to 2. The visitor gets 2 and 3 as they are read, and the error comes
    // before 2 is handed over a second time.
    NominalPosting::set_next(spoilt, 2);
    files.write(kTransactions, 3, spoilt);
    std::vector<long> seen;
    EXPECT_THROW(for_each_nominal_posting(files, kTransactions, account(1), "SDBTRANS",
                                          [&](const ChainedPosting& p) { seen.push_back(p.record_number); }),
                 RunTimeError);
    EXPECT_EQ(seen, (std::vector<long>{2, 3}));
}

TEST_F(NominalPostingTest, FirstPointerPastTheEndIsDamageToo) {
    NominalAccount a = account(1);
    // One more than the 201 records of the file. The pointer is changed in memory alone, as the
    // walk takes its start from the account passed in.
    a.first_transaction = 202;
    try {
        nominal_chain(files, kTransactions, a, "SDBTRANS");
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code(), kCorruptChain);
        EXPECT_EQ(e.subject(), "SDBTRANS record 202");
    }
}

}  // namespace
}  // namespace daybook
