// Date checks and conversions.
#include "core/dates.h"

#include <array>
#include <cmath>

#include "core/money.h"
#include "core/number_text.h"

namespace daybook {
namespace {

// The month-length table, February as in a common year.
constexpr std::array<std::string_view, 12> kMonthLengths = {
    "31", "28", "31", "30", "31", "30", "31", "31", "30", "31", "30", "31"};

// Cash book's days before each month.
constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// MID$(text, start, length) with a 1-based start: "" past the end.
std::string_view mid(std::string_view text, std::size_t start, std::size_t length) {
    // substr throws when its start lies past the end, so this test comes first; a length running
    // over the end is simply cut short.
    if (start < 1 || start > text.size()) return {};
    return text.substr(start - 1, length);
}

// VAL of a date's part: its digits read directly when it is nothing else.
int value_of(std::string_view text) {
    // Nine digits at most keeps the running value inside a 32-bit int; longer, empty or non-digit
    // text goes to number_value.
    if (!text.empty() && text.size() <= 9 && check_digits(text)) {
        int value = 0;
        for (char c : text) value = value * 10 + (c - '0');
        return value;
    }
    return static_cast<int>(number_value(text));
}

}  // namespace

DateCheck check_date(std::string_view typed) {
    DateCheck result;
    if (typed.size() != 6 || !check_digits(typed)) return result;               // step 1
    const std::string_view day = typed.substr(0, 2);
    const std::string_view month = typed.substr(2, 2);
    const std::string_view year = typed.substr(4, 2);
    // Two-digit strings of equal length sort as their numbers do, so comparing text is enough;
    // this test also keeps the table index below within 0 to 11.
    if (month < "01" || month > "12") return result;                            // step 2
    std::string_view length = kMonthLengths[static_cast<std::size_t>(value_of(month) - 1)];
    if (month == "02") length = value_of(year) % 4 == 0 ? "29" : "28";          // step 3
    if (day < "01" || day > length) return result;                              // step 4
    result.valid = true;                                                        // step 5
    result.text = std::string(day) + "." + std::string(month) + "." + std::string(year);
    // The largest result, 991231, is small enough for a float to hold exactly.
    result.number = static_cast<float>(number_value(std::string(year) + std::string(month) +
                                                    std::string(day)));
    return result;
}

std::string date_text_from_number(float stored) {
    // Negatives, fractions, NaN and anything from a million up fail this test, so the cast to int
    // is exact.
    if (stored >= 0 && stored < 1000000 && stored == std::floor(stored)) {
        // The usual date: six digits YYMMDD (fewer filled with zeros), as
        // the text below gives it.
        const int n = static_cast<int>(stored);
        // Digits are picked out by place: 870315 gives 15, then 03, then 87, making "15.03.87".
        // The array has no terminator, so its size is passed below.
        const char text[8] = {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10), '.',
                              static_cast<char>('0' + n / 1000 % 10), static_cast<char>('0' + n / 100 % 10), '.',
                              static_cast<char>('0' + n / 100000 % 10), static_cast<char>('0' + n / 10000 % 10)};
        return std::string(text, sizeof text);
    }
    std::string text = number_text_single(stored);
    // " YYMMDD": a blank and six digits; fill shorter digit runs (see dates.h).
    if (text.size() < 7 && text[0] == ' ' && check_digits(std::string_view(text).substr(1))) {
        text.insert(1, 7 - text.size(), '0');
    }
    // The view is taken only after the insert, which may move the string's storage.
    const std::string_view t = text;
    return std::string(mid(t, 6, 2)) + "." + std::string(mid(t, 4, 2)) + "." +
           std::string(mid(t, 2, 2));
}

float date_number_from_text(std::string_view text) {
    // Nothing is checked here, and a missing part drops out: "15.11" gives 1115.
    const std::string digits =
        std::string(mid(text, 7, 2)) + std::string(mid(text, 4, 2)) + std::string(mid(text, 1, 2));
    return static_cast<float>(number_value(digits));
}

int age_in_months(std::string_view date_text, std::string_view run_date_text) {
    // Despite its name, this holds months. From 99 to 00 it is -1188, so an item from before the
    // century's turn ages as 0.
    const int years = (value_of(mid(run_date_text, 7, 2)) - value_of(mid(date_text, 7, 2))) * 12;
    const int months = value_of(mid(run_date_text, 4, 2)) + years - value_of(mid(date_text, 4, 2));
    return months < 0 ? 0 : months;
}

DayMonthYear day_month_year(std::string_view date_text) {
    return {value_of(mid(date_text, 1, 2)), value_of(mid(date_text, 4, 2)),
            value_of(mid(date_text, 7, 2))};
}

int day_of_year(const DayMonthYear& date) {
    // The clamp protects the table lookup only; the day is used as it comes, and the leap test
    // below reads the unclamped month.
    const int month = date.month < 1 ? 1 : (date.month > 12 ? 12 : date.month);
    int days = kDaysBefore[static_cast<std::size_t>(month - 1)] + date.day;
    if (date.year % 4 == 0 && date.month > 2) ++days;
    return days;
}

int day_number(const DayMonthYear& date) {
    // The quarter days add up to the leap day: 1 January 84 is 30317 and 1 January 85 is 30683,
    // 366 later.
    return static_cast<int>(std::floor((date.year - 1) * 365.25 + day_of_year(date) + 1));
}

int weekday(const DayMonthYear& date) {
    const int remainder = day_number(date) % 7;
    // C++ gives a remainder the sign of the dividend, so a negative one is moved up by 7.
    return remainder < 0 ? remainder + 7 : remainder;
}

int age_in_weeks(const DayMonthYear& transaction, const DayMonthYear& run) {
    // For a run on Tuesday 1 January 85, 30683 - 2 is Sunday 30681; an item of 15.12.84 is day
    // 30666, so 15 days.
    const int days = (day_number(run) - weekday(run)) - day_number(transaction);
    if (days <= 0) return 0;
    // Adding 6 before dividing rounds up: 15 days give 3 weeks, 14 give 2.
    return (days + 6) / 7;
}

}  // namespace daybook
