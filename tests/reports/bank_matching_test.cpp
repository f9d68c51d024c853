// The automatic matching of statement lines to book movements, alone: a
// table of lines and movements and the pairs it must make.
#include <gtest/gtest.h>

#include "reports/bank_matching.h"
#include <algorithm>
#include <cmath>

#include "tests/support/case_names.h"

namespace daybook {
namespace {

// The date is the six digits yymmdd held in a float, which keeps whole numbers exactly up to
// 16,777,216, so no date in the table is rounded. The amount is in pounds with its sign and
// becomes whole pence in the test body.
struct Line {
    long record;
    float date;
    double amount;
    std::string reference = "";
};
struct Movement {
    long entry;
    float date;
    double amount;
    std::string reference = "";
};

// The last two fields have defaults, so a case that keeps the three-day window and has no pair
// taken apart stops after its expected pairs. A case that gives taken_apart must write the window
// too, since the fields are filled in order.
struct MatchingCase {
    std::string what;
    std::vector<Line> lines;
    std::vector<Movement> movements;
    std::vector<std::pair<long, long>> expected;   // line record, movement entry
    int window = 3;
    std::vector<std::pair<long, long>> taken_apart = {};
};
void PrintTo(const MatchingCase& c, std::ostream* os) { *os << c.what; }

// The ledger and the leg are the same for all movements here, so within the table the entry number
// alone tells two movements apart.
MovementId id_of(long entry) { return {'S', entry, MovementLeg::kBankOrCash}; }

class BankMatching : public ::testing::TestWithParam<MatchingCase> {};

TEST_P(BankMatching, MakesThePairsTheRuleSays) {
    const MatchingCase& c = GetParam();
    std::vector<MatchingLine> lines;
    // The product is rounded, not cut off: an amount such as 100.01 has no exact binary form, and
    // a product a hair under the whole penny would lose that penny if truncated. The penny case
    // depends on 10001 and 10000 staying distinct.
    for (const Line& l : c.lines) lines.push_back({l.record, l.date, std::llround(l.amount * 100), l.reference});
    std::vector<MatchingMovement> movements;
    for (const Movement& m : c.movements)
        movements.push_back({id_of(m.entry), m.date, std::llround(m.amount * 100), m.reference});
    TakenApart apart;
    for (const auto& [line, entry] : c.taken_apart) apart.insert({line, id_of(entry)});
    std::vector<std::pair<long, long>> made;
    // A match names its line and movement by their positions in the two vectors, so both are
    // looked up again to get the record and entry numbers in which the cases are written.
    for (const AutomaticMatch& m : automatic_matches(lines, movements, c.window, apart))
        made.push_back({lines[m.line].record, movements[m.movement].id.entry});
    // Both sides are sorted before they are compared, so a case fixes which pairs are made and not
    // the order in which they are returned.
    std::sort(made.begin(), made.end());
    std::vector<std::pair<long, long>> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(made, expected);
}

// Where several pairs are possible the choice matters. In the case of earlier movements clearing
// first, the line of the 5th takes entry 10 of the 2nd, three days back, which leaves entry 11 for
// the line of the 6th; the other way round the second line would be four days from entry 10 and
// stay unmatched. In the leap day case 28 February to 3 March is four days in 2028, outside the
// window, but three in 2027, so one pair is made.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankMatching,
    ::testing::Values(
        MatchingCase{"same_amount_same_day", {{2, 260305, 100.00}}, {{10, 260305, 100.00}}, {{2, 10}}},
        MatchingCase{"three_days_after_the_book", {{2, 260308, -45.00}}, {{10, 260305, -45.00}}, {{2, 10}}},
        MatchingCase{"four_days_after_is_outside_the_window", {{2, 260309, -45.00}}, {{10, 260305, -45.00}}, {}},
        MatchingCase{"a_wider_window_by_the_setting", {{2, 260309, -45.00}}, {{10, 260305, -45.00}}, {{2, 10}}, 5},
        MatchingCase{"a_window_of_none_is_the_same_day_only",
                     {{2, 260305, 7.00}, {3, 260306, 8.00}},
                     {{10, 260305, 7.00}, {11, 260305, 8.00}},
                     {{2, 10}},
                     0},
        MatchingCase{"the_bank_never_before_the_book", {{2, 260304, 100.00}}, {{10, 260305, 100.00}}, {}},
        MatchingCase{"a_penny_apart_is_no_match", {{2, 260305, 100.01}}, {{10, 260305, 100.00}}, {}},
        MatchingCase{"money_in_is_not_money_out", {{2, 260305, -100.00}}, {{10, 260305, 100.00}}, {}},
        MatchingCase{"references_that_disagree", {{2, 260305, -80.00, "000777"}}, {{10, 260305, -80.00, "000501"}}, {}},
        MatchingCase{"references_agree_without_case_blanks_or_leading_zeros",
                     {{2, 260305, -80.00, "chq 501"}},
                     {{10, 260305, -80.00, "000501"}},
                     {{2, 10}}},
        MatchingCase{"the_bank_reference_ending_in_the_books",
                     {{2, 260305, -80.00, "CHQ000501"}},
                     {{10, 260305, -80.00, "501"}},
                     {{2, 10}}},
        MatchingCase{"a_reference_on_one_side_only", {{2, 260305, 60.00, ""}}, {{10, 260305, 60.00, "R0001"}}, {{2, 10}}},
        MatchingCase{"an_amount_fitting_two_movements_takes_the_earlier_once",
                     {{2, 260306, 150.00}},
                     {{11, 260305, 150.00}, {10, 260304, 150.00}},
                     {{2, 10}}},
        MatchingCase{"never_one_line_to_two_movements_of_a_day",
                     {{2, 260305, 20.00}},
                     {{10, 260305, 20.00}, {11, 260305, 20.00}},
                     {{2, 10}}},
        MatchingCase{"never_two_lines_to_one_movement",
                     {{2, 260305, 20.00}, {3, 260306, 20.00}},
                     {{10, 260305, 20.00}},
                     {{2, 10}}},
        MatchingCase{"earlier_movements_clear_first_so_both_match",
                     {{2, 260305, 50.00}, {3, 260306, 50.00}},
                     {{11, 260305, 50.00}, {10, 260302, 50.00}},
                     {{2, 10}, {3, 11}}},
        MatchingCase{"references_that_agree_are_paired_first",
                     {{2, 260305, -100.00, "000502"}, {3, 260305, -100.00}},
                     {{10, 260303, -100.00}, {11, 260304, -100.00, "000502"}},
                     {{2, 11}, {3, 10}}},
        MatchingCase{"across_a_year_end", {{2, 270102, 9.99}}, {{10, 261230, 9.99}}, {{2, 10}}},
        MatchingCase{"across_a_leap_day_and_a_february_without_one",
                     {{2, 280303, 9.99}, {3, 270303, 5.00}},
                     {{10, 280228, 9.99}, {11, 270228, 5.00}},
                     {{3, 11}}},
        MatchingCase{"a_pair_taken_apart_is_not_made_again",
                     {{2, 260305, 30.00}},
                     {{10, 260305, 30.00}, {11, 260305, 30.00}},
                     {{2, 11}},
                     3,
                     {{2, 10}}}),
    testing::NamedByWhat{});

// The differences are tested and not the counts themselves, so the day from which the counting
// starts is left free.
TEST(DayCount, CountsTheDaysOfTheCalendarBetweenTwoDates) {
    EXPECT_EQ(day_count(870316) - day_count(870315), 1);
    EXPECT_EQ(day_count(880301) - day_count(880228), 2);   // 1988 had a 29 February
    // Ten years of 365 days make 3650, the leap days of 2000, 2004 and 2008 add three, and the
    // step from 31 December to 1 January adds one. It also holds the century rule: year 10 must
    // come after year 99.
    EXPECT_EQ(day_count(100101) - day_count(991231), 3654);   // 1999 to 2010
    EXPECT_EQ(day_count(270101) - day_count(261231), 1);
}

}  // namespace
}  // namespace daybook
