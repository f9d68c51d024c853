// Money display, rounding and typed-amount check.
//
// format_money's steps go through the decimal text of the amount (STR$): 16
// significant digits for amounts above 100, 7 from the single below. Here
// that text is never made: the digits STR$ would show are computed in whole
// numbers from the amount's exact binary value, rounded to those 16 or 7
// digits as STR$ rounds them (to nearest, ties to even), and the pence are
// read off them. The texts are the same, character for character; the
// differential test against the STR$ routines holds them so.
#include "core/money.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/number_text.h"

namespace daybook {
namespace {

using Wide = unsigned __int128;

int sign_of(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL};

constexpr std::uint64_t kPowersOfFive[] = {1ULL,           5ULL,           25ULL,           125ULL,
                                           625ULL,         3125ULL,        15625ULL,        78125ULL,
                                           390625ULL,      1953125ULL,     9765625ULL,      48828125ULL,
                                           244140625ULL,   1220703125ULL,  6103515625ULL,   30517578125ULL,
                                           152587890625ULL};

// From here a double holds no pence: 2^53 pence.
constexpr double kExactPenceLimit = 9007199254740992.0 / 100.0;
// Whole pence of amounts past that are taken as they stand, up to this, so
// that a damaged figure still differs from its partner and sums of many
// stay inside 64 bits.
constexpr double kLargestPounds = 1e15;

// x x 10^decimals rounded to a whole number as the decimal text rounds it:
// to nearest, ties to even, from the exact binary value of x (finite, > 0,
// and small enough that the result fits 64 bits).
std::uint64_t scaled_digits(double x, int decimals) {
    // x = mantissa x 2^shift, from its bits.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = (biased == 0 ? 1 : biased) - 1075;
    // 10^d = 5^d x 2^d: the 53-bit mantissa times 5^d (d at most 16) fits 128 bits.
    const Wide product = static_cast<Wide>(mantissa) * kPowersOfFive[decimals];
    const int binary = shift + decimals;
    if (binary >= 0) return static_cast<std::uint64_t>(product << binary);
    const int cut = -binary;
    if (cut >= 127) return 0;
    const Wide whole = product >> cut;
    const Wide rest = product - (whole << cut);
    const Wide half = Wide{1} << (cut - 1);
    const bool up = rest > half || (rest == half && (whole & 1) != 0);
    return static_cast<std::uint64_t>(whole + (up ? 1 : 0));
}

// The whole part of `x` (not negative) when its fraction lies at least
// `margin` away from both whole numbers around it.
std::optional<long long> clear_whole_part(double x, double margin) {
    const double whole = std::floor(x);
    const double part = x - whole;
    if (part < margin || part > 1 - margin) return std::nullopt;
    return static_cast<long long>(whole);
}

int whole_digits(std::uint64_t n) {
    int digits = 1;
    while (digits < 20 && n >= kPowersOfTen[digits]) ++digits;
    return digits;
}

// The pence of an amount above 100 as its 16-digit decimal text shows them
// when cut after the second decimal (a < 2^53 pence).
long long pence_of_large(double a) {
    // Below 10,000,000 the text's last digit is a billionth or finer, and
    // a x 100 in a double within a ten-millionth of its exact value: unless
    // it lies within a millionth of a whole number, where either could
    // decide, the pence are its whole part.
    if (a < 1e7) {
        if (const std::optional<long long> pence = clear_whole_part(a * 100, 1e-6)) return *pence;
    }
    const int decimals = 16 - whole_digits(static_cast<std::uint64_t>(a));
    return static_cast<long long>(scaled_digits(a, decimals) / kPowersOfTen[decimals - 2]);
}

// The place of the first digit of x (0.009 to about 100), floor(log10(x)),
// by comparison with the powers of ten: -3 for 0.009, 1 for 99.5. Near a
// power of ten it may be one out; the caller makes sure of it.
int first_digit_place(double x) {
    constexpr double kPlaceStarts[] = {0.01, 0.1, 1, 10, 100};
    int place = -3;
    for (double start : kPlaceStarts) {
        if (x < start) break;
        ++place;
    }
    return place;
}

// The pence of a single of 0.009 to about 100 as its 7-digit decimal text
// shows them cut after the second decimal; 0 when that text is in exponent
// form (see money.h).
long long pence_of_small(float s) {
    const double x = s;
    // From 0.1 the text has no exponent and its last digit is a
    // hundred-thousandth or coarser, and x x 100 is exact in a double: the
    // pence are its whole part unless the rounding to seven digits carries
    // into them, which needs a fraction of 0.995 or more.
    if (x >= 0.1) {
        if (const std::optional<long long> pence = clear_whole_part(x * 100, 0.01)) return *pence;
    }
    int exponent = first_digit_place(x);   // then made sure
    std::uint64_t digits = 0;
    for (int tries = 0; tries < 4; ++tries) {
        digits = scaled_digits(x, 6 - exponent);
        if (digits > kPowersOfTen[7]) {
            ++exponent;
        } else if (digits < kPowersOfTen[6]) {
            --exponent;
        } else {
            break;
        }
    }
    // 10^7 is a carry to the next power of ten, shown as that power (".1").
    const bool carried = digits == kPowersOfTen[7];
    if (exponent == -2 && !carried && digits % 10 != 0) return 0;   // 7 digits after ".0": exponent form
    const int decimals = 6 - exponent;
    return static_cast<long long>(digits / kPowersOfTen[decimals - 2]);
}

// Steps 3 to 9 of format_money: the pence of the text shown for |amount|
// (below the exact limit), before the 10-character cut.
long long shown_pence(double amount, MoneyStyle style) {
    double a = std::fabs(amount);
    if (style == MoneyStyle::kStandard) a += 0.004;                                        // step 3
    if (a > 100) return pence_of_large(a);                                                 // step 4
    const double biased = style == MoneyStyle::kStandard ? a : a + 0.001;
    const float single_magnitude = std::fabs(static_cast<float>(biased));
    if (single_magnitude < 0.009f) return 0;                                               // step 6
    return pence_of_small(single_magnitude);
}

// "pounds.pp", the pounds without leading zeros, written into `out`;
// returns its end.
char* put_pence_text(char* out, long long pence) {
    char* end = std::to_chars(out, out + 20, pence / 100).ptr;
    const int cents = static_cast<int>(pence % 100);
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10);
    *end++ = static_cast<char>('0' + cents % 10);
    return end;
}

std::string pence_text(long long pence) {
    char buffer[32];
    return std::string(buffer, static_cast<std::size_t>(put_pence_text(buffer, pence) - buffer));
}

using MoneyField = std::array<char, kMoneyWidth>;

// Step 10: right-aligned in 10 characters, or its first 10.
MoneyField money_field(long long pence) {
    MoneyField field;
    if (pence < static_cast<long long>(kPowersOfTen[kMoneyWidth - 1])) {   // fits: written from the right
        field.fill(' ');
        std::size_t at = field.size();
        field[--at] = static_cast<char>('0' + pence % 10);
        field[--at] = static_cast<char>('0' + pence / 10 % 10);
        field[--at] = '.';
        long long pounds = pence / 100;
        do {
            field[--at] = static_cast<char>('0' + pounds % 10);
            pounds /= 10;
        } while (pounds > 0);
        return field;
    }
    char text[32];
    put_pence_text(text, pence);
    std::memcpy(field.data(), text, field.size());
    return field;
}

MoneyField field_of(std::string_view text) {
    MoneyField field;
    field.fill(' ');
    const std::size_t size = std::min(text.size(), field.size());
    std::memcpy(field.data() + field.size() - size, text.data(), size);
    return field;
}

std::string text_of(const MoneyField& field) { return std::string(field.data(), field.size()); }

// The value of a checked amount's digits (the point taken out), as reading
// the typed text would give it: the double nearest the decimal number.
// Longer texts (an imported file's) are read as VAL reads them.
double typed_amount_value(std::string_view typed, std::string_view digits, bool had_point) {
    if (digits.size() > 15) return number_value(typed);
    double whole = 0;   // exact below 2^53
    for (char c : digits) whole = whole * 10 + (c - '0');
    const double value = had_point ? whole / 100.0 : whole;
    return typed[0] == '-' ? -value : value;
}


}  // namespace

ShownMoney shown_money(double amount, const SignSuffix& suffix, MoneyStyle style, double limit) {
    ShownMoney text;
    text.suffix = sign_suffix_of(amount, suffix);
    if (std::isnan(amount)) {
        text.field = field_of("NAN.00");   // STR$'s "NAN" given its point and pence
    } else if (std::fabs(amount) >= limit) {                                               // step 1
        text.field = field_of(kSizeError);
        text.pence = pence_of(amount);
    } else {
        const long long shown = shown_pence(amount, style);
        text.field = money_field(shown);                                                   // step 10
        // Below the limit the shown pence are round_money's (standard style).
        text.pence = style == MoneyStyle::kStandard && limit <= kExactPenceLimit ? shown * sign_of(amount)
                                                                                 : pence_of(amount);
    }
    return text;
}

std::string format_money(double amount, MoneyStyle style, double limit) {
    return text_of(shown_money(amount, kDefaultSignSuffix, style, limit).field);
}

bool is_size_error(std::string_view text) { return text == kSizeError; }

const std::string& sign_suffix_of(double amount, const SignSuffix& suffix) {
    return suffix[static_cast<std::size_t>(sign_of(amount) + 1)];
}

std::string format_money_signed(double amount, const SignSuffix& suffix, MoneyStyle style,
                                double limit) {
    const ShownMoney text = shown_money(amount, suffix, style, limit);
    std::string signed_text = text_of(text.field);
    signed_text += text.suffix;
    return signed_text;
}

double round_money(double amount, MoneyStyle style) {
    if (!std::isfinite(amount)) return 0;
    if (std::fabs(amount) >= kExactPenceLimit) return amount;
    // pence / 100 is the double nearest the decimal amount, as reading the
    // text back would give.
    return static_cast<double>(shown_pence(amount, style)) / 100.0 * sign_of(amount);
}

std::string money_in_full(double amount) {
    const long long pence = pence_of(amount);
    return pence_text(pence < 0 ? -pence : pence);
}

long long pence_of(double amount) {
    if (!std::isfinite(amount)) return 0;
    if (std::fabs(amount) >= kExactPenceLimit) return std::llround(std::fmax(-kLargestPounds, std::fmin(amount, kLargestPounds)) * 100.0);
    return shown_pence(amount, MoneyStyle::kStandard) * sign_of(amount);
}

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
    if (length >= 3 && w[length - 3] == '.') {                                             // step 3
        has_point = true;
        w.erase(length - 3, 1);
        --length;
    }
    if (!check_digits(w)) return result;                                                   // step 4
    result.valid = true;                                                                   // step 5
    result.value = typed_amount_value(typed, w, has_point);
    std::string display(typed);                                                            // step 6
    if (!has_point) display += ".00";
    if (display.size() < static_cast<std::size_t>(kMoneyWidth)) {
        display.insert(0, kMoneyWidth - display.size(), ' ');
    } else {
        display = display.substr(display.size() - kMoneyWidth);
    }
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
