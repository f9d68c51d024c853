// STR$ and VAL of the original run time; the rule is in number_text.h.
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace daybook {
namespace {

// The digits of |value| rounded to `significant` digits, trailing zeros
// removed, and the decimal exponent of the first digit.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal decimal_digits(double magnitude, int significant) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
    // buffer is "d.ddddde+xx" (or "de+xx" when significant is 1).
    Decimal result;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') result.digits.push_back(*p);
    }
    result.exponent = std::atoi(p + 1);
    while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
    return result;
}

// A whole number below 10^significant is shown as its digits, which is
// what the rule gives (no digit is rounded away, the form is fixed): dates
// (YYMMDD), record and page numbers, without the digits of the general way.
std::optional<std::string> whole_number_text(double value, int significant) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < std::pow(10.0, significant)) || magnitude != std::floor(magnitude)) return std::nullopt;
    char buffer[24];
    buffer[0] = value < 0 ? '-' : ' ';
    char* end = std::to_chars(buffer + 1, buffer + sizeof buffer, static_cast<long long>(magnitude)).ptr;
    return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

std::string number_text(double value, int significant, char exponent_letter) {
    if (std::isnan(value)) return " NAN";
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    if (std::isinf(value)) return sign + "INF";
    if (value == 0) return " 0";
    if (std::optional<std::string> whole = whole_number_text(value, significant)) return *whole;

    const Decimal d = decimal_digits(std::fabs(value), significant);
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    const bool fixed = e >= 0 ? e < significant : (-e - 1) + n <= significant;

    std::string text = sign;
    if (fixed && e >= 0) {
        const int whole = e + 1;  // digits before the point
        if (n <= whole) {
            text += d.digits + std::string(static_cast<std::size_t>(whole - n), '0');
        } else {
            text += d.digits.substr(0, static_cast<std::size_t>(whole));
            text += '.';
            text += d.digits.substr(static_cast<std::size_t>(whole));
        }
    } else if (fixed) {
        text += '.';
        text += std::string(static_cast<std::size_t>(-e - 1), '0');
        text += d.digits;
    } else {
        text += d.digits[0];
        if (n > 1) {
            text += '.';
            text += d.digits.substr(1);
        }
        text += exponent_letter;
        text += e < 0 ? '-' : '+';
        const int magnitude = e < 0 ? -e : e;
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    }
    return text;
}

}  // namespace

std::string number_text_single(float value) { return number_text(value, 7, 'E'); }

std::string number_text_double(double value) { return number_text(value, 16, 'D'); }

double number_value(std::string_view text) {
    // Gather the number's characters without the ignored white space, then
    // let strtod read them ("D" exponents become "E").
    std::string number;
    std::size_t i = 0;
    auto skip_white = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    };
    auto take_digits = [&] {
        bool any = false;
        for (skip_white(); i < text.size() && text[i] >= '0' && text[i] <= '9'; skip_white()) {
            number.push_back(text[i++]);
            any = true;
        }
        return any;
    };

    skip_white();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.push_back(text[i++]);
    bool any_digit = take_digits();
    skip_white();
    if (i < text.size() && text[i] == '.') {
        number.push_back(text[i++]);
        any_digit = take_digits() || any_digit;
    }
    if (!any_digit) return 0;
    skip_white();
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::string exponent = "e";
        ++i;
        skip_white();
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) exponent.push_back(text[i++]);
        const std::size_t mark = number.size();
        if (take_digits()) {
            exponent += number.substr(mark);
            number.resize(mark);
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace daybook
