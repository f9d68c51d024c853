// The original run time's conversion between numbers and decimal text: STR$
// of a single or a double, and VAL. The date routines and the page numbers
// of reports go through these; format_money follows the same rule without
// making the text (core/money.cpp), and is tested against these.
//
// STR$ rule (Microsoft BASIC for MS-DOS, as its manual states it: a number is
// shown unscaled when it "can be represented with 7 (16) or fewer digits in
// the unscaled format no less accurately than in the scaled format"):
//
//   1. The value is rounded to N significant decimal digits, N = 7 for a
//      single and 16 for a double (correctly rounded from the exact binary
//      value), and trailing zeros of those digits are dropped, leaving n
//      digits (1 <= n <= N) and a decimal exponent e (value = d.ddd x 10^e).
//   2. Fixed form when the digits shown unscaled would be at most N:
//        e >= 0: fixed when e < N, i.e. the rounded magnitude is below 10^N
//                (single: up to 9999999; double: up to 9999999999999999);
//        e <  0: fixed when (-e - 1) leading zeros + n digits <= N
//                (single: 1E-07 is ".0000001", 1E-08 is "1E-08", 1.5E-07
//                is "1.5E-07", .0012345 is fixed, .00123456 is
//                "1.23456E-03", 1/30 is "3.333333E-02").
//   3. Fixed form: no trailing zeros, no trailing point, no "0" before the
//      point of a value below 1 (STR$(.5) is " .5").
//      Exponent form: the first digit, then "." and the other digits when
//      there are any, then "E" (single) or "D" (double), the exponent's sign
//      and at least two digits: " 1E+07", " 1.234567E+08", " 1D+16".
//   4. A blank in front for zero and positive values, "-" for negative ones.
//      Zero (of either sign) is " 0".
//
// Infinities and NaNs cannot occur in the original (MBF has neither); they
// are shown as " INF", "-INF" and " NAN".
#pragma once
#include <string>
#include <string_view>

namespace daybook {

// STR$ of a single-precision value: 7 significant digits, exponent letter E.
std::string number_text_single(float value);

// STR$ of a double-precision value: 16 significant digits, exponent letter D.
std::string number_text_double(double value);

// VAL: the numeric value of the leading number in a text, 0 when there is
// none. Blanks, tabs and line feeds anywhere are ignored (VAL(" -3 4") is
// -34); an optional sign, digits with at most one point, and an optional
// exponent "E" or "D" with its own sign are read; reading stops at the first
// other character ("12,00" is 12, "SIZE ERROR" is 0).
double number_value(std::string_view text);

}  // namespace daybook
