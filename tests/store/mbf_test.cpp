// The MBF codec: the stored bytes of singles and doubles, rounding to the
// nearest single, the one zero, the smallest and largest numbers, and the
// values MBF cannot hold.
#include "store/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/run_time_error.h"
#include "tests/store/hex_fixture.h"

namespace daybook {
namespace {

using testing::from_hex;
using testing::to_hex;

std::string hex(const MbfSingle& b) { return to_hex(std::string(b.begin(), b.end())); }
std::string hex(const MbfDouble& b) { return to_hex(std::string(b.begin(), b.end())); }

// at() throws when the text holds fewer than four bytes, so a value typed too short fails the test
// instead of being padded with zeros. Bytes beyond the fourth are ignored.
MbfSingle single_bytes(std::string_view h) {
    const std::string raw = from_hex(h);
    MbfSingle b{};
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(raw.at(i));
    return b;
}

MbfDouble double_bytes(std::string_view h) {
    const std::string raw = from_hex(h);
    MbfDouble b{};
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(raw.at(i));
    return b;
}

// The bytes are written in file order: mantissa from its lowest byte up, then the sign bit with
// the top seven mantissa bits, then the exponent plus 128. The mantissa is a fraction from 0.5 up
// to 1 whose leading 1 is not stored, so 1.0 is 0.5 x 2^1 and its exponent byte is 81.
struct Case {
    const char* what;
    double value;
    const char* bytes;
};

// As an example, 9999 lies below 2^14, so its exponent byte is 128 + 14 = 8E. Its 24-bit mantissa
// is 9999 x 2^10 = 9C3C00; dropping the leading 1 for a plus sign turns 9C into 1C, and low byte
// first this is 00 3C 1C 8E.
TEST(MbfSingle, StoredBytesOfKnownValues) {
    // Half a step of the single mantissa at 1.0: 24 bits there count in units of 2^-23, so adding
    // 2^-24 lands exactly between two neighbours.
    const double two_24 = std::ldexp(1.0, -24);
    for (const Case& c : {
             Case{"1.0", 1.0, "00 00 00 81"},
             Case{"0.15", 0.15, "9A 99 19 7E"},
             Case{"9999.0", 9999.0, "00 3C 1C 8E"},
             Case{"-1.0: the sign in the top bit of m2", -1.0, "00 00 80 81"},
             Case{"0.5", 0.5, "00 00 00 80"},
             Case{"0.1 rounds up in its last bit", 0.1, "CD CC 4C 7D"},
             Case{"a date, 880215", 880215.0, "70 E5 56 94"},
             // Rounding to the nearest single, a tie to the even neighbour.
             Case{"1 + 2^-24 is a tie: down to even", 1.0 + two_24, "00 00 00 81"},
             Case{"1 + 3 x 2^-24 is a tie: up to even", 1.0 + 3 * two_24, "02 00 00 81"},
             Case{"just above the tie rounds up", 1.0 + two_24 + std::ldexp(1.0, -40), "01 00 00 81"},
             Case{"a carry out of the mantissa raises the exponent", 2.0 - std::ldexp(1.0, -25), "00 00 00 82"},
             // The one zero, and what lies below the smallest number.
             Case{"0", 0.0, "00 00 00 00"},
             Case{"-0 is the same zero", -0.0, "00 00 00 00"},
             Case{"2^-128, the smallest number", std::ldexp(1.0, -128), "00 00 00 01"},
             Case{"-2^-128", -std::ldexp(1.0, -128), "00 00 80 01"},
             Case{"2^-129 is below it: 0", std::ldexp(1.0, -129), "00 00 00 00"},
             Case{"an IEEE single denormal: 0", std::numeric_limits<float>::denorm_min(), "00 00 00 00"},
             Case{"1e-300: 0", 1e-300, "00 00 00 00"},
             // The largest numbers.
             Case{"the largest single", std::ldexp(2.0 - std::ldexp(1.0, -23), 126), "FF FF 7F FF"},
             Case{"the largest negative single", -std::ldexp(2.0 - std::ldexp(1.0, -23), 126), "FF FF FF FF"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(mbf_single_from(c.value)), c.bytes);
    }
}

// An IEEE double has 53 significant bits and the MBF double 56, so writing one needs no rounding
// and leaves the low three bits 0, as in the 98 and F8 below. In -117.5 the top mantissa byte is
// EB, whose leading 1 gives way to a sign bit that is also 1.
TEST(MbfDouble, StoredBytesOfKnownValues) {
    for (const Case& c : {
             Case{"1.0", 1.0, "00 00 00 00 00 00 00 81"},
             Case{"0.15: the three extra mantissa bits are 0", 0.15, "98 99 99 99 99 99 19 7E"},
             Case{"9999.0", 9999.0, "00 00 00 00 00 3C 1C 8E"},
             Case{"-117.5", -117.5, "00 00 00 00 00 00 EB 87"},
             Case{"-0 is the zero", -0.0, "00 00 00 00 00 00 00 00"},
             Case{"2^-128", std::ldexp(1.0, -128), "00 00 00 00 00 00 00 01"},
             Case{"below 2^-128: 0", std::ldexp(1.0, -130), "00 00 00 00 00 00 00 00"},
             Case{"the largest IEEE double below 2^127", std::ldexp(2.0 - std::ldexp(1.0, -52), 126),
                  "F8 FF FF FF FF FF 7F FF"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(mbf_double_from(c.value)), c.bytes);
    }
}

TEST(Mbf, DecodesTheBytesBack) {
    EXPECT_EQ(mbf_single_to_double(single_bytes("00 00 00 81")), 1.0);
    // The single mantissa has 24 bits, as a float has, so the expected value is 0.15 rounded to
    // float and then widened, not the double 0.15.
    EXPECT_EQ(mbf_single_to_double(single_bytes("9A 99 19 7E")), static_cast<double>(0.15f));
    EXPECT_EQ(mbf_single_to_double(single_bytes("00 3C 1C 8E")), 9999.0);
    EXPECT_EQ(mbf_single_to_double(single_bytes("00 00 80 01")), -std::ldexp(1.0, -128));
    EXPECT_EQ(mbf_single_to_double(single_bytes("FF FF 7F FF")), std::ldexp(2.0 - std::ldexp(1.0, -23), 126));
    EXPECT_EQ(mbf_double_to_double(double_bytes("98 99 99 99 99 99 19 7E")), 0.15);
    // 56 mantissa bits come to the nearest IEEE double: 0.1 as the original
    // run time stores it reads as 0.1.
    EXPECT_EQ(mbf_double_to_double(double_bytes("CD CC CC CC CC CC 4C 7D")), 0.1);
}

TEST(Mbf, ExponentZeroIsZeroWhateverTheOtherBytes) {
    for (const char* bytes : {"00 00 00 00", "12 34 56 00", "FF FF FF 00"}) {
        SCOPED_TRACE(bytes);
        const double v = mbf_single_to_double(single_bytes(bytes));
        EXPECT_EQ(v, 0.0);
        // -0.0 compares equal to 0.0, so the sign needs its own check. FF FF FF 00 has the sign
        // bit set and would show up here.
        EXPECT_FALSE(std::signbit(v));
    }
    const double d = mbf_double_to_double(double_bytes("12 34 56 78 9A BC DE 00"));
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(std::signbit(d));
}

// This holds because the last four bytes of a double have the layout of a single; the first four
// only add lower mantissa bits.
TEST(Mbf, ADoubleWhoseFirstFourBytesAreZeroEqualsTheSingleOfItsLastFour) {
    for (const char* single : {"00 00 00 81", "9A 99 19 7E", "00 3C 1C 8E", "70 E5 56 94", "FF FF FF FF"}) {
        SCOPED_TRACE(single);
        const std::string as_double = std::string("00 00 00 00 ") + single;
        EXPECT_EQ(mbf_double_to_double(double_bytes(as_double)), mbf_single_to_double(single_bytes(single)));
    }
}

TEST(Mbf, EverySingleReadsAndWritesBackTheSameBytes) {
    // Exponents from the smallest to the largest, both signs, mantissas with
    // their low, high and middle bits set.
    for (int e = 1; e <= 255; e += 2) {
        for (const char* m : {"00 00 00", "01 00 00", "FF FF 7F", "FF FF FF", "9A 99 19", "00 00 80", "55 AA 2A"}) {
            const std::string bytes = std::string(m) + " " + to_hex(std::string(1, static_cast<char>(e)));
            SCOPED_TRACE(bytes);
            EXPECT_EQ(hex(mbf_single_from(mbf_single_to_double(single_bytes(bytes)))), bytes);
        }
    }
}

// The codec against the numbers done exactly in long double (64-bit
// significands hold every MBF and double value): any bytes read as their
// exact value rounded once to a double; any double written as its value
// rounded once to the MBF mantissa.
template <std::size_t N>
long double exact_value(const std::array<std::uint8_t, N>& b) {
    // Must come first: with exponent 0 the mantissa bytes mean nothing.
    if (b[N - 1] == 0) return 0.0L;
    // Puts the unstored leading 1 back in the place the sign bit occupies.
    std::uint64_t mantissa = 0x80u | (b[N - 2] & 0x7Fu);
    // The test comes before the decrement, so the unsigned index runs from N - 3 down to 0 and
    // stops without wrapping.
    for (std::size_t i = N - 2; i-- > 0;) mantissa = (mantissa << 8) | b[i];
    // The mantissa is now an integer of 8 x (N - 1) bits, so that width comes off the exponent as
    // well. For 00 00 00 81 it is 2^23 scaled by 2^(129 - 128 - 24) = 2^-23, which is 1.
    const long double magnitude = std::ldexp(static_cast<long double>(mantissa), b[N - 1] - 128 - 8 * static_cast<int>(N - 1));
    return (b[N - 2] & 0x80) ? -magnitude : magnitude;
}

template <std::size_t N>
std::array<std::uint8_t, N> exact_bytes(double value) {
    std::array<std::uint8_t, N> out{};
    // Catches -0.0 too, which is why minus zero is written without a sign.
    if (value == 0.0) return out;
    int power = 0;
    // frexp returns a fraction from 0.5 up to 1, the same range as the MBF mantissa, so power
    // needs only the bias of 128.
    const long double fraction = std::frexp(static_cast<long double>(std::fabs(value)), &power);
    // In the default rounding mode nearbyint sends ties to the even integer, as the table of
    // singles expects.
    auto mantissa = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, 8 * static_cast<int>(N - 1))));
    // Rounding up a mantissa of all ones gives one bit too many, for example 1000000 hex for a
    // single. Halving it loses nothing, as its low bit is 0.
    if (mantissa >> (8 * (N - 1))) {
        mantissa >>= 1;
        ++power;
    }
    if (power + 128 < 1 || power + 128 > 255) return out;
    for (std::size_t i = 0; i < N - 1; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    // The sign takes over the top mantissa bit, known to be 1.
    out[N - 2] = static_cast<std::uint8_t>((out[N - 2] & 0x7F) | (value < 0 ? 0x80 : 0));
    out[N - 1] = static_cast<std::uint8_t>(power + 128);
    return out;
}

TEST(Mbf, ReadsAndWritesAsTheExactValuesRoundedOnce) {
    // The fixed seed repeats the same sequence on each run. It must not be 0, which xorshift would
    // return for ever.
    std::uint64_t state = 88172645463325252ULL;   // xorshift: any bytes at all
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int n = 0; n < 200000; ++n) {
        const std::uint64_t bits = next();
        MbfDouble d{};
        MbfSingle f{};
        for (std::size_t i = 0; i < 8; ++i) d[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        // The single shares the double's last four bytes, and so its sign and exponent.
        for (std::size_t i = 0; i < 4; ++i) f[i] = d[i + 4];
        ASSERT_EQ(mbf_double_to_double(d), static_cast<double>(exact_value(d))) << hex(d);
        ASSERT_EQ(mbf_single_to_double(f), static_cast<double>(exact_value(f))) << hex(f);

        double value;
        const std::uint64_t ieee = next();
        std::memcpy(&value, &ieee, sizeof value);
        // Takes the 11 exponent bits and removes the IEEE bias. At most 125 means power is at most
        // 126; a rounding carry makes it 127, and 127 + 128 still fits the exponent byte as 255.
        const int exponent = static_cast<int>((ieee >> 52) & 0x7FF) - 1023;
        if (!std::isfinite(value) || exponent > 125) continue;   // past MBF's range: overflow, tested below
        ASSERT_EQ(mbf_double_from(value), exact_bytes<8>(value)) << std::hexfloat << value;
        ASSERT_EQ(mbf_single_from(value), exact_bytes<4>(value)) << std::hexfloat << value;
    }
}

// The single_only row lies half a step above the largest single, 2^127 - 2^103 + 2^102. That tie
// rounds to 2^127 and overflows, while a double holds the value exactly.
TEST(Mbf, WhatMbfCannotHoldIsOverflow) {
    const double largest_single = std::ldexp(2.0 - std::ldexp(1.0, -23), 126);
    const struct {
        const char* what;
        double value;
        bool single_only;
    } cases[] = {
        {"2^127", std::ldexp(1.0, 127), false},
        {"-2^127", -std::ldexp(1.0, 127), false},
        {"a single that rounds up to 2^127", largest_single + std::ldexp(1.0, 102), true},
        {"1e39", 1e39, false},
        {"the largest IEEE double", std::numeric_limits<double>::max(), false},
        {"infinity", std::numeric_limits<double>::infinity(), false},
        {"minus infinity", -std::numeric_limits<double>::infinity(), false},
        {"not a number: never stored as 0", std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A try block rather than EXPECT_THROW, because the error code has to be checked as well
        // as the type.
        try {
            mbf_single_from(c.value);
            ADD_FAILURE() << "single stored";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), kOverflow);
        }
        if (c.single_only) {
            EXPECT_NO_THROW(mbf_double_from(c.value));
            continue;
        }
        try {
            mbf_double_from(c.value);
            ADD_FAILURE() << "double stored";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), kOverflow);
        }
    }
}

}  // namespace
}  // namespace daybook
