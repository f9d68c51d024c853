// check_date, the conversions between the date forms, age_in_months and
// cash book's day numbers, with the cases as tables.
#include "core/dates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace daybook {
namespace {

struct DateCase {
    const char* typed;
    const char* text;
    float number;
};

TEST(CheckDate, AcceptedTexts) {
    const DateCase cases[] = {
        {"290284", "29.02.84", 840229},  // 84 is a leap year
        {"010185", "01.01.85", 850101},
        {"311285", "31.12.85", 851231},
        {"280285", "28.02.85", 850228},
        {"300485", "30.04.85", 850430},
        {"290200", "29.02.00", 229},     // 00 is a leap year too
        {"150905", "15.09.05", 50915},
    };
    for (const auto& c : cases) {
        const DateCheck check = check_date(c.typed);
        EXPECT_TRUE(check.valid) << c.typed;
        EXPECT_EQ(check.text, c.text) << c.typed;
        EXPECT_EQ(check.number, c.number) << c.typed;
    }
}

TEST(CheckDate, RefusedTexts) {
    for (const char* typed : {"290285", "310485", "001285", "011385", "1285", "", "0101850",
                              "01.185", "320185", "010085", "300284", "3a0185", " 10185"}) {
        const DateCheck check = check_date(typed);
        EXPECT_FALSE(check.valid) << typed;
        EXPECT_EQ(check.text, "") << typed;
        EXPECT_EQ(check.number, 0) << typed;
    }
}

TEST(DateTextFromNumber, SixDigitNumbers) {
    EXPECT_EQ(date_text_from_number(840229), "29.02.84");
    EXPECT_EQ(date_text_from_number(851231), "31.12.85");
    EXPECT_EQ(date_text_from_number(991231), "31.12.99");
    EXPECT_EQ(date_text_from_number(100101), "01.01.10");
}

TEST(DateTextFromNumber, ShorterNumbersAreFilledWithZeros) {
    EXPECT_EQ(date_text_from_number(50915), "15.09.05");
    EXPECT_EQ(date_text_from_number(229), "29.02.00");
    EXPECT_EQ(date_text_from_number(0), "00.00.00");
}

// Every whole stored number of six digits or fewer: its digits, filled
// with zeros to six, as DD.MM.YY; and what is no such number keeps the text.
TEST(DateTextFromNumber, EveryWholeNumberUpToSixDigits) {
    for (int n = 0; n < 1000000; ++n) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%06d", n);
        const std::string d(digits);
        ASSERT_EQ(date_text_from_number(static_cast<float>(n)), d.substr(4, 2) + "." + d.substr(2, 2) + "." + d.substr(0, 2)) << n;
    }
    EXPECT_EQ(date_text_from_number(-5.0f), "..5");   // "-5": only character 2 is there
}

TEST(DateNumberFromText, CharactersSevenFourAndOne) {
    EXPECT_EQ(date_number_from_text("15.11.84"), 841115);
    EXPECT_EQ(date_number_from_text("01.01.05"), 50101);
    EXPECT_EQ(date_number_from_text(""), 0);
}

TEST(DateForms, RoundTripThroughAllThree) {
    for (const char* typed : {"010180", "290284", "311299", "150605", "290200"}) {
        const DateCheck check = check_date(typed);
        ASSERT_TRUE(check.valid) << typed;
        EXPECT_EQ(date_number_from_text(check.text), check.number) << typed;
        EXPECT_EQ(date_text_from_number(check.number), check.text) << typed;
    }
}

struct AgeCase {
    const char* date;
    const char* run_date;
    int months;
};

TEST(AgeInMonths, Cases) {
    const AgeCase cases[] = {
        {"15.11.84", "02.02.85", 3},
        {"15.03.85", "15.01.85", 0},  // a date later than the run date
        {"15.11.85", "15.11.85", 0},
        {"02.02.85", "15.11.84", 0},  // a later year is a later date too
        {"01.02.85", "28.02.85", 0},
        {"31.01.85", "01.02.85", 1},  // the day is not looked at
        {"15.12.84", "15.01.85", 1},
        {"15.06.83", "15.01.85", 19},
        {"15.12.99", "15.01.00", 0},  // the century turn counts as negative years
    };
    for (const auto& c : cases) {
        EXPECT_EQ(age_in_months(c.date, c.run_date), c.months) << c.date << " to " << c.run_date;
    }
}

TEST(DayMonthYear, FromText) {
    const DayMonthYear d = day_month_year("15.11.84");
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.month, 11);
    EXPECT_EQ(d.year, 84);
}

TEST(CashBookDays, DayOfYear) {
    EXPECT_EQ(day_of_year({1, 1, 85}), 1);
    EXPECT_EQ(day_of_year({1, 3, 85}), 60);
    EXPECT_EQ(day_of_year({1, 3, 84}), 61);    // leap year, after February
    EXPECT_EQ(day_of_year({29, 2, 84}), 60);   // leap year, February itself
    EXPECT_EQ(day_of_year({31, 12, 85}), 365);
    EXPECT_EQ(day_of_year({31, 12, 84}), 366);
}

TEST(CashBookDays, DayNumberAndWeekday) {
    EXPECT_EQ(day_number({1, 1, 85}), 30683);  // 84 x 365.25 + 1 + 1
    EXPECT_EQ(weekday({1, 1, 85}), 2);         // a Tuesday
    EXPECT_EQ(weekday({6, 1, 85}), 0);         // the Sunday after
    EXPECT_EQ(weekday({31, 12, 84}), 1);       // the Monday before
    EXPECT_EQ(weekday({29, 2, 84}), 3);        // a Wednesday
    EXPECT_EQ(weekday({1, 3, 84}), 4);
    EXPECT_EQ(day_number({1, 1, 86}) - day_number({1, 1, 85}), 365);
    EXPECT_EQ(day_number({1, 1, 85}) - day_number({1, 1, 84}), 366);
}

TEST(CashBookDays, WeekdayStaysInRangeInYearZero) {
    for (int day = 1; day <= 14; ++day) {
        const int w = weekday({day, 1, 0});
        EXPECT_GE(w, 0);
        EXPECT_LE(w, 6);
    }
}

TEST(CashBookDays, AgeInWeeks) {
    // Run date Wednesday 16 January 85; its week starts on Sunday 13 January.
    const DayMonthYear run{16, 1, 85};
    EXPECT_EQ(age_in_weeks({16, 1, 85}, run), 0);
    EXPECT_EQ(age_in_weeks({13, 1, 85}, run), 0);  // the Sunday itself
    EXPECT_EQ(age_in_weeks({12, 1, 85}, run), 1);  // the Saturday before
    EXPECT_EQ(age_in_weeks({6, 1, 85}, run), 1);   // 7 days before the Sunday
    EXPECT_EQ(age_in_weeks({5, 1, 85}, run), 2);   // 8 days before the Sunday
    EXPECT_EQ(age_in_weeks({20, 1, 85}, run), 0);  // after the run date
    EXPECT_EQ(age_in_weeks({31, 12, 84}, run), 2);  // across the year end: 13 days
}

}  // namespace
}  // namespace daybook
