// Microsoft Binary Format numbers as stored in the data files. A single is
// the bytes m0 m1 m2 e, a double m0 .. m6 e; an exponent byte of 0 is the
// value 0; otherwise the sign is the top bit of the last mantissa byte and
// the magnitude is 1.f x 2^(e - 129).
#pragma once
#include <array>
#include <cstdint>

namespace daybook {

using MbfSingle = std::array<std::uint8_t, 4>;
using MbfDouble = std::array<std::uint8_t, 8>;

double mbf_single_to_double(const MbfSingle& bytes);
double mbf_double_to_double(const MbfDouble& bytes);
// Rounds to the nearest single (24-bit mantissa). A value too large for MBF
// (2^127 and above), an infinity or a NaN is run-time error 6 "Overflow";
// one below the smallest MBF number (2^-128) becomes 0, and so does -0.
MbfSingle mbf_single_from(double value);
MbfDouble mbf_double_from(double value);

}  // namespace daybook
