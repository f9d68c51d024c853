// The fixed-width texts every screen, printed line and record field is
// made of: cut, padded, aligned, and a number that does not fit kept whole.
#include "core/text.h"

#include <gtest/gtest.h>

namespace daybook {
namespace {

TEST(Text, FitsTextsAndNumbersToTheirColumns) {
    EXPECT_EQ(fixed_text("ABC", 5), "ABC  ");
    EXPECT_EQ(fixed_text("ABCDEFG", 5), "ABCDE");
    EXPECT_EQ(left_aligned("AB", 3), "AB ");
    EXPECT_EQ(right_aligned(24, 4), "  24");
    EXPECT_EQ(right_aligned(-7, 3), " -7");
    EXPECT_EQ(right_aligned(123456, 4), "123456");   // kept whole
    EXPECT_EQ(left_aligned(24, 4), "24  ");
    EXPECT_EQ(left_aligned(12345, 3), "12345");
    EXPECT_EQ(right_part("PURCHASES", 4), "ASES");
    EXPECT_EQ(right_part("AB", 4), "AB");
    EXPECT_EQ(trim_right("NORTHERN   "), "NORTHERN");
    EXPECT_EQ(trim_right("  "), "");
}

TEST(Text, TypedNumbersAreDigitsWithAtMostOnePoint) {
    EXPECT_EQ(typed_number("12.5"), 12.5);
    EXPECT_EQ(typed_number(".5"), 0.5);
    EXPECT_EQ(typed_number("-3"), -3.0);
    for (const char* refused : {"1e5", "12,00", "-", "", "1.2.3", " 1"}) EXPECT_FALSE(typed_number(refused)) << refused;
    EXPECT_EQ(typed_whole_number("6", 1, 6), 6);
    EXPECT_FALSE(typed_whole_number("7", 1, 6));
    EXPECT_FALSE(typed_whole_number("1a", 1, 6));
    EXPECT_FALSE(typed_whole_number("", 1, 6));
    EXPECT_TRUE(is_category_code("AB"));
    EXPECT_FALSE(is_category_code("ABC"));
    EXPECT_FALSE(is_category_code("a"));
}

}  // namespace
}  // namespace daybook
