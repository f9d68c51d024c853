// Conversion between IEEE numbers and the MBF bytes of the data files.
#include "store/mbf.h"

#include <cmath>

#include "platform/run_time_error.h"

namespace daybook {

namespace {

// The magnitude bits below the implied leading 1, most significant first,
// for a mantissa of `bytes` bytes (3 for a single, 7 for a double).
template <std::size_t N>
long double decode(const std::array<std::uint8_t, N>& b) {
    constexpr std::size_t last = N - 2;   // index of the top mantissa byte
    std::uint8_t exponent = b[N - 1];
    if (exponent == 0) return 0.0L;
    bool negative = (b[last] & 0x80) != 0;
    std::uint64_t mantissa = 0x80u | (b[last] & 0x7Fu);
    for (std::size_t i = last; i-- > 0;) mantissa = (mantissa << 8) | b[i];
    const int mantissa_bits = static_cast<int>(8 * (N - 1));
    long double magnitude = std::ldexp(static_cast<long double>(mantissa), exponent - 128 - mantissa_bits);
    return negative ? -magnitude : magnitude;
}

template <std::size_t N>
std::array<std::uint8_t, N> encode(double value) {
    std::array<std::uint8_t, N> out{};
    // Both zeros are the one MBF zero. MBF has no infinity and no NaN: a
    // result of that kind is the run time's Overflow, never a stored 0.
    if (value == 0.0) return out;
    if (!std::isfinite(value)) throw RunTimeError(kOverflow, "");
    const int mantissa_bits = static_cast<int>(8 * (N - 1));
    int power = 0;
    long double fraction = std::frexp(static_cast<long double>(std::fabs(value)), &power);   // [0.5, 1)
    long double scaled = std::nearbyint(std::ldexp(fraction, mantissa_bits));
    std::uint64_t mantissa = static_cast<std::uint64_t>(scaled);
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

double mbf_single_to_double(const MbfSingle& bytes) { return static_cast<double>(decode(bytes)); }
double mbf_double_to_double(const MbfDouble& bytes) { return static_cast<double>(decode(bytes)); }
MbfSingle mbf_single_from(double value) { return encode<4>(value); }
MbfDouble mbf_double_from(double value) { return encode<8>(value); }

}  // namespace daybook
