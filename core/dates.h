// Dates in their three forms, typed DDMMYY, text DD.MM.YY and
// the stored single YYMMDD, with the check of a typed date, the age of a
// transaction in months, and cash book's day numbers for ageing in weeks.
// Years are two digits; every year divisible by 4 (00 included) is a leap
// year. enter_date, which reads the keyboard, is built on check_date
// elsewhere.
#pragma once
#include <string>
#include <string_view>

namespace daybook {

struct DateCheck {
    bool valid = false;
    std::string text;   // DD.MM.YY when valid, else ""
    float number = 0;   // YYMMDD when valid, else 0
};

// The check of a typed date: six digits DDMMYY, month 01 to 12, day
// 01 to the month's length (February 29 in years divisible by 4).
DateCheck check_date(std::string_view typed);

// The text form of a stored date: from the decimal text of the number
// (" YYMMDD"), characters 6-7 + "." + 4-5 + "." + 2-3. Decision: a number
// below 100000 (years 00 to 09, or an empty date field holding 0) has its
// digits filled with leading zeros to six first, so 50101 is "01.01.05" and
// 0 is "00.00.00", where the original would cut a shorter text apart.
std::string date_text_from_number(float stored);

// The number form of a date text: the value of characters 7-8, 4-5 and 1-2
// put together (enter_date step 6); "15.11.84" gives 841115.
float date_number_from_text(std::string_view text);

// Whole months from date text `date_text` to `run_date_text` (both DD.MM.YY):
// years = (year of run date - year of date) x 12, 0 if negative; months =
// month of run date + years - month of date, 0 if negative. The day is not
// looked at: 15.11.84 to 02.02.85 is 3. Callers cap the result at 3.
// A date later than the run date gives 0, whatever its year: counting the
// years and months apart separately would age 02.02.85 against a run date
// of 15.11.84 as 9 months old and put a future item among the oldest debts.
int age_in_months(std::string_view date_text, std::string_view run_date_text);

// Cash book's day arithmetic works on day, month and two-digit
// year as numbers.
struct DayMonthYear {
    int day = 0;
    int month = 0;   // 1 to 12
    int year = 0;    // two digits, 0 to 99
};

// Day, month and year of a date text DD.MM.YY (the values of characters 1-2,
// 4-5 and 7-8).
DayMonthYear day_month_year(std::string_view date_text);

// Days before the month + day, + 1 when the year is divisible by 4 and the
// month is after February. A month outside 1..12 (never produced by
// check_date) is looked up as the nearer of 1 and 12.
int day_of_year(const DayMonthYear& date);

// Whole part of ((year - 1) x 365.25 + day_of_year + 1).
int day_number(const DayMonthYear& date);

// day_number modulo 7; 0 is Sunday (1 January 85 gives 2, a Tuesday). The
// remainder is taken in 0..6, which is BASIC's MOD for every day number of
// years 01 to 99 (only year 00 gives a negative day number).
int weekday(const DayMonthYear& date);

// Weeks from `transaction` to the Sunday that starts the run date's week:
// days = (day_number(run) - weekday(run)) - day_number(transaction); 0 when
// days <= 0, else days / 7 rounded up.
int age_in_weeks(const DayMonthYear& transaction, const DayMonthYear& run);

}  // namespace daybook
