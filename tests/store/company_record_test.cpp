// The NAME file: both records byte for byte, the reserved bytes
// carried through a rewrite, and the post code split 7 + 3.
#include "store/company_record.h"

#include <gtest/gtest.h>

#include "tests/store/hex_fixture.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::spaces;
using testing::to_hex;

// The name stops two short of its 30 bytes, so its padding shows, while the post code (7) and VAT
// number (11) fill their fields exactly. The reserved bytes are left at their default, which the
// encoding test expects to come out as spaces.
CompanyDetails acme() {
    CompanyDetails d;
    d.company_name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ12";   // 28 characters, as entered at most
    d.address_line_1 = "1 HIGH STREET";
    d.address_line_2 = "LITTLE SNORING";
    d.address_line_3 = "NORFOLK";
    d.post_code = "NR21 0A";
    d.telephone = "0328 123456";
    d.vat_number = "123 4567 89";
    return d;
}

// The widths 30 + 20 + 20 + 20 + 7 + 15 + 11 + 5 add up to the 128 bytes of the record, so a field
// of the wrong width moves everything after it.
TEST(CompanyDetails, EncodesEachFieldAtItsOffset) {
    const Record r = acme().encode();
    ASSERT_EQ(r.size(), 128u);
    const std::string expected = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ12") + "  "   // 0, 30: 28 + 2 spaces
                                 + "1 HIGH STREET" + spaces(7)                        // 30, 20
                                 + "LITTLE SNORING" + spaces(6)                       // 50, 20
                                 + "NORFOLK" + spaces(13)                             // 70, 20
                                 + "NR21 0A"                                          // 90, 7
                                 + "0328 123456" + spaces(4)                          // 97, 15
                                 + "123 4567 89"                                      // 112, 11
                                 + spaces(5);                                         // 123, 5 reserved
    EXPECT_EQ(r, expected);
    EXPECT_EQ(r.substr(28, 2), "  ");
    EXPECT_EQ(r.substr(90, 7), "NR21 0A");
    EXPECT_EQ(r.substr(112, 11), "123 4567 89");
}

// Decoding keeps the padding: a text shorter than its field comes back with its trailing spaces,
// so a caller comparing it with what was entered must allow for them.
TEST(CompanyDetails, DecodesTheValuesBack) {
    const CompanyDetails d = CompanyDetails::decode(acme().encode());
    EXPECT_EQ(d.company_name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ12  ");
    EXPECT_EQ(d.address_line_1, "1 HIGH STREET       ");
    EXPECT_EQ(d.address_line_2, "LITTLE SNORING      ");
    EXPECT_EQ(d.address_line_3, "NORFOLK             ");
    EXPECT_EQ(d.post_code, "NR21 0A");
    EXPECT_EQ(d.telephone, "0328 123456    ");
    EXPECT_EQ(d.vat_number, "123 4567 89");
    EXPECT_EQ(d.reserved, spaces(5));
}

TEST(CompanyDetails, LongTextsAreCutToTheirWidths) {
    CompanyDetails d;
    d.telephone = "012345678901234567";   // 18: the field keeps 15
    const Record r = d.encode();
    EXPECT_EQ(r.substr(97, 15), "012345678901234");
    // The VAT number starts at 97 + 15 = 112, directly after the telephone. It was left empty, so
    // digits 16 to 18 of an uncut number would show here.
    EXPECT_EQ(r.substr(112, 11), spaces(11));
}

TEST(CompanyDetails, ReservedBytesSurviveAReadAndRewrite) {
    Record disk = acme().encode();
    // Five bytes replace five, so the record stays 128 long. They include a zero and a byte above
    // 7F, which would be lost if the field were handled as a C string or blanked on encoding.
    disk.replace(123, 5, from_hex("00 01 FE 41 20"));
    CompanyDetails d = CompanyDetails::decode(disk);
    d.telephone = "01 999";
    const Record rewritten = d.encode();
    EXPECT_EQ(to_hex(rewritten.substr(123, 5)), "00 01 FE 41 20");
    // The name, address and post code were decoded with their padding, so encoding them again must
    // give the same 97 bytes.
    EXPECT_EQ(rewritten.substr(0, 97), disk.substr(0, 97));
    EXPECT_EQ(rewritten.substr(97, 15), "01 999" + spaces(9));
}

TEST(CompanyExtra, CreatedAsDataSetUpWritesIt) {
    const Record r = CompanyExtra::created("A12").encode();
    ASSERT_EQ(r.size(), 128u);
    EXPECT_EQ(r.substr(0, 3), "A12");
    // Low byte first, so 1 is stored as 01 00.
    EXPECT_EQ(to_hex(r.substr(3, 2)), "01 00");   // the integer 1
    EXPECT_EQ(r.substr(5, 32), "DAYBOOK1DAYBOOK1DAYBOOK1DAYBOOK1");
    EXPECT_EQ(r.substr(37), spaces(91));
}

TEST(CompanyExtra, DecodesAndCarriesItsUnreadBytes) {
    // 5 + 32 + 90 + 1 = 128 bytes. The last is zero instead of a space, so a codec that refilled
    // the unused end with blanks would fail the final comparison.
    Record disk = from_hex("44 34 35 01 00") + "ENCIPHERENCIPHERENCIPHERENCIPHER" + spaces(90) + from_hex("00");
    ASSERT_EQ(disk.size(), 128u);
    CompanyExtra e = CompanyExtra::decode(disk);
    EXPECT_EQ(e.post_code_tail, "D45");
    EXPECT_EQ(e.record_integer, 1);
    EXPECT_EQ(e.set_up_texts, "ENCIPHERENCIPHERENCIPHERENCIPHER");
    e.post_code_tail = "X9 ";
    const Record rewritten = e.encode();
    EXPECT_EQ(rewritten.substr(0, 3), "X9 ");
    EXPECT_EQ(rewritten.substr(3), disk.substr(3));
}

// The cut is by position, not at the blank: "SW1A 1AA" gives "SW1A 1A" and "A  ". Both parts are
// padded to full width, and characters past the tenth are dropped.
TEST(PostCode, SplitsSevenAndThree) {
    struct Case {
        std::string post_code, head, tail;
    } cases[] = {
        {"AB12 3CD45", "AB12 3C", "D45"},   // 10 characters: 7 in record 1, 3 in record 2
        {"SW1A 1AA", "SW1A 1A", "A  "},
        {"NR21 0A", "NR21 0A", "   "},     // 7 or fewer leave the tail blank
        {"N1 9GU", "N1 9GU ", "   "},
        {"", "       ", "   "},
        {"AB12 3CD45XYZ", "AB12 3C", "D45"},
    };
    for (const Case& c : cases) {
        PostCodeParts parts = split_post_code(c.post_code);
        EXPECT_EQ(parts.head, c.head) << c.post_code;
        EXPECT_EQ(parts.tail, c.tail) << c.post_code;
    }
}

// Each part goes through its own record's encode and decode, so the join is tested on text as it
// would be read from disk.
TEST(PostCode, FullPostCodeJoinsTheTwoRecords) {
    CompanyDetails d;
    d.post_code = split_post_code("AB12 3CD45").head;
    CompanyExtra e = CompanyExtra::created(split_post_code("AB12 3CD45").tail);
    const CompanyDetails read_d = CompanyDetails::decode(d.encode());
    const CompanyExtra read_e = CompanyExtra::decode(e.encode());
    EXPECT_EQ(full_post_code(read_d, read_e), "AB12 3CD45");
    // Given bare texts, the join pads too: the head of 6 becomes 7 and the empty tail 3, making
    // 10.
    EXPECT_EQ(full_post_code("N1 9GU", ""), "N1 9GU    ");
}

}  // namespace
}  // namespace daybook
