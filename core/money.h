// Money handling: the 10-character display text of an amount,
// its signed form, rounding to pence as displayed, and the check of a typed
// amount. Every program that shows, posts or prints an amount uses these.
//
// These routines are pure. Where the original has format_money print the bell on
// "SIZE ERROR", or show the debug free-memory line, the caller does it:
// test is_size_error() on the result and, when the debug flag is set, show
// free_memory_text() at row 3, column 1.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace daybook {

// Amounts at or above this magnitude show "SIZE ERROR".
inline constexpr double kMoneyLimit = 100000000.0;
// The limit variant of statements, validation, aged report, account enquiry,
// daybook totals, nominal display and nominal name amend.
inline constexpr double kReportMoneyLimit = 10000000.0;

inline constexpr std::string_view kSizeError = "SIZE ERROR";
inline constexpr int kMoneyWidth = 10;

enum class MoneyStyle {
    kStandard,  // adds 0.004, then cuts after the pence (12.345 shows 12.34)
    kUnbiased,  // vat_memo and account amend: no 0.004 (1234.567 shows 1234.56)
};

// The 10-character text of |amount| with two decimals, right-aligned, no
// sign; "SIZE ERROR" when |amount| >= limit. The algorithm step by
// step; small amounts (100 or less) are shown from their single-precision
// value's 7-digit decimal text, larger ones from the double's 16-digit text
// (as number_text_single and number_text_double give them; the pence are
// worked out of the amount's exact value without making the text).
// Decision on the open case: an amount whose text comes out in exponent
// form (below 0.1 with seven significant digits, e.g. 0.00512345 + 0.004
// gives "9.12345E-03", 0.00834567 + 0.004 "1.234567E-02") shows "0.00".
std::string format_money(double amount, MoneyStyle style = MoneyStyle::kStandard,
                         double limit = kMoneyLimit);

bool is_size_error(std::string_view text);

// Sign suffix table indexed by SGN(amount) + 1: negative, zero, positive.
using SignSuffix = std::array<std::string, 3>;
inline const SignSuffix kDefaultSignSuffix = {" Cr", "   ", " Dr"};
inline const SignSuffix kSalesSignSuffix = {"-", " ", " "};
inline const SignSuffix kPurchaseSignSuffix = {" ", " ", "-"};

// The entry of the table for the sign of `amount`: negative, zero, positive.
const std::string& sign_suffix_of(double amount, const SignSuffix& suffix);

// format_money followed by the suffix for the sign of `amount` (13
// characters with the default table). The suffix follows "SIZE ERROR" too.
std::string format_money_signed(double amount, const SignSuffix& suffix = kDefaultSignSuffix,
                                MoneyStyle style = MoneyStyle::kStandard,
                                double limit = kMoneyLimit);

// format_money_signed's text in its two parts, made without a string, for
// line builders that put many amounts, with the amount's whole pence as
// pence_of gives them (worked out once for both).
struct ShownMoney {
    std::array<char, kMoneyWidth> field{};   // format_money's 10 characters
    std::string_view suffix;                 // the table's entry, which it must outlive
    long long pence = 0;                     // pence_of(amount)
    std::string_view field_text() const { return {field.data(), field.size()}; }
};
ShownMoney shown_money(double amount, const SignSuffix& suffix, MoneyStyle style = MoneyStyle::kStandard,
                     double limit = kMoneyLimit);

// The amount rounded to whole pence as format_money rounds it (plus 0.004
// unless unbiased, cut after the pence), with its sign: the value every
// stored balance, posting and comparison takes. Below 10,000,000 it is the
// value of format_money's text times SGN(amount). From there up it keeps its
// pence, where the text is cut to 10 characters or is "SIZE ERROR": that is
// only how the amount is shown. Exact to the penny as far as a double holds
// pence (2^53 pence, about 90 million million pounds); an amount beyond that
// is returned as it is, and one that is not finite as 0.
double round_money(double amount, MoneyStyle style = MoneyStyle::kStandard);

// round_money's amount in whole pence, for running totals that stay exact
// however many amounts they add up (amounts beyond the exact range are
// taken as they stand, at most 10^15 pounds); and back to pounds.
long long pence_of(double amount);
inline double pounds_of(long long pence) { return static_cast<double>(pence) / 100.0; }

// The amount as round_money keeps it, in full: its magnitude's pounds and
// two decimals, however many digits ("51234567.84"), no sign. For the few
// places that must show what the 10-character text cannot.
std::string money_in_full(double amount);

// True when the text is not empty and every character is "0" to "9".
bool check_digits(std::string_view text);

struct AmountCheck {
    bool valid = false;
    double value = 0;      // the typed value with its sign (0 when invalid)
    std::string display;   // 10 characters, e.g. "      0.50" ("" when invalid)
};

// The check of a typed amount: digits, an optional leading "-", and
// an optional point followed by exactly two digits. Accepts 12, 12.50, .50
// and -3; refuses 12.5, 1.2.3, "-", "", 12,00 and 1e5. The caller applies
// its own range check.
AmountCheck check_amount(std::string_view typed);

// The debug line of format_money's step 2: "[Free = " + the free memory in
// bytes right-aligned in 5 characters + " ]".
std::string free_memory_text(long bytes);

}  // namespace daybook
