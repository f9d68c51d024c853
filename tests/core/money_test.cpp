// format_money, format_money_signed, round_money, check_digits and
// check_amount, with the cases as tables.
#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace daybook {
namespace {

// The text is the whole field with its leading blanks, so a case checks the alignment as well as
// the digits.
struct MoneyCase {
    double amount;
    const char* text;
};

TEST(FormatMoney, RoundsToPenceInTenCharactersWithoutSignAndSizeErrorFromAHundredMillion) {
    const MoneyCase cases[] = {
        {0, "      0.00"},
        {-5, "      5.00"},
        {99999999.99, "99999999.9"},
        {100000000, "SIZE ERROR"},
        {-100000000, "SIZE ERROR"},
        {0.0049, "      0.00"},
        {1.005, "      1.00"},
        {1.006, "      1.01"},
        {12.345, "     12.34"},
        {12.346, "     12.35"},
        {0.004, "      0.00"},
        {100, "    100.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_money(c.amount), c.text) << c.amount;
}

// The cases sit on either side of the steps. An amount that is 100 or less after the 0.004 goes
// through a single, a larger one through a double, and a small one whose decimal text would need
// an exponent shows as 0.00. 0.0051 becomes 0.0091 and is cut to 0.00; 0.006 becomes 0.010 and is
// the first here to show a penny.
TEST(FormatMoney, ShapesOfTheText) {
    const MoneyCase cases[] = {
        {0.5, "      0.50"},           // ".504": a "0" in front of the point
        {-0.5, "      0.50"},
        {3, "      3.00"},
        {2.9999999, "      3.00"},     // single precision removes the noise
        {0.01, "      0.01"},
        {0.0051, "      0.00"},
        {0.00512345, "      0.00"},    // text "9.12345E-03": shown as 0.00
        {99.99, "     99.99"},
        {100.01, "    100.01"},
        {1234.567, "   1234.57"},
        {1234.5, "   1234.50"},
        {-1234.5, "   1234.50"},
        {12345678.9, "12345678.9"},    // the first 10 characters
        {9999999.99, "9999999.99"},
        {99999999.99, "99999999.9"},
        {99999999.999, "100000000."},  // below the limit before the 0.004, not after
        {99.995, "     99.99"},    // 100 or less: from the single
        {99.996, "    100.00"},
        {100.005, "    100.00"},   // above 100: from the double
        {100.006, "    100.01"},
        {0.005, "      0.00"},     // 0.009 after the 0.004: cut to 0.00
        {0.006, "      0.01"},
        {-0.006, "      0.01"},
        {-99.996, "    100.00"},
        {9999999.996, "10000000.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_money(c.amount), c.text) << c.amount;
}

// Columns are laid out on this width. 1e8 and 1e9 hold to it as well, because "SIZE ERROR" is
// itself ten characters long.
TEST(FormatMoney, ResultIsAlwaysTenCharacters) {
    for (double v : {0.0, 0.001, 0.5, 1.0, 99.995, 100.0, 5000.125, 1e6, 1e7, 5e7, 1e8, 1e9}) {
        EXPECT_EQ(format_money(v).size(), 10u) << v;
        EXPECT_EQ(format_money(-v).size(), 10u) << v;
    }
}

TEST(FormatMoney, UnbiasedVariantOfVatMemoAndAccountAmend) {
    const MoneyCase cases[] = {
        {1234.567, "   1234.56"},
        {1234.569, "   1234.56"},
        {12.345, "     12.34"},
        {12.349, "     12.35"},   // 100 or less: + 0.001
        {0.5, "      0.50"},
        {0.008, "      0.00"},
        {0, "      0.00"},
        {100, "    100.00"},
        {-250.999, "    250.99"},
        {99.999, "    100.00"},   // 100 or less: + 0.001 reaches 100
        {100.009, "    100.00"},
        {100000000, "SIZE ERROR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_money(c.amount, MoneyStyle::kUnbiased), c.text) << c.amount;
    }
}

// The limit applies to the magnitude and is itself already too large: exactly 10000000 of either
// sign is a size error for the reports, yet still prints under the default limit.
TEST(FormatMoney, LimitVariantOfTheReports) {
    EXPECT_EQ(kMoneyLimit, 100000000.0);
    EXPECT_EQ(kReportMoneyLimit, 10000000.0);
    EXPECT_EQ(format_money(9999999.99, MoneyStyle::kStandard, kReportMoneyLimit), "9999999.99");
    EXPECT_EQ(format_money(10000000, MoneyStyle::kStandard, kReportMoneyLimit), "SIZE ERROR");
    EXPECT_EQ(format_money(-10000000, MoneyStyle::kStandard, kReportMoneyLimit), "SIZE ERROR");
    EXPECT_EQ(format_money(10000000), "10000000.0");
    // The limit is tested before the 0.004 is added.
    EXPECT_EQ(format_money(9999999.996, MoneyStyle::kStandard, kReportMoneyLimit), "10000000.0");
}

// The test is made on the text, not the amount. A size error has the same width as an amount, so
// the length cannot tell them apart.
TEST(FormatMoney, SizeError) {
    EXPECT_TRUE(is_size_error(format_money(1e8)));
    EXPECT_TRUE(is_size_error(format_money(-1e12)));
    EXPECT_FALSE(is_size_error(format_money(99999999.99)));
    EXPECT_FALSE(is_size_error("      0.00"));
}

// The suffix takes three characters for nought too, as blanks, so the field stays 13 wide and
// columns line up. A size error still carries the side of its amount.
TEST(FormatMoneySigned, DefaultSuffixes) {
    EXPECT_EQ(format_money_signed(-5), "      5.00 Cr");
    EXPECT_EQ(format_money_signed(0), "      0.00   ");
    EXPECT_EQ(format_money_signed(12.345), "     12.34 Dr");
    EXPECT_EQ(format_money_signed(-0.001), "      0.00 Cr");  // the sign of the amount itself
    EXPECT_EQ(format_money_signed(-5).size(), 13u);
    EXPECT_EQ(format_money_signed(-1e8), "SIZE ERROR Cr");
}

// The two ledgers mark opposite signs: the sales suffix puts "-" after a negative amount, the
// purchase suffix after a positive one. Both are one character wide, with a blank for the unmarked
// side. Swapping them would turn the meaning of a report's column round.
TEST(FormatMoneySigned, LedgerReportTables) {
    EXPECT_EQ(format_money_signed(-5, kSalesSignSuffix), "      5.00-");
    EXPECT_EQ(format_money_signed(5, kSalesSignSuffix), "      5.00 ");
    EXPECT_EQ(format_money_signed(0, kSalesSignSuffix), "      0.00 ");
    EXPECT_EQ(format_money_signed(5, kPurchaseSignSuffix), "      5.00-");
    EXPECT_EQ(format_money_signed(-5, kPurchaseSignSuffix), "      5.00 ");
    EXPECT_EQ(format_money_signed(1234.567, kDefaultSignSuffix, MoneyStyle::kUnbiased),
              "   1234.56 Dr");
    EXPECT_EQ(format_money_signed(-2e7, kDefaultSignSuffix, MoneyStyle::kStandard, kReportMoneyLimit),
              "SIZE ERROR Cr");
}

// The text in its parts is format_money_signed's, and its pence pence_of's,
// for every kind of amount: nought, small, large, cut, SIZE ERROR, not a
// number, either style and limit.
TEST(ShownMoney, IsTheSignedTextAndThePenceOfTheAmount) {
    // 1e7 and 1e8 fall exactly on the two limits, and 9999999.996 is below the lower one but
    // rounds up to it.
    const double amounts[] = {0, 0.001, -0.004, 0.005, 12.345, -12.345, 99.996, 100.004, 1234.567, -9999999.99,
                              9999999.996, 1e7, 12345678.9, -99999999.99, 1e8, 1e12, std::nan("")};
    for (double amount : amounts) {
        for (MoneyStyle style : {MoneyStyle::kStandard, MoneyStyle::kUnbiased}) {
            for (double limit : {kMoneyLimit, kReportMoneyLimit}) {
                for (const SignSuffix* suffix : {&kDefaultSignSuffix, &kSalesSignSuffix}) {
                    const ShownMoney shown = shown_money(amount, *suffix, style, limit);
                    EXPECT_EQ(std::string(shown.field_text()) + std::string(shown.suffix),
                              format_money_signed(amount, *suffix, style, limit))
                        << amount;
                    // The pence follow the standard rounding whatever the style and limit of the
                    // text: 1234.567 in the unbiased style reads 1234.56 but carries 123457 pence.
                    // They are whole numbers, so the not-a-number case can be compared too, as 0
                    // with 0.
                    EXPECT_EQ(shown.pence, pence_of(amount)) << amount;
                }
            }
        }
    }
}

struct RoundCase {
    double amount;
    double rounded;
};

// Unlike the text, the value keeps its sign: the rounding works on the magnitude, so -12.345 gives
// -12.34, the mirror of 12.345.
TEST(RoundMoney, TheAmountAsShown) {
    const RoundCase cases[] = {
        {12.345, 12.34}, {12.346, 12.35}, {-12.345, -12.34}, {1.005, 1.00},
        {1.006, 1.01},   {0.0049, 0},     {0, 0},            {-5, -5},
        {1234.5678, 1234.57},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(round_money(c.amount), c.rounded) << c.amount;
    EXPECT_DOUBLE_EQ(round_money(1234.567, MoneyStyle::kUnbiased), 1234.56);
}

// Where the text is cut to 10 characters or says "SIZE ERROR", the stored
// value keeps its pence: the text is only how the amount is shown.
TEST(RoundMoney, KeepsThePenceWhereTheTextCannotShowThem) {
    // Large amounts still follow the 0.004 rule: 123456789012.345 goes down to .34 and .346 up to
    // .35, and -987654321.996 carries into the pounds.
    const RoundCase cases[] = {
        {99999999.99, 99999999.99},
        {-99999999.99, -99999999.99},
        {43150680.96, 43150680.96},
        {37522324.424, 37522324.42},
        {100000000, 100000000},
        {123456789012.345, 123456789012.34},
        {123456789012.346, 123456789012.35},
        {-987654321.996, -987654322.00},
        {90000000000000.01, 90000000000000.01},   // just below 2^53 pence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(round_money(c.amount), c.rounded) << std::fixed << c.amount;
        // The product with 100 can miss the whole number by a fraction in binary, so the expected
        // pence are taken to the nearest.
        EXPECT_EQ(pence_of(c.amount), std::llround(c.rounded * 100)) << std::fixed << c.amount;
    }
    // The same amount loses a digit, or all of them, in its text but not in its value. Code that
    // stores or adds amounts must therefore use round_money and not read the shown text back.
    EXPECT_EQ(format_money(43150680.96), "43150680.9");
    EXPECT_EQ(format_money(2e7 + 0.01, MoneyStyle::kStandard, kReportMoneyLimit), "SIZE ERROR");
    EXPECT_EQ(round_money(2e7 + 0.01), 20000000.01);
}

// Pence are whole numbers of 64 bits, so pence_of holds a huge finite amount to 10^17 pence of its
// sign instead of overflowing. Infinity and not-a-number have no pence to keep, and round_money
// makes them 0.
TEST(RoundMoney, BeyondTheReachOfPenceAndNotANumber) {
    EXPECT_EQ(round_money(1e20), 1e20);      // a double holds no pence there: as it is
    EXPECT_EQ(round_money(-3e15), -3e15);
    EXPECT_EQ(pence_of(1e20), 100000000000000000LL);   // taken at most 10^15 pounds
    EXPECT_EQ(pence_of(-1e300), -100000000000000000LL);
    EXPECT_EQ(round_money(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(round_money(std::nan("")), 0);
    EXPECT_EQ(pence_of(std::nan("")), 0);
}

// Rounding again must not creep upwards, since a stored amount may be rounded again later. The
// 0.004 is less than a penny, so whole pence cannot reach the next one: 2.675 gives 2.67, which
// becomes 2.674 and is cut to 2.67 again.
TEST(RoundMoney, IsStableOnItsOwnResult) {
    for (double v : {0.01, 0.1, 0.29, 1.15, 2.675, 19.99, 150.07, 1234.56, -87.65}) {
        const double once = round_money(v);
        EXPECT_DOUBLE_EQ(round_money(once), once) << v;
        EXPECT_EQ(format_money(once), format_money(v)) << v;
    }
}

// Digits and nothing else: a blank, a sign or a point refuses the text, and so does having no
// characters at all.
TEST(CheckDigits, Cases) {
    EXPECT_TRUE(check_digits("0"));
    EXPECT_TRUE(check_digits("0123456789"));
    EXPECT_FALSE(check_digits(""));
    EXPECT_FALSE(check_digits(" 1"));
    EXPECT_FALSE(check_digits("1.0"));
    EXPECT_FALSE(check_digits("-1"));
    EXPECT_FALSE(check_digits("12a"));
}

struct AmountCase {
    const char* typed;
    double value;
    const char* display;
};

// The display keeps the minus sign, which format_money drops, and follows the typed digits: "007"
// stays "007.00", though ".50" gains a nought before the point. It keeps the end of a long text
// where format_money keeps the start, so "10000000" loses its leading 1 in the display but not in
// the value.
TEST(CheckAmount, AcceptedTexts) {
    const AmountCase cases[] = {
        {"12", 12, "     12.00"},
        {"12.50", 12.5, "     12.50"},
        {".50", 0.5, "      0.50"},
        {"-3", -3, "     -3.00"},
        {"-.50", -0.5, "     -0.50"},
        {"-12.50", -12.5, "    -12.50"},
        {"0", 0, "      0.00"},
        {"10000000", 10000000, "0000000.00"},  // the last 10 of "10000000.00"
        {"1234567.89", 1234567.89, "1234567.89"},
        {"007", 7, "    007.00"},
    };
    for (const auto& c : cases) {
        const AmountCheck check = check_amount(c.typed);
        EXPECT_TRUE(check.valid) << c.typed;
        EXPECT_DOUBLE_EQ(check.value, c.value) << c.typed;
        EXPECT_EQ(check.display, c.display) << c.typed;
    }
}

// A point must be followed by exactly two digits, so "1.", ".5" and "1.234" all fail, and a sign
// may only be one leading minus. A refusal leaves 0 and an empty display, so a caller has to look
// at valid to tell it from a typed "0".
TEST(CheckAmount, RefusedTexts) {
    for (const char* typed : {"12.5", "1.2.3", "-", "", "12,00", "1e5", "1.", ".5", "--5", "12-",
                              " 12", "12.50.", "+5", "1.234"}) {
        const AmountCheck check = check_amount(typed);
        EXPECT_FALSE(check.valid) << typed;
        EXPECT_EQ(check.value, 0) << typed;
        EXPECT_EQ(check.display, "") << typed;
    }
}

// A shorter number is filled with blanks on its left, so the closing bracket keeps its place.
TEST(FreeMemoryText, RightAlignedInFive) {
    EXPECT_EQ(free_memory_text(12345), "[Free = 12345 ]");
    EXPECT_EQ(free_memory_text(512), "[Free =   512 ]");
}

}  // namespace
}  // namespace daybook
