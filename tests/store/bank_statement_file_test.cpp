// The bank statement file: what the writer puts in reads back whole (the
// head, the lines, the matches and which of them an unmatch ended), and
// damage of every kind is refused by the file's name and the record's
// number, never skipped: a flipped byte, a cut, a record moved, a match
// naming what is no line, a line or movement in two standing matches, an
// unmatch of what is not a standing match.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "store/bank_statement_file.h"
#include "store/entry_records.h"
#include "store/record_dump.h"
#include "store/update.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

using testing::TempFolder;

// Builds one bank statement file through the writer, then checks how it reads back, how damaged
// copies are refused and how its records are dumped. The fixture commits three updates in turn,
// for the head and lines, two matches, and an unmatch, and keeps the file's raw bytes. The damage
// tests change copies of those bytes and parse them directly, so the file on disk stays as
// written. Record numbers count from 1 and tie everything together: matches name lines by them, an
// unmatch names its match, and a refusal names the record at fault.
StatementLine line(float date, double amount, const std::string& description, std::optional<double> balance = {}) {
    StatementLine l;
    l.date = date;
    l.amount = amount;
    l.description = description;
    l.reference = "000501";
    l.bank_id = "FIT-" + description;
    l.balance = balance;
    l.import = 1;
    l.source = StatementLine::kFromOfx;
    return l;
}

// The inner braces are the movement's identity: ledger, entry number and leg. Matches are looked
// up by all three, so S 14 and P 14 are different movements.
MatchedMovement movement(char ledger, long entry, double amount) {
    return {{ledger, entry, MovementLeg::kBankOrCash}, 260305, amount};
}

BankMatchHead head(char how) {
    BankMatchHead h;
    h.how = how;
    h.made = "20260306101500";
    h.host = "till2";
    h.process = 4211;
    return h;
}

class BankStatementFileTest : public ::testing::Test {
protected:
    // Records: 1 the head, 2-4 three lines, 5-7 a match of line 2 to a
    // receipt, 8-12 a match by hand of lines 3 and 4 to two payments, 13 an
    // unmatch of the first match.
    void SetUp() override {
        FileAccess files(drives);
        create_bank_statement_file(files, 1, "C:BANK1");
        BankStatementWriter writer(files, 1);
        {
            // Nothing appended counts until commit. Each append returns the number of the first
            // record it wrote, so the checks also pin the layout the other tests rely on.
            Update update(files);
            BankFileHead h;
            h.sales_account = 26;
            h.purchase_account = 126;
            h.closing_balance = -99.20;
            h.closing_date = 260310;
            h.imports = 1;
            h.created = "20260306101500";
            writer.write_head(h);
            EXPECT_EQ(writer.append(line(260305, 680.80, "PAYING IN")), 2);
            EXPECT_EQ(writer.append(line(260306, -400.00, "CHQ 501")), 3);
            // The balance agrees with the lines and the head: 680.80 - 400.00 - 380.00 = -99.20.
            // The other two lines carry none.
            EXPECT_EQ(writer.append(line(260307, -380.00, "CHQ 502", -99.20)), 4);
            update.commit();
        }
        {
            Update update(files);
            BankStatementWriter next(files, 1);
            // A match takes one record for its head and one for each line and movement. This one
            // fills 5 to 7, so the next starts at 8 and, with two lines and two movements, ends at
            // 12.
            EXPECT_EQ(next.append(head(BankMatchHead::kAutomatic), {2}, {movement('S', 7, 680.80)}), 5);
            EXPECT_EQ(next.append(head(BankMatchHead::kByHand), {3, 4}, {movement('P', 9, -400.0), movement('P', 14, -380.0)}), 8);
            update.commit();
        }
        {
            Update update(files);
            BankStatementWriter last(files, 1);
            // The unmatch names the match by its head's record, 5. It is appended as a record of
            // its own; the match's records stay in the file.
            EXPECT_EQ(last.append(BankUnmatch{5, "20260307090000", "till3", 77}), 13);
            update.commit();
        }
        // Read only after the last commit, so the copy holds all 13 records.
        bytes = folder.read("BANK1");
    }

    Record record(long n) const {
        return bytes.substr(static_cast<std::size_t>(n - 1) * kBankRecordLength, kBankRecordLength);
    }
    // The new record must have the full record length, or every record after it would shift.
    std::string with_record(long n, const Record& r) const {
        std::string out = bytes;
        out.replace(static_cast<std::size_t>(n - 1) * kBankRecordLength, kBankRecordLength, r);
        return out;
    }
    // Parsing without an error is a failure here. The refusal must carry the corrupt-chain code
    // and the right record number, so damage blamed on another record fails as well.
    static void expect_refused(const std::string& bytes, long record, const std::string& what) {
        try {
            (void)BankStatement::parse("BANK1", bytes);
            ADD_FAILURE() << what << ": read without a word";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), kCorruptChain) << what;
            EXPECT_EQ(e.subject(), "BANK1 record " + std::to_string(record)) << what;
        }
    }

    // Declared before drives, which is built from its path: members are initialised in the order
    // they are declared.
    TempFolder folder;
    Drives drives{folder.path()};
    std::string bytes;
};

TEST_F(BankStatementFileTest, WhatIsWrittenReadsBackWithTheEndedMatchKeptAsARecord) {
    ASSERT_EQ(bytes.size(), 13 * kBankRecordLength);
    const BankStatement s = BankStatement::read(drives, "C:BANK1");
    ASSERT_TRUE(s.head());
    EXPECT_EQ(s.head()->purchase_account, 126);
    EXPECT_DOUBLE_EQ(s.head()->closing_balance, -99.20);
    EXPECT_FLOAT_EQ(s.head()->closing_date, 260310);
    ASSERT_EQ(s.lines().size(), 3u);
    // The index counts lines from 0, while record is the place in the file: the second line is
    // record 3, after the head and the first line.
    EXPECT_EQ(s.lines()[1].record, 3);
    EXPECT_EQ(s.lines()[1].line.description, "CHQ 501");
    EXPECT_EQ(s.lines()[1].line.bank_id, "FIT-CHQ 501");
    EXPECT_FALSE(s.lines()[1].line.balance);
    EXPECT_DOUBLE_EQ(*s.lines()[2].line.balance, -99.20);
    ASSERT_EQ(s.matches().size(), 2u);
    EXPECT_FALSE(s.matches()[0].live());
    // The ended match stays in the list and points to the unmatch at record 13, but lookups by
    // line or movement pass over it.
    EXPECT_EQ(s.matches()[0].ended_by, 13);
    EXPECT_EQ(s.match_of_line(2), nullptr) << "the unmatched line is free again";
    EXPECT_EQ(s.match_of({'S', 7, MovementLeg::kBankOrCash}), nullptr);
    const BankMatch* by_hand = s.match_of({'P', 14, MovementLeg::kBankOrCash});
    ASSERT_TRUE(by_hand);
    EXPECT_EQ(by_hand->record, 8);
    EXPECT_EQ(by_hand->head.how, BankMatchHead::kByHand);
    EXPECT_EQ(by_hand->lines, (std::vector<long>{3, 4}));
    EXPECT_EQ(s.match_of_line(4), by_hand);
    EXPECT_EQ(s.match_of({'S', 14, MovementLeg::kBankOrCash}), nullptr) << "the ledger is part of the identity";
}

TEST_F(BankStatementFileTest, NoFileAndAnEmptyFileAreNoStatementYet) {
    EXPECT_TRUE(BankStatement::read(drives, "C:BANK2").empty());
    folder.write("BANK2", "");
    EXPECT_TRUE(BankStatement::read(drives, "C:BANK2").empty());
}

TEST_F(BankStatementFileTest, DamageIsRefusedByTheRecordItIsIn) {
    const auto flipped = [&](long n, std::size_t offset) {
        std::string damaged = bytes;
        // Turns over the lowest bit of one byte; the offset counts from 0 within the record. The
        // record is not sealed again, so its checksum no longer fits.
        damaged[static_cast<std::size_t>(n - 1) * kBankRecordLength + offset] ^= 0x01;
        return damaged;
    };
    // A record made anew and sealed, so that only what it says is wrong.
    const auto resealed = [&](long n, Record r, long sealed_by) {
        // The seal takes in a record number. A line, head or unmatch is sealed with its own
        // number, a part of a match with the number of the match's head: record 6 is sealed by 5.
        seal_entry_record(r, sealed_by);
        return with_record(n, r);
    };
    expect_refused(flipped(1, 20), 1, "the head's balance");
    expect_refused(flipped(3, 30), 3, "a line's description");
    expect_refused(flipped(11, 4), 11, "a match's movement");
    expect_refused(flipped(13, 124), 13, "an unmatch's checksum");
    // Five bytes short, the last record is incomplete, and it is refused rather than left off.
    expect_refused(bytes.substr(0, bytes.size() - 5), 13, "cut inside the last record");
    // Nine whole records remain, ending after the match head at 8 and its first line at 9. The
    // refusal names 10, the first record the match lacks.
    expect_refused(bytes.substr(0, 9 * kBankRecordLength), 10, "cut inside a match");
    // Record 4 is undamaged in itself, but its seal was made for place 4 and does not hold at
    // place 3.
    expect_refused(with_record(3, record(4)), 3, "a line moved into another's place");
    expect_refused(resealed(1, [] {
                       BankFileHead h;
                       Record r = h.encode();
                       // The mark is eight characters long and starts at offset 3. The head is
                       // sealed again afterwards, so the checksum cannot be what refuses it.
                       r.replace(3, 8, "DBBANK09");
                       return r;
                   }(), 1),
                   1, "a head of no mark the suite writes");
    // The part at record 6 is soundly sealed, so the fault lies in the match as a whole and is
    // reported at its head, 5.
    expect_refused(resealed(6, MatchedLine{13}.encode(1), 5), 5, "a match naming an unmatch as its line");
    // With the unmatch gone, the first match stands; its movement made the
    // second's: one movement in two standing matches.
    const std::string standing = resealed(13, line(260308, 1.0, "X").encode(), 13);
    // Records 1 to 6 stay, a new record 7 follows, then 8 to 13. The new one gives the first match
    // the movement P 9, which record 11 already gives the second. The refusal falls on 8, the
    // later match, where the movement turns up again.
    expect_refused(standing.substr(0, 6 * kBankRecordLength) +
                       [&] {
                           Record r = movement('P', 9, -400.0).encode(2);
                           seal_entry_record(r, 5);
                           return r;
                       }() +
                       standing.substr(7 * kBankRecordLength),
                   8, "one movement in two standing matches");
    // The file ends at record 13, so an added record must be sealed as 14.
    const auto appended = [&](Record r) {
        seal_entry_record(r, 14);
        return bytes + r;
    };
    expect_refused(appended(BankUnmatch{5, "", "", 1}.encode()), 14, "an unmatch of a match ended already");
    // Record 3 is a statement line, not the head of a match, so there is nothing for the unmatch
    // to end.
    expect_refused(resealed(13, BankUnmatch{3, "", "", 1}.encode(), 13), 13, "an unmatch of what is no match");
    StatementLine odd = line(260308, 1.0, "X");
    odd.line_kind = 'Q';
    expect_refused(appended(odd.encode()), 14, "a line of a kind the suite never writes");
}

TEST_F(BankStatementFileTest, TheDumpShowsEachRecordByItsKind) {
    const DumpLayout* layout = find_dump_layout("BANK1");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->record_length, kBankRecordLength);
    const std::string line_json = layout->to_json(record(3), 3, DumpForm::kReadable);
    EXPECT_NE(line_json.find("\"kind\":\"line\""), std::string::npos) << line_json;
    EXPECT_NE(line_json.find("\"amount\":-400.00"), std::string::npos) << line_json;
    // The closing quote is left out of the text sought, so anything after CHQ 501 in the field
    // does not matter.
    EXPECT_NE(line_json.find("\"description\":\"CHQ 501"), std::string::npos) << line_json;
    // Record 11 is the first movement of the match made by hand: the head is 8 and its lines are 9
    // and 10.
    const std::string part = layout->to_json(record(11), 11, DumpForm::kReadable);
    EXPECT_NE(part.find("\"kind\":\"matched_movement\""), std::string::npos) << part;
    EXPECT_NE(part.find("\"ledger\":\"P\""), std::string::npos) << part;
    // The layout is found by the form of the name: small letters and a number of two digits are
    // accepted too.
    EXPECT_TRUE(find_dump_layout("bank12"));
}

}  // namespace
}  // namespace daybook
