// STR$ and VAL of the original run time: the fixed / exponent boundaries of
// singles and doubles, and the shapes format_money and the dates rely on.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace daybook {
namespace {

// The first character is the place of the sign, a blank for numbers that are not negative, so code
// that wants bare digits has to drop it.
struct SingleCase {
    float value;
    const char* text;
};

// No nought is written before the point, and negative zero reads as plain zero, without a minus.
TEST(NumberTextSingle, ShapesOfFixedForm) {
    const SingleCase cases[] = {
        {0.0f, " 0"},          {-0.0f, " 0"},          {1.0f, " 1"},
        {-5.0f, "-5"},         {0.5f, " .5"},          {-0.5f, "-.5"},
        {100.0f, " 100"},      {1234.5f, " 1234.5"},   {12.349f, " 12.349"},
        {1.009f, " 1.009"},    {1.01f, " 1.01"},       {0.1f, " .1"},
        {840229.0f, " 840229"}, {991231.0f, " 991231"}, {123.4567f, " 123.4567"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text_single(c.value), c.text) << c.value;
}

// The seventh digit is rounded, not cut, as 2/3 ending in 7 shows. Noise beyond it disappears.
TEST(NumberTextSingle, SevenSignificantDigits) {
    EXPECT_EQ(number_text_single(1.0f / 3.0f), " .3333333");
    EXPECT_EQ(number_text_single(2.0f / 3.0f), " .6666667");
    EXPECT_EQ(number_text_single(1234.5678f), " 1234.568");
    // The single nearest 2.9999999 shows as 3: the noise format_money avoids.
    EXPECT_EQ(number_text_single(2.9999999f), " 3");
}

// Seven digits is the most the fixed form takes, so 10000000, with eight, is the first whole
// number to get an exponent. The rounding to seven digits comes before the choice of form, and
// trailing noughts are then dropped: 1E+07, not 1.000000E+07.
TEST(NumberTextSingle, LargeBoundaryAtTenMillion) {
    EXPECT_EQ(number_text_single(9999999.0f), " 9999999");
    EXPECT_EQ(number_text_single(-9999999.0f), "-9999999");
    EXPECT_EQ(number_text_single(10000000.0f), " 1E+07");
    EXPECT_EQ(number_text_single(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(number_text_single(123456700.0f), " 1.234567E+08");
    EXPECT_EQ(number_text_single(-123456700.0f), "-1.234567E+08");
    EXPECT_EQ(number_text_single(1e20f), " 1E+20");
    // 9999999.6 is no single; 9999999.5 rounds to 7 digits as 1E+07.
    EXPECT_EQ(number_text_single(9999999.5f), " 1E+07");
}

// What counts is the number of places needed after the point, not the size of the number:
// 0.0000001 fits in seven and stays fixed, while the far larger 0.03333333 needs one nought and
// seven digits, eight in all, and gets an exponent. That is why a small amount of money can come
// out in exponent form.
TEST(NumberTextSingle, SmallBoundaryAtSevenDigitsAfterThePoint) {
    EXPECT_EQ(number_text_single(0.01f), " .01");
    EXPECT_EQ(number_text_single(0.009f), " .009");
    EXPECT_EQ(number_text_single(0.001f), " .001");
    EXPECT_EQ(number_text_single(1e-7f), " .0000001");        // 6 zeros + 1 digit
    EXPECT_EQ(number_text_single(1e-8f), " 1E-08");           // 7 zeros + 1 digit
    EXPECT_EQ(number_text_single(1.5e-7f), " 1.5E-07");       // 6 zeros + 2 digits
    EXPECT_EQ(number_text_single(0.0012345f), " .0012345");   // 2 zeros + 5 digits
    EXPECT_EQ(number_text_single(0.00123456f), " 1.23456E-03");
    EXPECT_EQ(number_text_single(0.03333333f), " 3.333333E-02");
    EXPECT_EQ(number_text_single(-0.03333333f), "-3.333333E-02");
    EXPECT_EQ(number_text_single(1.0f / 30.0f), " 3.333334E-02");  // the single is just above
    EXPECT_EQ(number_text_single(0.00912345f), " 9.12345E-03");
    EXPECT_EQ(number_text_single(0.0091234f), " .0091234");
}

struct DoubleCase {
    double value;
    const char* text;
};

// 0.1 + 0.2 is 0.30000000000000004 as a double; the stray 4 is the 17th digit, so rounding to 16
// leaves .3.
TEST(NumberTextDouble, ShapesAndSixteenDigits) {
    const DoubleCase cases[] = {
        {0.0, " 0"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {100.004, " 100.004"},
        {1234.571, " 1234.571"},
        {99999999.994, " 99999999.994"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3.0, " .3333333333333333"},
        {2.0 / 3.0, " .6666666666666666"},  // the double is just below 2/3
        {12345678.9, " 12345678.9"},
        {-42.0, "-42"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text_double(c.value), c.text) << c.value;
}

// Doubles write D where singles write E, and a reader has to know both letters. The largest fixed
// case ends in 8 because doubles of this size are even whole numbers: 9999999999999999 would
// already be 1e16. The exponent has at least two digits and grows to three when it must.
TEST(NumberTextDouble, LargeBoundaryAtTenToTheSixteen) {
    EXPECT_EQ(number_text_double(1e15), " 1000000000000000");
    EXPECT_EQ(number_text_double(9999999999999998.0), " 9999999999999998");
    EXPECT_EQ(number_text_double(1e16), " 1D+16");
    EXPECT_EQ(number_text_double(-1e16), "-1D+16");
    EXPECT_EQ(number_text_double(1.25e17), " 1.25D+17");
    EXPECT_EQ(number_text_double(1e300), " 1D+300");
}

// The rule is the one for singles with 16 places in place of seven. 0.0123456789012345 needs one
// nought and 15 digits, just 16, and stays fixed; one more nought makes 17 and brings the
// exponent. A thirtieth has 16 digits of its own, so its single nought is already too many.
TEST(NumberTextDouble, SmallBoundaryAtSixteenDigitsAfterThePoint) {
    EXPECT_EQ(number_text_double(0.01), " .01");
    EXPECT_EQ(number_text_double(1e-16), " .0000000000000001");
    EXPECT_EQ(number_text_double(1e-17), " 1D-17");
    EXPECT_EQ(number_text_double(1.0 / 30.0), " 3.333333333333333D-02");
    EXPECT_EQ(number_text_double(0.0625), " .0625");
    EXPECT_EQ(number_text_double(0.0123456789012345), " .0123456789012345");
    EXPECT_EQ(number_text_double(0.00123456789012345), " 1.23456789012345D-03");
    // An IEEE double carries a little under 16 digits: the double nearest
    // 0.009 shows its noise at 16 digits (format_money only converts
    // amounts above 100 through doubles, where it cannot reach the pence).
    EXPECT_EQ(number_text_double(0.009), " 8.999999999999999D-03");
}

// These keep the sign place as well: not-a-number has a blank there.
TEST(NumberText, OutsideTheOriginalRange) {
    EXPECT_EQ(number_text_double(std::numeric_limits<double>::infinity()), " INF");
    EXPECT_EQ(number_text_double(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(number_text_double(std::numeric_limits<double>::quiet_NaN()), " NAN");
}

// Whole numbers in the fixed range are their digits, as the rule gives them.
TEST(NumberText, WholeNumbersAreTheirDigits) {
    // The odd step varies the last digits. Whole numbers below ten million are exact in a single,
    // and the products stay near 10^15 at most, exact in a double and short of its exponent form,
    // so a difference can only come from the conversion to text.
    for (long n = 0; n < 10000000; n += 997) {
        const std::string digits = std::to_string(n);
        EXPECT_EQ(number_text_single(static_cast<float>(n)), " " + digits) << n;
        // At n = 0 this passes negative zero, which must not show a minus.
        EXPECT_EQ(number_text_single(-static_cast<float>(n)), n == 0 ? " 0" : "-" + digits) << n;
        EXPECT_EQ(number_text_double(static_cast<double>(n) * 100000007.0), " " + std::to_string(n * 100000007LL)) << n;
    }
    EXPECT_EQ(number_text_single(870315.0f), " 870315");
    EXPECT_EQ(number_text_single(9999999.0f), " 9999999");
    EXPECT_EQ(number_text_double(9999999999999998.0), " 9999999999999998");
    EXPECT_EQ(number_text_double(1e16), " 1D+16");
}

// Blanks are skipped even between digits, so " -3 4" is -34, and reading stops at the first
// character that cannot go on the number: "12,00" gives 12, and "2E", with no digits after the
// letter, gives 2. Text with no number gives 0 and no sign of failure, so a "SIZE ERROR" read back
// looks like a nought.
TEST(NumberValue, ReadsLikeVal) {
    EXPECT_DOUBLE_EQ(number_value("12"), 12);
    EXPECT_DOUBLE_EQ(number_value("      5.00"), 5);
    EXPECT_DOUBLE_EQ(number_value("-3"), -3);
    EXPECT_DOUBLE_EQ(number_value(".50"), 0.5);
    EXPECT_DOUBLE_EQ(number_value("-.50"), -0.5);
    EXPECT_DOUBLE_EQ(number_value("99999999.9"), 99999999.9);
    EXPECT_DOUBLE_EQ(number_value(" -3 4"), -34);
    EXPECT_DOUBLE_EQ(number_value("12,00"), 12);
    EXPECT_DOUBLE_EQ(number_value("1e5"), 100000);
    EXPECT_DOUBLE_EQ(number_value("1D+16"), 1e16);
    EXPECT_DOUBLE_EQ(number_value("2E"), 2);
    EXPECT_DOUBLE_EQ(number_value("SIZE ERROR"), 0);
    EXPECT_DOUBLE_EQ(number_value(""), 0);
    EXPECT_DOUBLE_EQ(number_value("-"), 0);
    EXPECT_DOUBLE_EQ(number_value("."), 0);
    EXPECT_DOUBLE_EQ(number_value("840229"), 840229);
}

// 1e-17 and 1e16 are written with a D, so the reader has to take that letter as an exponent. The
// values have 16 digits or fewer, so the text loses nothing of them.
TEST(NumberValue, ReadsBackWhatNumberTextWrites) {
    for (double v : {0.5, -1234.571, 1e-17, 1e16, 99999999.994}) {
        EXPECT_DOUBLE_EQ(number_value(number_text_double(v)), v) << v;
    }
}

}  // namespace
}  // namespace daybook
