// The 2-byte integers of the records: little-endian two's complement, and a
// value outside 16 bits refused rather than stored as another number. A
// write that would reach past the record is refused and the record keeps
// its length; the layout tables are checked to tile their records.
#include "store/record_bytes.h"

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "store/kept_numbers.h"
#include "tests/store/hex_fixture.h"

namespace daybook {
namespace {

using testing::to_hex;

// The integer goes in the middle of four blanks, so a write that strays to either side shows up as
// a byte other than 20. The value 8224 is two blanks, which is what an integer field reads as when
// it was only ever filled with spaces.
TEST(StoredInteger, LittleEndianTwosComplement) {
    const struct {
        int value;
        const char* bytes;
    } cases[] = {{0, "00 00"},     {1, "01 00"},      {57, "39 00"},       {-1, "FF FF"},
                 {8224, "20 20"},  {32767, "FF 7F"},  {-32768, "00 80"},   {-2, "FE FF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Record r(4, ' ');
        put_le16(r, 1, c.value);
        EXPECT_EQ(to_hex(r), std::string("20 ") + c.bytes + " 20");
        EXPECT_EQ(get_le16(r, 1), c.value);
    }
}

TEST(StoredInteger, AValueOutside16BitsIsOverflow) {
    // The first two values lie just outside the range on either side. The other two would pass for
    // something else if cut to 16 bits: 65535 would read back as -1, and 65792 as 256.
    for (int value : {32768, -32769, 65535, 8224 * 8}) {
        SCOPED_TRACE(value);
        Record r(2, ' ');
        try {
            put_le16(r, 0, value);
            ADD_FAILURE() << "stored";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), kOverflow);
        }
        // The range check has to come before the first byte is stored, or a caller that catches
        // the error would be left with a half-written integer.
        EXPECT_EQ(r, "  ");   // the record is left as it was
    }
}

// --- writes inside the record ----------------------------------------------

TEST(RecordWrite, PastTheEndIsAnErrorAndTheRecordNeverGrows) {
    // Each span starts inside the 32 bytes and runs over the end: 31 + 2, 28 + 6, 29 + 4 and 25 +
    // 8 all pass 32.
    const FieldSpan integer{31, 2, FieldForm::kInteger, "i"};
    const FieldSpan text{28, 6, FieldForm::kText, "t"};
    const FieldSpan single{29, 4, FieldForm::kSingle, "s"};
    const FieldSpan number{25, 8, FieldForm::kDouble, "d"};
    struct Case {
        const char* what;
        std::function<void(Record&)> write;
    };
    // What counts is the width of the field, not the length of the text: ABC would fit at offset
    // 27, but its field of 6 ends at 33. A width of 0 does not excuse an offset past the end
    // either. In the last case slots 0 to 3 of the row fill 24-31, so slot 4 would begin at 32.
    const Case cases[] = {
        {"integer over the last byte", [](Record& r) { put_le16(r, 31, 1); }},
        {"integer wholly past the end", [](Record& r) { put_le16(r, 40, 1); }},
        {"text one byte too long", [](Record& r) { put_text(r, 27, 6, "ABC"); }},
        {"empty text past the end", [](Record& r) { put_text(r, 33, 0, ""); }},
        {"bytes one byte too long", [](Record& r) { put_bytes(r, 30, "XYZ"); }},
        {"single", [](Record& r) { put_mbf_single(r, 29, 1.5); }},
        {"double", [](Record& r) { put_mbf_double(r, 25, 1.5); }},
        {"integer field", [&](Record& r) { put_le16(r, integer, 1); }},
        {"text field", [&](Record& r) { put_text(r, text, "ABC"); }},
        {"char field", [](Record& r) { put_char(r, FieldSpan{32, 1, FieldForm::kText, "c"}, 'X'); }},
        {"single field kept", [&](Record& r) { put_mbf_single_kept(r, single, 2.5); }},
        {"double field kept", [&](Record& r) { put_mbf_double_kept(r, number, 2.5); }},
        {"slot past a row", [](Record& r) { put_le16(r, FieldSpan{24, 2, FieldForm::kInteger, "row", 4}.slot(4), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh record, so bytes spoilt by one write cannot hide or cause a
        // failure in the next.
        Record r(32, ' ');
        EXPECT_THROW(c.write(r), std::out_of_range);
        EXPECT_EQ(r, std::string(32, ' '));   // neither longer nor changed
    }
    // Writes that end exactly at the end of the record are made.
    Record r(32, ' ');
    // The text covers 20-23 and the double then takes 22-29, overwriting CD; that is why only AB
    // is looked for below. The integer at 30-31 ends on the last byte.
    put_text(r, FieldSpan{20, 4, FieldForm::kText, "t"}, "ABCD");
    put_mbf_double(r, 22, 1.5);
    put_le16(r, FieldSpan{30, 2, FieldForm::kInteger, "i"}, 7);
    EXPECT_EQ(r.size(), 32u);
    EXPECT_EQ(r.substr(20, 2), "AB");
    EXPECT_EQ(get_mbf_double(r, 22), 1.5);
    EXPECT_EQ(get_le16(r, 30), 7);
}

// Every span here lies within the 16 bytes, the row ending at 6 + 5 * 2 = 16. That matters because
// std::out_of_range is itself a std::logic_error: a span past the end could satisfy these checks
// for the wrong reason.
TEST(RecordWrite, AFieldUsedAsAnotherFormIsAnError) {
    Record r(16, ' ');
    const FieldSpan integer{0, 2, FieldForm::kInteger, "i"};
    const FieldSpan text{2, 4, FieldForm::kText, "t"};
    const FieldSpan row{6, 2, FieldForm::kInteger, "row", 5};
    EXPECT_THROW(put_text(r, integer, "AB"), std::logic_error);
    EXPECT_THROW(put_le16(r, text, 1), std::logic_error);
    EXPECT_THROW(put_mbf_double(r, text, 1), std::logic_error);
    EXPECT_THROW(put_char(r, text, 'X'), std::logic_error);   // four characters, not one
    EXPECT_THROW(put_le16(r, row, 1), std::logic_error);      // a whole row, not a slot of it
    EXPECT_EQ(r, std::string(16, ' '));
    // Slot numbers start at 0, so slot 4 is the fifth and last of the row, at 6 + 4 * 2 = 14.
    // Picking a slot is what makes a repeated field writable as one integer.
    put_le16(r, row.slot(4), 7);
    EXPECT_EQ(get_le16(r, 14), 7);
}

// --- layout tables ----------------------------------------------------------

constexpr std::array<FieldSpan, 3> kTiles = {{
    {0, 2, FieldForm::kInteger, "a"}, {2, 4, FieldForm::kSingle, "b", 2}, {10, 6, FieldForm::kBytes, "c"}}};
// Byte 2 belongs to no field, although the last field does end at 8. Comparing only the final end
// with the record length would miss it.
constexpr std::array<FieldSpan, 2> kGap = {{{0, 2, FieldForm::kInteger, "a"}, {3, 5, FieldForm::kText, "b"}}};
// Byte 3 is claimed by both fields, and again the end comes out right at 8.
constexpr std::array<FieldSpan, 2> kOverlap = {{{0, 4, FieldForm::kSingle, "a"}, {3, 5, FieldForm::kText, "b"}}};
// The first field fills the record alone; the table is refused because a field has no width.
constexpr std::array<FieldSpan, 2> kEmpty = {{{0, 8, FieldForm::kDouble, "a"}, {8, 0, FieldForm::kText, "b"}}};
// A repeated field counts with all its slots: b takes 2 + 2 * 4 = 10, where c begins, and c ends
// at 16. These checks run at compile time, so a wrong table stops the build.
static_assert(fields_tile(kTiles, 16));
static_assert(!fields_tile(kTiles, 17), "short of the record length");
static_assert(!fields_tile(kTiles, 15), "past the record length");
static_assert(!fields_tile(kGap, 8));
static_assert(!fields_tile(kOverlap, 8));
static_assert(!fields_tile(kEmpty, 8));
static_assert(field_named(kTiles, "b").slot(1).offset == 6);
static_assert(field_named(kTiles, "c").end() == 16);

TEST(LayoutTable, AFieldIsFoundByItsName) {
    EXPECT_EQ(field_named(kTiles, "b").count, 2u);
    // An unknown name raises an error instead of giving back an empty span. In a constant
    // expression the same mistake would not compile.
    EXPECT_THROW(field_named(kTiles, "d"), std::logic_error);
}

}  // namespace
}  // namespace daybook
