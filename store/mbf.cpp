// Conversion between IEEE numbers and the MBF bytes of the data files.
#include "store/mbf.h"

#include <bit>
#include <cmath>
#include <limits>

#include "platform/run_time_error.h"

namespace daybook {

namespace {

// The value of N bytes: the mantissa with its implied leading 1 as a whole
// number, scaled by the exponent. Converting the whole number to a double
// rounds a double's 56 bits to 53, to nearest and ties to even, as reading
// the exact value would; the scaling is exact (MBF's range lies well inside
// a double's).
template <std::size_t N>
double decode(const std::array<std::uint8_t, N>& b) {
    constexpr std::size_t last = N - 2;   // index of the top mantissa byte
    const std::uint8_t exponent = b[N - 1];
    if (exponent == 0) return 0.0;
    const bool negative = (b[last] & 0x80) != 0;
    std::uint64_t mantissa = 0x80u | (b[last] & 0x7Fu);
    for (std::size_t i = last; i-- > 0;) mantissa = (mantissa << 8) | b[i];
    constexpr int mantissa_bits = static_cast<int>(8 * (N - 1));
    // 2^(exponent - 128 - bits) lies from 2^-183 to 2^103: a normal double,
    // and so is the product, which is therefore exact.
    const int power = exponent - 128 - mantissa_bits;
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(power + 1023) << 52);
    const double magnitude = static_cast<double>(mantissa) * scale;
    return negative ? -magnitude : magnitude;
}

// |value|'s 53-bit significand as a whole number, rounded to `bits` bits
// (to nearest, ties to even), with the power of two of the fraction in
// [0.5, 1) it stands for: as frexp gives them, read off the double's bits
// (a normal double; the caller stores a subnormal one as 0 in any case).
std::uint64_t significand(double magnitude, int bits, int& power) {
    const auto ieee = std::bit_cast<std::uint64_t>(magnitude);
    power = static_cast<int>(ieee >> 52) - 1022;
    const std::uint64_t whole = (ieee & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    if (bits >= 53) return whole << (bits - 53);
    const int cut = 53 - bits;
    const std::uint64_t kept = whole >> cut;
    const std::uint64_t rest = whole & ((std::uint64_t{1} << cut) - 1);
    const std::uint64_t half = std::uint64_t{1} << (cut - 1);
    return kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
}

template <std::size_t N>
std::array<std::uint8_t, N> encode(double value) {
    std::array<std::uint8_t, N> out{};
    // Both zeros are the one MBF zero. MBF has no infinity and no NaN: a
    // result of that kind is the run time's Overflow, never a stored 0.
    if (value == 0.0) return out;
    if (!std::isfinite(value)) throw RunTimeError(kOverflow, "");
    constexpr int mantissa_bits = static_cast<int>(8 * (N - 1));
    // Below 2^-1022 (subnormal) lies far below MBF's smallest, 2^-128.
    if (std::fabs(value) < std::numeric_limits<double>::min()) return out;
    int power = 0;
    std::uint64_t mantissa = significand(std::fabs(value), mantissa_bits, power);
    if (mantissa >> mantissa_bits) {   // rounding carried into a new bit
        mantissa >>= 1;
        ++power;
    }
    int exponent = power + 128;
    if (exponent > 255) throw RunTimeError(kOverflow, "");
    if (exponent < 1) return out;
    for (std::size_t i = 0; i < N - 1; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    out[N - 2] = static_cast<std::uint8_t>((out[N - 2] & 0x7F) | (value < 0 ? 0x80 : 0));
    out[N - 1] = static_cast<std::uint8_t>(exponent);
    return out;
}

}  // namespace

double mbf_single_to_double(const MbfSingle& bytes) { return decode(bytes); }
double mbf_double_to_double(const MbfDouble& bytes) { return decode(bytes); }
MbfSingle mbf_single_from(double value) { return encode<4>(value); }
MbfDouble mbf_double_from(double value) { return encode<8>(value); }

}  // namespace daybook
