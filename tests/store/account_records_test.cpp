// The account files: name, balance and extension records byte
// for byte, their free states as data set-up writes them, carried reserved
// bytes, and the total outstanding.
#include "store/account_records.h"

#include <gtest/gtest.h>

#include "store/company_record.h"
#include "tests/store/hex_fixture.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::spaces;
using testing::to_hex;
using testing::zeros;

// --- account name -----------------------------------------------------------

TEST(AccountName, EncodesEachFieldAtItsOffset) {
    // The values are set without padding. All but the post code are shorter than their places in
    // the record, so encode has to fill them with spaces on the right.
    AccountName n;
    n.account_name = "BLOGGS & SON LTD";
    n.address_line_1 = "UNIT 4";
    n.address_line_2 = "MILL LANE";
    n.address_line_3 = "NORWICH";
    // The record has room for seven characters of the post code. "NR1 1AA" is exactly seven, so
    // the whole of it fits in the head.
    n.post_code = split_post_code("NR1 1AA").head;
    n.telephone = "0603 765432 X12";   // 15 typed into the 16-character field
    const Record r = n.encode();
    const std::string expected = "BLOGGS & SON LTD" + spaces(14)   // 0, 30
                                 + "UNIT 4" + spaces(19)           // 30, 25
                                 + "MILL LANE" + spaces(16)        // 55, 25
                                 + "NORWICH" + spaces(18)          // 80, 25
                                 + "NR1 1AA"                       // 105, 7
                                 + "0603 765432 X12 ";             // 112, 16
    EXPECT_EQ(r, expected);
    // The fields fill the record with nothing over: 30 + 3 x 25 + 7 + 16 = 128.
    ASSERT_EQ(r.size(), 128u);

    const AccountName back = AccountName::decode(r);
    // decode keeps the padding. Code that compares a decoded name must allow for the trailing
    // spaces.
    EXPECT_EQ(back.account_name, "BLOGGS & SON LTD" + spaces(14));
    EXPECT_EQ(back.address_line_3, "NORWICH" + spaces(18));
    EXPECT_EQ(back.post_code, "NR1 1AA");
    EXPECT_EQ(back.telephone, "0603 765432 X12 ");
}

TEST(AccountName, FreeRecordIsUnusedAndSpaces) {
    EXPECT_EQ(AccountName::free().encode(), "UNUSED" + spaces(122));
    EXPECT_TRUE(is_free_account(AccountName::free()));
}

// The test for a free account is exact: upper case, no leading space, and the full 30 characters.
// A bare "UNUSED" of six characters is refused although it reads the same on screen.
TEST(AccountName, FreeExactlyWhenUnusedFollowedBy24Spaces) {
    struct Case {
        std::string name;
        bool free;
    } cases[] = {
        {"UNUSED" + spaces(24), true},
        {"UNUSED", false},                    // not the 30-character field
        {"UNUSED X" + spaces(22), false},
        {"unused" + spaces(24), false},
        {" UNUSED" + spaces(23), false},
        {"BLOGGS" + spaces(24), false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_free_account(c.name), c.free) << '"' << c.name << '"';

    // An account whose name was entered as "UNUSED" is indistinguishable from a free one.
    AccountName typed;
    typed.account_name = "UNUSED";
    // Encoding pads the typed name to 30 characters, and decoding returns it in that form, which
    // is the one the free test matches.
    EXPECT_TRUE(is_free_account(AccountName::decode(typed.encode())));
}

// --- account balance --------------------------------------------------------

AccountBalance sample_balance() {
    // The amounts are whole numbers or halves, which binary holds exactly, so the decoding test
    // can compare with plain equality. One is negative and one is zero, to cover the sign bit and
    // the zero form.
    AccountBalance b;
    b.first_transaction = 3;
    b.last_transaction = 57;
    b.balance_brought_forward = 100;
    b.current_month = 117.5;
    b.one_month = -40;
    b.two_months = 0;
    b.three_months_plus = 5;
    b.turnover_ytd = 1000;
    b.turnover_last_year = 250;
    b.credit_limit = 1500;
    b.terms_code = "C.O.D";
    b.category = "A";
    b.unallocated_brought_forward = 0.5;
    b.unallocated_cash = 25.5;
    b.account_balance = 150;
    b.last_transaction_date = 880215;
    b.turnover_this_month = 350;
    return b;
}

// Amounts are Microsoft Binary Format doubles: the last byte is the exponent plus 128, and the
// byte before it has the sign in its top bit, standing where a leading 1 is implied. For 100, 87
// gives 2^7 and 48 with the implied bit is C8, or 200/256, so 0.78125 x 128 = 100. For -40, 86
// gives 2^6 and A0 is the sign plus 0.625.
const std::string kSampleBalanceBytes =
    from_hex("03 00") +                    // 0 first_transaction 3
    from_hex("39 00") +                    // 2 last_transaction 57
    from_hex("00 00 00 00 00 00 48 87") +  // 4 balance_brought_forward 100
    from_hex("00 00 00 00 00 00 6B 87") +  // 12 current_month 117.50
    from_hex("00 00 00 00 00 00 A0 86") +  // 20 one_month -40
    from_hex("00 00 00 00 00 00 00 00") +  // 28 two_months 0
    from_hex("00 00 00 00 00 00 20 83") +  // 36 three_months_plus 5
    from_hex("00 00 00 00 00 00 7A 8A") +  // 44 turnover_ytd 1000
    from_hex("00 00 00 00 00 00 7A 88") +  // 52 turnover_last_year 250
    from_hex("00 00 00 00 00 80 3B 8B") +  // 60 credit_limit 1500
    "C.O.D" +                              // 68 terms_code
    "   " +                                // 73 reserved
    "A" +                                  // 76 category
    from_hex("00 00 00 00 00 00 00 80") +  // 77 unallocated_brought_forward 0.5
    from_hex("00 00 00 00 00 00 4C 85") +  // 85 unallocated_cash 25.5
    from_hex("00 00 00 00 00 00 16 88") +  // 93 account_balance 150
    from_hex("70 E5 56 94") +              // 101 last_transaction_date 880215
    from_hex("00 00 00 00 00 00 2F 89") +  // 105 turnover_this_month 350
    spaces(15);                            // 113 reserved

TEST(AccountBalance, EncodesEachFieldAtItsOffset) {
    ASSERT_EQ(kSampleBalanceBytes.size(), 128u);
    // Both sides are compared as hex text so that a failure prints readable bytes.
    EXPECT_EQ(to_hex(sample_balance().encode()), to_hex(kSampleBalanceBytes));
}

TEST(AccountBalance, DecodesTheValuesBack) {
    const AccountBalance b = AccountBalance::decode(kSampleBalanceBytes);
    EXPECT_EQ(b.first_transaction, 3);
    EXPECT_EQ(b.last_transaction, 57);
    EXPECT_EQ(b.balance_brought_forward, 100);
    EXPECT_EQ(b.current_month, 117.5);
    EXPECT_EQ(b.one_month, -40);
    EXPECT_EQ(b.two_months, 0);
    EXPECT_EQ(b.three_months_plus, 5);
    EXPECT_EQ(b.turnover_ytd, 1000);
    EXPECT_EQ(b.turnover_last_year, 250);
    EXPECT_EQ(b.credit_limit, 1500);
    EXPECT_EQ(b.terms_code, "C.O.D");
    EXPECT_EQ(b.reserved_at_73, "   ");
    EXPECT_EQ(b.category, "A");
    EXPECT_EQ(b.unallocated_brought_forward, 0.5);
    EXPECT_EQ(b.unallocated_cash, 25.5);
    EXPECT_EQ(b.account_balance, 150);
    EXPECT_EQ(b.last_transaction_date, 880215.0f);
    EXPECT_EQ(b.turnover_this_month, 350);
    EXPECT_EQ(b.reserved_at_113, spaces(15));
}

TEST(AccountBalance, ReservedBytesSurviveAReadAndRewrite) {
    Record disk = kSampleBalanceBytes;
    // Reserved bytes are given values other than spaces, so an encode that refilled them with its
    // defaults would be caught.
    disk.replace(73, 3, from_hex("01 02 03"));
    disk.replace(113, 15, from_hex("DE AD BE EF 00 20 41 42 43 44 45 46 47 48 FF"));
    AccountBalance b = AccountBalance::decode(disk);
    b.current_month += 100;
    const Record rewritten = b.encode();
    EXPECT_EQ(to_hex(rewritten.substr(73, 3)), "01 02 03");
    EXPECT_EQ(to_hex(rewritten.substr(113)), "DE AD BE EF 00 20 41 42 43 44 45 46 47 48 FF");
    // Only current_month changed.
    EXPECT_EQ(rewritten.substr(0, 12), disk.substr(0, 12));
    // current_month takes bytes 12 to 19. The first 12 bytes and those from 20 on must therefore
    // match the old record.
    EXPECT_EQ(rewritten.substr(20), disk.substr(20));
    EXPECT_EQ(AccountBalance::decode(rewritten).current_month, 217.5);
}

TEST(AccountBalance, EncodeOverKeepsTheBytesOfUnchangedAmounts) {
    // 0.1 as the original run time stores it, with more mantissa bits than an
    // IEEE double holds, and an MBF zero with mantissa bytes left in it.
    Record disk = kSampleBalanceBytes;
    // Exponent 7D gives 2^-3 and the mantissa is close to 0.8, so the value is 0.1. The format
    // holds 56 significant bits against 53 in an IEEE double, so decoding and encoding again could
    // change the low bytes.
    disk.replace(52, 8, from_hex("CD CC CC CC CC CC 4C 7D"));   // turnover_last_year 0.1
    disk.replace(28, 8, from_hex("12 34 56 78 9A BC DE 00"));   // two_months: exponent 0 = 0
    // A single too small for an IEEE float to hold all its bits.
    disk.replace(101, 4, from_hex("01 00 00 02"));               // last_transaction_date
    AccountBalance b = AccountBalance::decode(disk);
    EXPECT_EQ(b.two_months, 0);
    b.current_month = 10;
    // encode_over is given the old record as well, so a field whose value has not changed can keep
    // its stored bytes. Just the changed amount is written afresh.
    const Record rewritten = b.encode_over(disk);
    EXPECT_EQ(to_hex(rewritten.substr(52, 8)), "CD CC CC CC CC CC 4C 7D");
    EXPECT_EQ(to_hex(rewritten.substr(28, 8)), "12 34 56 78 9A BC DE 00");
    // Exponent 02 makes this about 2^-127, below the normal range of an IEEE float. Its lowest bit
    // is worth 2^-150, less than the smallest float, so a trip through float would lose it.
    EXPECT_EQ(to_hex(rewritten.substr(101, 4)), "01 00 00 02");
    // Exponent 84 gives 2^4, and 20 with the implied bit is A0, or 0.625: 0.625 x 16 = 10.
    EXPECT_EQ(to_hex(rewritten.substr(12, 8)), "00 00 00 00 00 00 20 84");   // 10
    EXPECT_EQ(rewritten.substr(0, 12), disk.substr(0, 12));
    EXPECT_EQ(rewritten.substr(20), disk.substr(20));
}

TEST(AccountBalance, FreeRecordAsDataSetUpWritesIt) {
    // Numbers are zero bytes and text is spaces. An amount of zero needs no special pattern,
    // because an exponent byte of 0 already means zero.
    const Record r = AccountBalance::free().encode();
    const std::string expected = zeros(4)      // both integers 0
                                 + zeros(64)   // eight doubles 0 (offsets 4 to 60)
                                 + spaces(9)   // the 5- and 4-character text areas at 68 and 73
                                 + zeros(24)   // doubles at 77, 85, 93
                                 + zeros(4)    // last_transaction_date 0
                                 + zeros(8)    // turnover_this_month
                                 + spaces(15); // reserved
    EXPECT_EQ(to_hex(r), to_hex(expected));
}

TEST(AccountBalance, FreeRecordAfterDeletionCarriesTheRunDate) {
    const Record r = AccountBalance::free(880215).encode();
    // 880215 is D6E57 in hexadecimal. Shifted to fill 24 bits it is D6E570; the top bit is dropped
    // for the sign, giving 56, and the bytes go low first as 70 E5 56, with exponent 94 for 2^20.
    EXPECT_EQ(to_hex(r.substr(101, 4)), "70 E5 56 94");
    EXPECT_EQ(r.substr(0, 101), AccountBalance::free().encode().substr(0, 101));
    EXPECT_EQ(r.substr(105), AccountBalance::free().encode().substr(105));
}

// aged_amount returns a reference that can be added to. Ages below zero fall into the current
// month, so -1 and 0 together give 1 + 2 = 3; ages of 3 and above share the oldest amount, so 3
// and 7 give 2000.
TEST(AccountBalance, AgedAmountByMonths) {
    AccountBalance b;
    b.aged_amount(-1) += 1;
    b.aged_amount(0) += 2;
    b.aged_amount(1) += 10;
    b.aged_amount(2) += 100;
    b.aged_amount(3) += 1000;
    b.aged_amount(7) += 1000;
    EXPECT_EQ(b.current_month, 3);
    EXPECT_EQ(b.one_month, 10);
    EXPECT_EQ(b.two_months, 100);
    EXPECT_EQ(b.three_months_plus, 2000);
}

// Each of the four amounts is rounded to pence before the sum, so the total agrees with the
// figures as shown. Four times 0.004 gives 0, where rounding the sum 0.016 would give 0.02.
// Rounding treats both signs alike, so -12.345 and 12.345 cancel.
TEST(AccountBalance, TotalOutstandingRoundsEachAgedAmountFirst) {
    struct Case {
        double current, one, two, three, total;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {100, 50, 25, 12.5, 187.5},
        {12.345, 0, 0, 0, 12.34},             // shown as 12.34
        {12.346, 0, 0, 0, 12.35},
        {12.345, 12.345, 12.345, 12.345, 49.36},   // 4 x 12.34, not 49.38 rounded once
        {0.004, 0.004, 0.004, 0.004, 0},
        {-12.345, 12.345, 0, 0, 0},
        {117.5, -117.5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        AccountBalance b;
        b.current_month = c.current;
        b.one_month = c.one;
        b.two_months = c.two;
        b.three_months_plus = c.three;
        // Sums of pence are not exact in binary, so a tiny tolerance is allowed, far below a
        // penny.
        EXPECT_NEAR(total_outstanding(b), c.total, 1e-9)
            << c.current << " " << c.one << " " << c.two << " " << c.three;
    }
}

TEST(AccountBalance, TotalOutstandingIgnoresBroughtForwardTurnoverAndUnallocatedCash) {
    AccountBalance b;
    b.balance_brought_forward = 500;
    b.turnover_ytd = 1000;
    b.turnover_last_year = 2000;
    b.unallocated_cash = -75;
    b.unallocated_brought_forward = 10;
    b.account_balance = 99;
    // None of the six amounts set above is one of the four aged amounts, so the total stays at
    // zero until two_months is set.
    EXPECT_EQ(total_outstanding(b), 0);
    b.two_months = 20;
    EXPECT_EQ(total_outstanding(b), 20);
}

// --- account extension ------------------------------------------------------

TEST(AccountExtension, EncodesEachFieldAtItsOffset) {
    AccountExtension e;
    e.telex = "975123 BLOGG G";
    e.contact = "MR F BLOGGS";
    // The tail is what follows the seventh character: "AB12 3C" goes to the name record and "D45"
    // stays here.
    e.post_code_tail = split_post_code("AB12 3CD45").tail;
    e.head_office = 12;
    const Record r = e.encode();
    const std::string expected = "975123 BLOGG G" + spaces(6)   // 0, 20
                                 + "MR F BLOGGS" + spaces(14)   // 20, 25
                                 + "D45"                        // 45, 3
                                 + from_hex("0C 00")            // 48 head_office 12
                                 + spaces(78);                  // 50
    EXPECT_EQ(to_hex(r), to_hex(expected));

    const AccountExtension back = AccountExtension::decode(r);
    EXPECT_EQ(back.telex, "975123 BLOGG G" + spaces(6));
    EXPECT_EQ(back.contact, "MR F BLOGGS" + spaces(14));
    EXPECT_EQ(back.post_code_tail, "D45");
    EXPECT_EQ(back.head_office, 12);
}

TEST(AccountExtension, FreeRecordIs48SpacesAZeroIntegerAnd78Spaces) {
    EXPECT_EQ(to_hex(AccountExtension::free().encode()), to_hex(spaces(48) + zeros(2) + spaces(78)));
}

TEST(AccountExtension, FillerSurvivesAReadAndRewrite) {
    Record disk = spaces(48) + from_hex("05 00") + std::string(78, 'Z');
    // A NUL as the last byte shows that the filler is carried by length and is not cut at a
    // terminator.
    disk[127] = '\0';
    AccountExtension e = AccountExtension::decode(disk);
    EXPECT_EQ(e.head_office, 5);
    e.contact = "MRS SMITH";
    const Record rewritten = e.encode();
    // The comparison from byte 48 covers the head office number and the filler together; only the
    // contact was changed.
    EXPECT_EQ(rewritten.substr(48), disk.substr(48));
    EXPECT_EQ(rewritten.substr(20, 25), "MRS SMITH" + spaces(16));
}

// Ten characters span two files, seven at byte 105 of the name record and three at byte 45 of the
// extension. Both records must be written for a changed post code, or the two halves will no
// longer belong together.
TEST(AccountPostCode, TenCharactersSplitBetweenNameAndExtension) {
    const PostCodeParts parts = split_post_code("AB12 3CD45");
    AccountName n;
    n.post_code = parts.head;
    AccountExtension e;
    e.post_code_tail = parts.tail;
    EXPECT_EQ(n.encode().substr(105, 7), "AB12 3C");
    EXPECT_EQ(e.encode().substr(45, 3), "D45");
    EXPECT_EQ(full_post_code(AccountName::decode(n.encode()).post_code,
                             AccountExtension::decode(e.encode()).post_code_tail),
              "AB12 3CD45");
}

}  // namespace
}  // namespace daybook
