// Automatic matching of a bank statement's lines to the book movements
// through the account: a pure function of the lines and movements not yet
// matched, run after every import and before every reconciliation.
//
// A line and a movement may match when
//   - their amounts are the same to the penny (money in positive on both);
//   - the bank's date is the book's date or up to `window_days` after it
//     (money reaches the bank after the book has it, never before);
//   - where both have a reference, the references agree: the same letters
//     and digits, ignoring case, blanks, punctuation and leading zeros, or
//     the bank's ending in the book's when the book's has three or more
//     ("CHQ 000501" and "000501");
//   - the user has not taken that line and that movement apart by hand.
// Each line is matched to one movement at most and each movement to one
// line: an amount that fits two movements is matched once. Which one, by
// this rule: the pairs whose references both agree are made first; then
// the rest. In each round the movements are taken in the order of their
// dates (on a day, in the order given), and each takes the earliest line
// (by date, then in the order given) that it may match and that is still
// free. Earlier book movements clear first, as cheques and paying-in slips
// reach the bank in the order they were written; with the window the same
// length for every movement, this also makes as many matches as can be made.
#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/bank_statement_records.h"

namespace daybook {

struct MatchingLine {
    long record = 0;          // the statement line's record
    float date = 0;           // YYMMDD
    long long pence = 0;      // money in positive
    std::string reference;    // "" when none
};

struct MatchingMovement {
    MovementId id;
    float date = 0;
    long long pence = 0;
    std::string reference;
};

// A line and a movement the user took apart: never matched again
// automatically.
using TakenApart = std::set<std::pair<long, MovementId>>;

struct AutomaticMatch {
    std::size_t line = 0;       // index into the lines given
    std::size_t movement = 0;   // index into the movements given
    bool operator==(const AutomaticMatch&) const = default;
};

std::vector<AutomaticMatch> automatic_matches(const std::vector<MatchingLine>& lines,
                                              const std::vector<MatchingMovement>& movements, int window_days,
                                              const TakenApart& taken_apart = {});

// A YYMMDD date as a count of days (years 80 to 99 the 1900s, 00 to 79 the
// 2000s), for the days between two dates.
long day_count(float yymmdd);

// Whether two references agree by the rule above; either empty agrees.
bool references_agree(const std::string& bank, const std::string& book);

}  // namespace daybook
