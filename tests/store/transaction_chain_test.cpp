// Appending to and walking the account chains of STRAN / PTRAN:
// the examples, the lock requests, carried bytes, and damaged chains
// that must end in a run-time error rather than a hang.
#include "store/transaction_chain.h"

#include <gtest/gtest.h>

#include "platform/drives.h"
#include "platform/run_time_error.h"
#include "tests/store/hex_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/lock_trace.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::TempFolder;
using testing::to_hex;

// The lock trace identifies a file by these numbers, so 2 and 4 reappear in the expected requests,
// such as "LR 4 3-3" for record 3 of the control file.
constexpr int kTran = 2;      // file numbers as the programs use them
constexpr int kControl = 4;

// A sales ledger on disk: STRAN with `last_used` records and CUSTCTRL with
// 20 free accounts, both opened through file access.
class Ledger : public ::testing::Test {
protected:
    // Both files are built before each test: one header record in STRAN, and one control record
    // per account in CUSTCTRL. Account a sits at record a, with no offset, so balance(5) reads
    // record 5.
    Ledger() : drives_(folder_.path()), files_(drives_) {
        files_.create(kTran, "C:STRAN", kTransactionRecordLength);
        files_.create(kControl, "C:CUSTCTRL", kAccountRecordLength);
        // A newly created header already counts itself as used (last_record_used is 1), which is
        // why the first append in a test lands in record 2.
        LedgerControl control = LedgerControl::created(20);
        control.highest_account = 9;
        files_.write(kTran, 1, control.encode());
        for (int a = 1; a <= 20; ++a) files_.write(kControl, a, AccountBalance::free().encode());
    }

    // Fills records 2..last with blank transactions (32 spaces, as data set-up
    // writes them) and sets the last record used.
    void use_records_to(long last) {
        // A blank record is not an end of chain: its two link bytes are spaces and decode to 8224,
        // not 0. A test that walks through one of these records must first overwrite it with
        // put().
        for (long n = 2; n <= last; ++n) files_.write(kTran, n, std::string(32, ' '));
        set_last_used(last);
    }
    // Reads record 1, changes one field and writes it back, so capacity, highest account and the
    // carried bytes keep whatever the test set up earlier.
    void set_last_used(long last) {
        LedgerControl c = control();
        c.last_record_used = static_cast<int>(last);
        files_.write(kTran, 1, c.encode());
    }
    LedgerControl control() const { return LedgerControl::decode(files_.read(kTran, 1)); }
    AccountBalance balance(int account) const { return AccountBalance::decode(files_.read(kControl, account)); }
    void set_balance(int account, const AccountBalance& b) { files_.write(kControl, account, b.encode()); }
    LedgerTransaction transaction(long n) const { return LedgerTransaction::decode(files_.read(kTran, n)); }
    void put(long n, const LedgerTransaction& t) { files_.write(kTran, n, t.encode()); }

    // The links are left at their defaults, and a default next of 0 ends a chain. A test that
    // wants a longer chain sets next itself.
    static LedgerTransaction item(double amount, std::string reference = "INV001", char type = kInvoiceType) {
        LedgerTransaction t;
        t.date = 880215;
        t.type = type;
        t.reference = reference;
        t.amount = amount;
        return t;
    }

    // Account 3 with transactions 10 and 57 (its last), running balance 250.
    void account_3_ending_at_57() {
        // The file is filled to 60, past the account's last record, so the next append must take
        // 61 from record 1 and cannot get there by adding one to the account's last pointer, which
        // would give 58.
        use_records_to(60);
        LedgerTransaction first = item(100, "INV010");
        first.paid_or_balance = 100;
        first.next = 57;
        put(10, first);
        LedgerTransaction last = item(150, "INV057");
        // Here paid_or_balance holds the running total, 100 + 150 = 250. A balance-forward append
        // starts from this figure.
        last.paid_or_balance = 250;
        last.previous = 10;
        put(57, last);
        AccountBalance b = AccountBalance::free(880101);
        b.first_transaction = 10;
        b.last_transaction = 57;
        b.current_month = 250;
        set_balance(3, b);
    }

    // The order of these members matters: each is constructed from the one above it, folder to
    // drives to file access to lock trace, and they are destroyed in reverse. Moving one up would
    // hand an unconstructed object to its constructor.
    TempFolder folder_;
    Drives drives_;
    FileAccess files_;
    testing::LockTrace trace_{files_};
};

// --- appending --------------------------------------------------------------

TEST_F(Ledger, FirstTransactionSetsBothChainEnds) {
    // With last_record_used at 1 the new number is 1 + 1 = 2. The account had no transactions, so
    // the same number becomes both its first and its last pointer, and both links of the record
    // stay 0.
    const long n = append_transaction(files_, kTran, kControl, 5, item(117.5), true);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(balance(5).first_transaction, 2);
    EXPECT_EQ(balance(5).last_transaction, 2);
    EXPECT_EQ(transaction(2).previous, 0);
    EXPECT_EQ(transaction(2).next, 0);
    EXPECT_EQ(control().last_record_used, 2);
}

TEST_F(Ledger, AppendingAfterRecord57RewritesItWithNextAndLinksBack) {
    account_3_ending_at_57();
    // The raw bytes are kept, not a decoded record, so that the comparison below also notices a
    // number that was re-encoded to different bytes of the same value.
    const Record record_57_before = files_.read(kTran, 57);

    const long n = append_transaction(files_, kTran, kControl, 3, item(-40, "CN0061", kCreditNoteType), false);

    // Record 1 said 60 were in use, so the new record is 61. The account's first pointer stays at
    // 10 because the chain grows only at its end.
    EXPECT_EQ(n, 61);
    EXPECT_EQ(transaction(57).next, 61);
    EXPECT_EQ(transaction(61).previous, 57);
    EXPECT_EQ(transaction(61).next, 0);
    EXPECT_EQ(balance(3).first_transaction, 10);
    EXPECT_EQ(balance(3).last_transaction, 61);
    EXPECT_EQ(control().last_record_used, 61);
    // Record 57 changed in its next pointer only.
    const Record record_57_after = files_.read(kTran, 57);
    // The next link is the last two bytes of the 32, at offset 30, low byte first: 61 is 3D hex,
    // hence "3D 00".
    EXPECT_EQ(record_57_after.substr(0, 30), record_57_before.substr(0, 30));
    EXPECT_EQ(to_hex(record_57_after.substr(30)), "3D 00");
}

// The caller's 99s are chosen to show up if copied: the stored links must be 57 and 0, worked out
// from the account. The balance is that of record 57 plus the new amount, 250 - 40 = 210.
TEST_F(Ledger, NewRecordIgnoresTheCallersStatusAndLinksAndCarriesTheRunningBalance) {
    account_3_ending_at_57();
    LedgerTransaction t = item(-40, "CN0061", kCreditNoteType);
    t.status = kHeldStatus;   // the new record is ordinary whatever status the caller had
    t.previous = 99;
    t.next = 99;
    append_transaction(files_, kTran, kControl, 3, t, false);
    // The eight-byte numbers end in an exponent byte offset by 128, and the byte before it carries
    // the sign in its top bit in place of the leading 1. So A0 86 is -0.625 x 2^6 = -40, and 52 88
    // is 0.8203125 x 2^8 = 210.
    const std::string expected = from_hex("70 E5 56 94") + "2" + "CN0061" +
                                 from_hex("00 00 00 00 00 00 A0 86") +   // amount -40
                                 from_hex("00 00 00 00 00 00 52 88") +   // balance 210
                                 " " + from_hex("39 00 00 00");          // previous 57, next 0
    EXPECT_EQ(to_hex(files_.read(kTran, 61)), to_hex(expected));
}

// Three rules are covered. An open-item account stores 0 whatever came before. A balance-forward
// account starts from the brought-forward figure when it has no transactions, 100 + 117.5 = 217.5,
// and otherwise from its last record alone, 250 - 40 = 210, without adding the 100 again.
TEST_F(Ledger, RunningBalanceOfBalanceForwardAndOpenItem) {
    struct Case {
        const char* story;
        bool has_transactions;
        bool open_item;
        double brought_forward, last_balance, amount, stored;
    } cases[] = {
        {"first, balance forward: from balance_brought_forward", false, false, 100, 0, 117.5, 217.5},
        {"first, nothing brought forward", false, false, 0, 0, 117.5, 117.5},
        {"later, balance forward: from the last record's bytes 20-27", true, false, 100, 250, -40, 210},
        {"later, a credit note below zero", true, false, 0, 30, -100, -70},
        {"first, open item", false, true, 100, 0, 117.5, 0},
        {"later, open item", true, true, 100, 250, -40, 0},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder and files, so record numbers and balances left by one case
        // cannot reach the next. The fixture's own files are not used here.
        TempFolder folder;
        Drives drives(folder.path());
        FileAccess files(drives);
        files.create(kTran, "STRAN", 32);
        files.create(kControl, "CUSTCTRL", 128);
        LedgerControl control = LedgerControl::created(5);
        AccountBalance b = AccountBalance::free();
        b.balance_brought_forward = c.brought_forward;
        if (c.has_transactions) {
            LedgerTransaction last = item(1);
            last.paid_or_balance = c.last_balance;
            files.write(kTran, 2, last.encode());
            // Record 1 has to count the transaction just written. Left at 1, the append would
            // compute 2 as the new number, equal to the account's last pointer, and report a
            // corrupt chain.
            control.last_record_used = 2;
            b.first_transaction = b.last_transaction = 2;
        }
        files.write(kTran, 1, control.encode());
        files.write(kControl, 1, b.encode());
        const long n = append_transaction(files, kTran, kControl, 1, item(c.amount), c.open_item);
        EXPECT_EQ(LedgerTransaction::decode(files.read(kTran, n)).paid_or_balance, c.stored) << c.story;
        // The append reads the brought-forward balance but must leave it as it was; only the new
        // transaction carries the total.
        EXPECT_EQ(AccountBalance::decode(files.read(kControl, 1)).balance_brought_forward, c.brought_forward)
            << c.story;
    }
}

// Numbers come from one counter for the whole file, not per account, so two accounts used in turn
// get 2, 4, 6 and 3, 5. Only the links tell which record belongs to which account.
TEST_F(Ledger, RecordNumbersAreNeverReusedAndChainsInterleave) {
    append_transaction(files_, kTran, kControl, 1, item(10, "A1"), true);   // 2
    append_transaction(files_, kTran, kControl, 2, item(20, "B1"), true);   // 3
    append_transaction(files_, kTran, kControl, 1, item(30, "A2"), true);   // 4
    append_transaction(files_, kTran, kControl, 2, item(40, "B2"), true);   // 5
    append_transaction(files_, kTran, kControl, 1, item(50, "A3"), true);   // 6
    EXPECT_EQ(walk_chain(files_, kTran, "STRAN", balance(1).first_transaction), (std::vector<long>{2, 4, 6}));
    EXPECT_EQ(walk_chain(files_, kTran, "STRAN", balance(2).first_transaction), (std::vector<long>{3, 5}));
    // Back links skip the other account's records: 4 points to 2, not to its neighbour 3.
    EXPECT_EQ(transaction(4).previous, 2);
    EXPECT_EQ(transaction(6).previous, 4);
    EXPECT_EQ(balance(1).last_transaction, 6);
    EXPECT_EQ(control().last_record_used, 6);
}

TEST_F(Ledger, ControlUpdateIsWrittenWithThePointers) {
    account_3_ending_at_57();
    AppendOptions options;
    // The callback gets the account record after the new pointers are in it and before it is
    // written, so pointers and totals go to disk in one write. A callback that was never run would
    // be caught by the balances checked afterwards.
    options.update_control = [](AccountBalance& b) {
        EXPECT_EQ(b.last_transaction, 61);   // the pointers are set first
        b.aged_amount(0) += 117.5;
        b.last_transaction_date = 880215;
    };
    append_transaction(files_, kTran, kControl, 3, item(117.5), true, options);
    // Age band 0 is the current month, so the 117.5 added through aged_amount(0) shows here: 250 +
    // 117.5 = 367.5.
    EXPECT_EQ(balance(3).current_month, 367.5);
    EXPECT_EQ(balance(3).last_transaction_date, 880215.0f);
    EXPECT_EQ(balance(3).last_transaction, 61);
}

TEST_F(Ledger, CarriedBytesOfRecord1AndTheControlRecordSurvive) {
    Record header = files_.read(kTran, 1);
    header.replace(2, 2, from_hex("34 12"));
    // The replacement must be exactly 24 bytes to keep the record at 32: two for the counter, 21
    // of text and a zero byte. The zero at the end also shows that the carried text is not cut
    // short at a zero byte.
    header.replace(8, 24, from_hex("BC 7F") + "CARRIED BYTES 1234567" + from_hex("00"));
    files_.write(kTran, 1, header);
    Record ctrl = files_.read(kControl, 4);
    ctrl.replace(73, 3, from_hex("01 02 03"));
    ctrl.replace(113, 15, "RESERVED BYTES!");
    // A C++ double has fewer fraction bits than this stored form, so decoding and re-encoding 0.1
    // would turn the first byte from CD into D0. The bytes survive only if numbers that did not
    // change are kept as they were on disk.
    ctrl.replace(52, 8, from_hex("CD CC CC CC CC CC 4C 7D"));   // 0.1 with the run time's 55 bits
    files_.write(kControl, 4, ctrl);

    append_transaction(files_, kTran, kControl, 4, item(5), true);

    const Record header_after = files_.read(kTran, 1);
    // Read as integers, low byte first: capacity 20, the carried 1234 hex, last record used 2,
    // highest account 9. Only the third differs from what was there before the append.
    EXPECT_EQ(to_hex(header_after.substr(0, 8)), "14 00 34 12 02 00 09 00");
    EXPECT_EQ(header_after.substr(8), header.substr(8));
    const Record ctrl_after = files_.read(kControl, 4);
    // The first four bytes of an account's control record are its first and last pointers, here
    // both 2. The append may touch nothing after them unless an update callback is given.
    EXPECT_EQ(to_hex(ctrl_after.substr(0, 4)), "02 00 02 00");
    EXPECT_EQ(ctrl_after.substr(4), ctrl.substr(4));
}

// Locks are taken in a fixed order and released in reverse. Record 1 is held from first to last,
// since the new number comes from it: another append that locks it must wait until 61 has been
// counted. The new record itself gets no lock request.
TEST_F(Ledger, RecordLocksAroundEveryRewrittenRecord) {
    account_3_ending_at_57();
    append_transaction(files_, kTran, kControl, 3, item(5), true);
    std::vector<std::string> trace;
    // Each request is flattened to text such as "LR 2 57-57" (operation, file number, first and
    // last record), so one comparison covers both content and order.
    for (const LockRequest& l : trace_.requests()) {
        trace.push_back(l.operation + " " + std::to_string(l.file_number) + " " + std::to_string(l.first) + "-" +
                        std::to_string(l.last));
    }
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "LR 2 1-1",    // record 1, read and rewritten last
                         "LR 4 3-3",    // the account's control record
                         "LR 2 57-57",  // the former last transaction
                         "UR 2 57-57",
                         "UR 4 3-3",
                         "UR 2 1-1",
                     }));
}

TEST_F(Ledger, FirstTransactionLocksNoFormerLastRecord) {
    append_transaction(files_, kTran, kControl, 5, item(5), true);
    // An assertion that stops the test is needed here because the lines below index into the list.
    // The four are lock and unlock of record 1 and of the account's record; a last pointer of 0
    // leaves no former record to lock.
    ASSERT_EQ(trace_.requests().size(), 4u);
    EXPECT_EQ(trace_.requests()[0].operation, "LR");
    EXPECT_EQ(trace_.requests()[1].file_number, kControl);
    EXPECT_EQ(trace_.requests()[3].operation, "UR");
    EXPECT_EQ(trace_.requests()[3].first, 1);
}

TEST_F(Ledger, InvoiceProductionLocksTheWholeFile) {
    account_3_ending_at_57();
    AppendOptions options;
    options.locking = AppendLocking::kWholeFile;
    append_transaction(files_, kTran, kControl, 3, item(5), true, options);
    // One lock and one unlock of the transaction file replace all the record locks, and the
    // control file gets no request at all. The chain must still be linked as usual, which the last
    // check confirms through record 57.
    ASSERT_EQ(trace_.requests().size(), 2u);
    EXPECT_EQ(trace_.requests()[0].operation, "LF");
    EXPECT_EQ(trace_.requests()[0].file_number, kTran);
    EXPECT_EQ(trace_.requests()[1].operation, "UF");
    EXPECT_EQ(trace_.requests()[1].file_number, kTran);
    EXPECT_EQ(transaction(57).next, 61);
}

// Every check has to come before the first write, otherwise a refused append would leave a record
// or a pointer half updated. In the fourth case, 3 in use makes the new number 4, already named as
// the account's last; in the fifth, 32767 + 1 does not fit the 16-bit field.
TEST_F(Ledger, DamagedPointersStopTheAppendBeforeAnythingIsWritten) {
    struct Case {
        const char* story;
        int last_used;
        int last_transaction;
        int code;
        std::string subject;
    } cases[] = {
        {"record 1 says no record is used", 0, 0, kCorruptChain, "PTRAN record 1"},
        {"last pointer names record 1", 5, 1, kCorruptChain, "PTRAN record 1"},
        {"last pointer beyond the end of the file", 5, 900, kCorruptChain, "PTRAN record 900"},
        {"last pointer at the new record number (record 1 stale)", 3, 4, kCorruptChain, "PTRAN record 4"},
        {"the next record number would overflow", 32767, 0, kOverflow, "PTRAN"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Drives drives(folder.path());
        FileAccess files(drives);
        files.create(kTran, "PTRAN", 32);
        files.create(kControl, "SUPPCTRL", 128);
        LedgerControl control = LedgerControl::created(5);
        control.last_record_used = c.last_used;
        files.write(kTran, 1, control.encode());
        // Records 2 to 5 exist in every case, so last pointer 4 is refused for clashing with the
        // new number and not for lying past the end, while 900 really is past it.
        for (long n = 2; n <= 5; ++n) files.write(kTran, n, std::string(32, ' '));
        AccountBalance b = AccountBalance::free();
        b.first_transaction = b.last_transaction = c.last_transaction;
        files.write(kControl, 1, b.encode());
        // Whole files are compared, not single records, so a stray write anywhere, or a file that
        // grew, fails the test.
        const std::string tran_before = folder.read("PTRAN");
        const std::string ctrl_before = folder.read("SUPPCTRL");
        AppendOptions options;
        // The name given here is what appears in the error's subject, so the message can say PTRAN
        // although the append only receives a file number.
        options.file_name = "PTRAN";
        try {
            append_transaction(files, kTran, kControl, 1, item(-100), true, options);
            ADD_FAILURE() << c.story << ": no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), c.code) << c.story;
            EXPECT_EQ(e.subject(), c.subject) << c.story;
        }
        EXPECT_EQ(folder.read("PTRAN"), tran_before) << c.story;
        EXPECT_EQ(folder.read("SUPPCTRL"), ctrl_before) << c.story;
    }
}

// --- walking ----------------------------------------------------------------

TEST_F(Ledger, WalkFollowsTheNextPointersToZero) {
    account_3_ending_at_57();
    append_transaction(files_, kTran, kControl, 3, item(5), true);
    EXPECT_EQ(walk_chain(files_, kTran, "STRAN", balance(3).first_transaction), (std::vector<long>{10, 57, 61}));
    // A first pointer of 0 is an account without transactions: the walk returns an empty list and
    // does not treat it as an error.
    EXPECT_TRUE(walk_chain(files_, kTran, "STRAN", 0).empty());

    std::vector<std::string> references;
    for_each_in_chain(files_, kTran, "STRAN", 10, [&](long n, const LedgerTransaction& t) {
        references.push_back(std::to_string(n) + ":" + t.reference);
    });
    EXPECT_EQ(references, (std::vector<std::string>{"10:INV010", "57:INV057", "61:INV001"}));
}

TEST_F(Ledger, AVisitorThatReturnsFalseEndsTheWalkBeforeTheNextRead) {
    account_3_ending_at_57();
    append_transaction(files_, kTran, kControl, 3, item(5), true);
    // Record 57's next link spoilt: a walk stopped at 57 never reaches it.
    LedgerTransaction spoilt = LedgerTransaction::decode(files_.read(kTran, 57));
    // 999 lies past the end of a file of 61 records. It does harm only when the walk tries to
    // follow it, which is what separates the two walks below.
    spoilt.next = 999;
    put(57, spoilt);
    std::vector<long> seen;
    for_each_in_chain_while(files_, kTran, "STRAN", 10, [&](long n, const LedgerTransaction&) {
        seen.push_back(n);
        return n != 57;
    });
    EXPECT_EQ(seen, (std::vector<long>{10, 57}));
    seen.clear();
    // With a visitor that keeps going, the bad link is reached and throws. Record 57 is still seen
    // first, because a record is handed to the visitor before its next link is judged.
    EXPECT_THROW(for_each_in_chain_while(files_, kTran, "STRAN", 10,
                                         [&](long n, const LedgerTransaction&) {
                                             seen.push_back(n);
                                             return true;
                                         }),
                 RunTimeError);
    EXPECT_EQ(seen, (std::vector<long>{10, 57}));
}

TEST_F(Ledger, WalkAcceptsAFirstItemWhosePreviousIsTheAccountNumber) {
    // After month-end the first item's previous link holds the account number.
    use_records_to(4);
    LedgerTransaction a = item(1);
    // Record 3 exists but is not part of this chain, so a walk that insisted on matching back
    // links would stop here. Following next alone gives 2, then 4.
    a.previous = 3;
    a.next = 4;
    put(2, a);
    LedgerTransaction b = item(2);
    b.previous = 2;
    put(4, b);
    EXPECT_EQ(walk_chain(files_, kTran, "STRAN", 2), (std::vector<long>{2, 4}));
}

// The subject names the record that holds the bad link, not its target: 57 pointing to 999 reports
// 57. A bad first pointer has no such record, so the pointer's own value is reported, as with 999
// and 1.
TEST_F(Ledger, DamagedChainsAreRunTimeErrorsNotHangs) {
    struct Link {
        long record;
        int next;
    };
    struct Case {
        const char* story;
        int first;
        std::vector<Link> links;
        std::string subject;
    } cases[] = {
        {"a loop back to the start", 10, {{10, 57}, {57, 10}}, "STRAN record 57"},
        {"a loop into the middle", 10, {{10, 20}, {20, 30}, {30, 20}}, "STRAN record 30"},
        {"a record that names itself", 10, {{10, 10}}, "STRAN record 10"},
        {"a link past the end of the file", 10, {{10, 57}, {57, 999}}, "STRAN record 57"},
        {"a link to record 1", 10, {{10, 1}}, "STRAN record 10"},
        {"a negative link", 10, {{10, -5}}, "STRAN record 10"},
        {"a first pointer past the end", 999, {}, "STRAN record 999"},
        {"a first pointer to record 1", 1, {}, "STRAN record 1"},
        {"a blank record (32 spaces: next 8224)", 40, {}, "STRAN record 40"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Drives drives(folder.path());
        FileAccess files(drives);
        files.create(kTran, "STRAN", 32);
        // The header still says only record 1 is in use, yet the walks get as far as 57. The limit
        // for a link is therefore the real end of the file, here record 60, and not
        // last_record_used.
        files.write(kTran, 1, LedgerControl::created(5).encode());
        for (long n = 2; n <= 60; ++n) files.write(kTran, n, std::string(32, ' '));
        for (const Link& l : c.links) {
            LedgerTransaction t = item(1);
            // The back links stay 0 in these records, so only the next link can set off the error.
            // A blank record needs no link of its own: its 8224 is already past record 60.
            t.next = l.next;
            files.write(kTran, l.record, t.encode());
        }
        try {
            walk_chain(files, kTran, "STRAN", c.first);
            ADD_FAILURE() << c.story << ": no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), kCorruptChain) << c.story;
            EXPECT_EQ(e.subject(), c.subject) << c.story;
        }
    }
}

TEST_F(Ledger, VisitorSeesTheRecordsBeforeTheDamage) {
    use_records_to(30);
    LedgerTransaction t = item(1);
    t.next = 20;
    put(10, t);
    // The same variable is reused to close the loop: 10 leads to 20 and 20 back to 10. Each record
    // is visited once, and the error comes on the attempt to return to 10, so work done by the
    // visitor up to then is not undone.
    t.next = 10;
    put(20, t);
    std::vector<long> seen;
    EXPECT_THROW(for_each_in_chain(files_, kTran, "STRAN", 10, [&](long n, const LedgerTransaction&) { seen.push_back(n); }),
                 RunTimeError);
    EXPECT_EQ(seen, (std::vector<long>{10, 20}));
}

// --- purchase invoice counter -----------------------------------------------

TEST_F(Ledger, PurchaseInvoiceCounterStepsFrom32700To1) {
    LedgerControl c = control();
    // Starting one below the top exercises both edges in three calls: 32699 gives 32700, then the
    // counter restarts at 1 rather than 0, then goes on to 2.
    c.purchase_invoice_counter = 32699;
    files_.write(kTran, 1, c.encode());
    EXPECT_EQ(step_purchase_invoice_counter(files_, kTran), 32700);
    EXPECT_EQ(step_purchase_invoice_counter(files_, kTran), 1);
    EXPECT_EQ(step_purchase_invoice_counter(files_, kTran), 2);
    EXPECT_EQ(control().purchase_invoice_counter, 2);
    EXPECT_EQ(to_hex(files_.read(kTran, 1).substr(8, 2)), "02 00");
    // Three calls make six requests: each step locks record 1 and unlocks it again, so reading the
    // counter and writing it back happen under one lock. The reads done by control() add none.
    ASSERT_EQ(trace_.requests().size(), 6u);
    EXPECT_EQ(trace_.requests()[0].operation, "LR");
    EXPECT_EQ(trace_.requests()[0].first, 1);
    EXPECT_EQ(trace_.requests()[1].operation, "UR");
}

TEST_F(Ledger, PurchaseInvoiceCounterOfANewFileStartsFromItsSpaces) {
    // Data set-up leaves spaces where the counter is: 8224, so the first number is 8225.
    EXPECT_EQ(step_purchase_invoice_counter(files_, kTran), 8225);
}

}  // namespace
}  // namespace daybook
