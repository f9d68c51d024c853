// Money display, rounding and typed-amount check.
#include "framework/money.h"

#include <cmath>

#include "framework/number_text.h"

namespace daybook {
namespace {

// Turns amounts into fixed-width text, and checks typed amounts. format_money picks single or
// double precision, gets decimal text from number_text, and has two_decimals cut it to pence and
// right_aligned pad it. Rounding is built on that display: round_money reads the formatted text
// back, and pence_of scales the result, so totals agree with what is shown. check_amount works
// separately, from the typed characters.
int sign_of(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

// Text that is too long loses its right-hand end, so the leading digits survive and the last pence
// digit goes first.
std::string right_aligned(const std::string& text) {
    if (text.size() >= static_cast<std::size_t>(kMoneyWidth)) return text.substr(0, kMoneyWidth);
    return std::string(kMoneyWidth - text.size(), ' ') + text;
}

// Steps 5 to 9 of format_money on the decimal text of the magnitude.
std::string two_decimals(std::string text, bool small, float single_magnitude) {
    text.erase(0, 1);  // step 5: the sign position
    if (small && single_magnitude < 0.009f) return "0.00";                                // step 6
    if (text.find_first_of("ED") != std::string::npos) return "0.00";                     // see money.h
    std::size_t point = text.find('.');                                                    // step 7
    if (point == std::string::npos) return text + ".00";
    if (point == 0) {                                                                      // step 8
        text.insert(0, "0");
        point = 1;
    }
    // Dropped trailing zeros are put back here: 0.496 + 0.004 arrives as ".5", becomes "0.5" with
    // one digit after the point, and gets one zero to make "0.50".
    const std::size_t after = std::min<std::size_t>(2, text.size() - point - 1);           // step 9
    return text.substr(0, point + 3) + std::string(2 - after, '0');
}

}  // namespace

std::string format_money(double amount, MoneyStyle style, double limit) {
    double a = std::fabs(amount);
    if (a >= limit) return std::string(kSizeError);                                        // step 1
    if (style == MoneyStyle::kStandard) a += 0.004;                                        // step 3
    // Tested after the 0.004 is added, so 99.998 counts as 100.002 and takes the double path.
    const bool small = !(a > 100);
    std::string text;                                                                      // step 4
    float single_magnitude = 0;
    if (!small) {
        text = number_text_double(a);
    } else {
        // The unbiased style still gets 0.001 on this path, so 0.009 becomes 0.01 and shows as
        // 0.01.
        const double biased = style == MoneyStyle::kStandard ? a : a + 0.001;
        const float s = static_cast<float>(biased) * static_cast<float>(amount < 0 ? -1 : 1);
        single_magnitude = std::fabs(s);
        text = number_text_single(single_magnitude);
    }
    return right_aligned(two_decimals(text, small, single_magnitude));                     // step 10
}

bool is_size_error(std::string_view text) { return text == kSizeError; }

const std::string& sign_suffix_of(double amount, const SignSuffix& suffix) {
    return suffix[static_cast<std::size_t>(sign_of(amount) + 1)];
}

std::string format_money_signed(double amount, const SignSuffix& suffix, MoneyStyle style,
                                double limit) {
    return format_money(amount, style, limit) + sign_suffix_of(amount, suffix);
}

// The text carries no sign, so it is taken from the amount itself: -12.346 formats as 12.35 and
// gives -12.35.
double round_money(double amount, MoneyStyle style, double limit) {
    return number_value(format_money(amount, style, limit)) * sign_of(amount);
}

// Rounding to the nearest is needed because 0.29 * 100.0 comes out just under 29, and a plain cast
// would lose a penny.
long long pence_of(double amount) { return std::llround(round_money(amount) * 100.0); }

bool check_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

AmountCheck check_amount(std::string_view typed) {
    AmountCheck result;                                                                    // step 1
    bool has_point = false;
    std::string w(typed);
    std::size_t length = w.size();
    if (!w.empty() && w[0] == '-') {                                                       // step 2
        if (length < 2) return result;
        w.erase(0, 1);
        --length;
    }
    // A point is taken out only when it is third from the end. In "12.5" it stays in w, and
    // check_digits then refuses the text.
    if (length >= 3 && w[length - 3] == '.') {                                             // step 3
        has_point = true;
        w.erase(length - 3, 1);
        --length;
    }
    if (!check_digits(w)) return result;                                                   // step 4
    result.valid = true;                                                                   // step 5
    // The value is read from the typed text, since w has lost its sign and point by now.
    result.value = number_value(typed);
    std::string display(typed);                                                            // step 6
    if (!has_point) display += ".00";
    if (display.size() < static_cast<std::size_t>(kMoneyWidth)) {
        display.insert(0, kMoneyWidth - display.size(), ' ');
    } else {
        display = display.substr(display.size() - kMoneyWidth);
    }
    // With the point at index 7, index 6 must hold the units digit. ".50" is padded to "
    // .50", gets a "0" before the point, and drops one leading blank to return to ten characters.
    if (display[6] < '0' || display[6] > '9') {
        display.insert(7, "0");
        display = display.substr(display.size() - kMoneyWidth);
    }
    result.display = display;
    return result;
}

std::string free_memory_text(long bytes) {
    std::string digits = std::to_string(bytes);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), ' ');
    return "[Free = " + digits + " ]";
}

}  // namespace daybook
