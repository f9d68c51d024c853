// The nominal account, control and posting records byte for byte, and the
// bytes they carry through a read and rewrite.
#include "store/nominal_records.h"

#include <gtest/gtest.h>

#include "tests/store/hex_fixture.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::spaces;
using testing::to_hex;

// --- nominal account --------------------------------------------------------

TEST(NominalAccount, EncodesEachFieldAtItsOffset) {
    // A number takes 8 bytes, low mantissa byte first. The last byte is the exponent plus 128, and
    // the byte before it has the sign in its top bit, standing where the mantissa's leading 1 is
    // implied. So F0 84 is minus 0.9375 times 2^4, or -15, and 80 7A 88 is 0.978515625 times 2^8,
    // or 250.5.
    NominalAccount a = NominalAccount::created("SALES - GOODS");
    a.balance_brought_forward = 250.5;
    a.current_balance = -15;
    a.first_transaction = 2;
    a.last_transaction = 7;
    const std::string expected = "SALES - GOODS" + spaces(17) +            // 1-30 name
                                 from_hex("00 00 00 00 00 80 7A 88") +  // 31-38 250.5
                                 from_hex("00 00 00 00 00 00 F0 84") +  // 39-46 -15
                                 from_hex("02 00 07 00") +              // 47-50 first, last
                                 from_hex("00 00 00 00") + spaces(10);  // 51-54 single 0, 55-64 blank
    EXPECT_EQ(to_hex(a.encode()), to_hex(expected));

    // Decoding starts from the bytes written out by hand, not from what encode gave, so the same
    // mistake made in both directions cannot cancel out. The name comes back with its 17 blanks:
    // code that compares names has to allow for the padding.
    const NominalAccount back = NominalAccount::decode(expected);
    EXPECT_EQ(back.name, "SALES - GOODS" + spaces(17));
    EXPECT_EQ(back.balance_brought_forward, 250.5);
    EXPECT_EQ(back.current_balance, -15);
    EXPECT_EQ(back.first_transaction, 2);
    EXPECT_EQ(back.last_transaction, 7);
    EXPECT_EQ(back.spare_single_value(), 0.0f);
}

TEST(NominalAccount, PostingBlanksAllFourteenSpareBytes) {
    NominalAccount a = NominalAccount::created("BANK");
    // Offset 50 is byte 51, so the four bytes of the single go blank together with 55-64. Without
    // this call a new account encodes them as zeros.
    a.blank_spare();
    EXPECT_EQ(to_hex(a.encode().substr(50)), to_hex(spaces(14)));
}

TEST(NominalAccount, ARewriteKeepsTheStoredSingleAndBroughtForwardBytes) {
    // As the reports rewrite an account: the single at 51-54 (1.5 here) goes
    // back as read and 55-64 become blank. The brought-forward balance has a
    // low mantissa bit no IEEE double holds; it is not changed, so its bytes
    // must not change either.
    const std::string disk = "DEBTORS CONTROL" + spaces(15) + from_hex("01 00 00 00 00 00 48 87") +
                             from_hex("00 00 00 00 00 00 48 87") + from_hex("05 00 09 00") +
                             from_hex("00 00 40 81") + "0123456789";
    // 30 + 8 + 8 + 4 + 4 + 10 bytes make 64. A blank miscounted in the literal would shift each
    // field behind it, so the test stops here if the sum is wrong.
    ASSERT_EQ(disk.size(), kNominalAccountRecordLength);
    NominalAccount a = NominalAccount::decode(disk);
    EXPECT_EQ(a.spare_single_value(), 1.5f);
    // The stored brought-forward balance is 100 plus 2^-49: exponent 87 means 2^7, and the last of
    // 56 mantissa bits is worth 2^-49, while doubles near 100 lie 2^-46 apart. Encoding it afresh
    // from the double would turn its first byte from 01 to 00.
    a.current_balance = 120;
    Record rewritten = disk;
    a.encode(rewritten);
    // The first 38 bytes are the name and the brought-forward balance, then comes 120 as 70 87,
    // and the 8 bytes from offset 46 are the links 5 and 9 with the single. The digits at the end
    // give way to blanks.
    const std::string expected = disk.substr(0, 38) + from_hex("00 00 00 00 00 00 70 87") +
                                 disk.substr(46, 8) + spaces(10);
    EXPECT_EQ(to_hex(rewritten), to_hex(expected));
}

TEST(NominalAccount, UnusedNames) {
    // unused() accepts a name that merely begins with UNUSED, whereas unused_exactly() allows
    // nothing but padding after it. A blank in front defeats the match, since the name is not
    // trimmed on the left.
    EXPECT_TRUE(NominalAccount::created("UNUSED").unused());
    EXPECT_TRUE(NominalAccount::created("UNUSED").unused_exactly());
    EXPECT_TRUE(NominalAccount::created("UNUSED STOCK").unused());
    EXPECT_FALSE(NominalAccount::created("UNUSED STOCK").unused_exactly());
    EXPECT_FALSE(NominalAccount::created("SALES").unused());
    EXPECT_FALSE(NominalAccount::created(" UNUSED").unused());
}

// --- nominal transaction control ----------------------------------------------

TEST(NominalControl, CreatedAsDataSetUpWritesIt) {
    struct Case {
        int accounts;
        std::string expected;
    };
    for (const Case& c : {Case{29, from_hex("1D 00 C8 00 01 00 1D 00") + spaces(24)},
                          Case{134, from_hex("86 00 C8 00 01 00 86 00") + spaces(24)},
                          Case{247, from_hex("F7 00 C8 00 01 00 F7 00") + spaces(24)}}) {
        SCOPED_TRACE(c.accounts);
        // The account count goes in twice, as the first and the fourth integer, low byte first:
        // 134 is 86 00 in both places. Four integers and 24 blanks make the 32 bytes.
        const Record r = NominalControl::created(c.accounts).encode();
        EXPECT_EQ(to_hex(r), to_hex(c.expected));
        const NominalControl back = NominalControl::decode(r);
        EXPECT_EQ(back.account_count, c.accounts);
        EXPECT_EQ(back.carried_integer, 200);
        EXPECT_EQ(back.last_record_used, 1);
        EXPECT_EQ(back.account_count_copy, c.accounts);
    }
}

TEST(NominalControl, CarriedFieldsSurviveARewrite) {
    const Record disk = from_hex("1D 00 34 12 39 00 FF 7F") + "ANYTHING AT ALL IN HERE!";
    ASSERT_EQ(disk.size(), kNominalTransactionRecordLength);
    NominalControl c = NominalControl::decode(disk);
    // Stepping 57 to 58 may alter one byte, 39 to 3A. The count copy holds 32767 beside a count of
    // 29, so a rewrite that derived either from the other would show here, as would one that reset
    // the carried integer to 200 or blanked the tail.
    c.last_record_used = 58;
    EXPECT_EQ(to_hex(c.encode()), to_hex(from_hex("1D 00 34 12 3A 00 FF 7F") + "ANYTHING AT ALL IN HERE!"));
}

// --- postings ---------------------------------------------------------------

TEST(NominalPosting, EncodesEachFieldAtItsOffset) {
    NominalPosting p;
    p.date = 870315;
    p.reference = "S.D.B.";
    p.amount = -100;
    p.balance_after = 150;
    p.previous = 2;
    // Two different bytes show the order of storage: 0x0102 must come out as 02 01. A small number
    // such as 2 would prove less, its high byte being zero.
    p.next = 0x0102;
    const std::string expected = from_hex("B0 7A 54 94") +              // 1-4 date 870315
                                 "S.D.B." +                             // 5-10
                                 from_hex("00 00 00 00 00 00 C8 87") +  // 11-18 -100
                                 from_hex("00 00 00 00 00 00 16 88") +  // 19-26 150
                                 spaces(2) +                            // 27-28
                                 from_hex("02 00 02 01");               // 29-32 previous, next
    EXPECT_EQ(to_hex(p.encode()), to_hex(expected));

    const NominalPosting back = NominalPosting::decode(expected);
    // The date is a number in a single, not text. 870315 is below 2^24, so a single holds it
    // exactly and the comparison needs no tolerance.
    EXPECT_EQ(back.date, 870315.0f);
    EXPECT_EQ(back.reference, "S.D.B.");
    EXPECT_EQ(back.amount, -100);
    EXPECT_EQ(back.balance_after, 150);
    EXPECT_EQ(back.previous, 2);
    EXPECT_EQ(back.next, 0x0102);
}

TEST(NominalPosting, ShortReferenceIsBlankPadded) {
    NominalPosting p;
    p.reference = "CASH";
    EXPECT_EQ(p.encode().substr(4, 6), "CASH  ");
}

TEST(NominalPosting, RelinkingTouchesOnlyTheNextPointer) {
    // Every other byte, a 56-bit amount included, stays as it was read.
    Record disk = from_hex("B0 7A 54 94") + "P.D.B." + from_hex("07 00 00 00 00 00 48 87") +
                  from_hex("00 00 00 00 00 00 16 88") + "XY" + from_hex("00 00 00 00");
    // The amount ends in a bit that a double would drop, and XY sits where encode writes blanks. A
    // relink done by decoding and encoding the whole posting could lose either, so set_next works
    // on the stored record itself.
    const Record before = disk;
    NominalPosting::set_next(disk, 9);
    EXPECT_EQ(to_hex(disk), to_hex(before.substr(0, 30) + from_hex("09 00")));
}

}  // namespace
}  // namespace daybook
