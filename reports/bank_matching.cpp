// Pairing statement lines with book movements by amount, date and reference.
#include "reports/bank_matching.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace daybook {

namespace {

// Letters and digits in capitals, leading zeros dropped.
std::string normalised(const std::string& reference) {
    std::string out;
    // The unsigned type matters: std::isalnum is undefined for negative values other than EOF,
    // which a plain char above 127 could give.
    for (unsigned char c : reference) {
        if (std::isalnum(c)) out += static_cast<char>(std::toupper(c));
    }
    // Zeros go only from the front of the whole result: "000501" becomes "501" but "CHQ 000501"
    // becomes "CHQ000501". A reference of zeros alone becomes empty and counts as none.
    const std::size_t first = out.find_first_not_of('0');
    return first == std::string::npos ? std::string() : out.substr(first);
}

bool both_have_references(const MatchingLine& line, const MatchingMovement& movement) {
    return !normalised(line.reference).empty() && !normalised(movement.reference).empty();
}

// The indices in the order a round takes them: by date, then as given.
template <typename T>
std::vector<std::size_t> in_date_order(const std::vector<T>& items) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts by day count because raw YYMMDD would put 000101 before 991231. The stable sort keeps
    // the given order within a day.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return day_count(items[a].date) < day_count(items[b].date); });
    return order;
}

}  // namespace

long day_count(float yymmdd) {
    const long number = static_cast<long>(yymmdd);
    long year = number / 10000;
    year += year < 80 ? 2000 : 1900;
    const long month = number / 100 % 100, day = number % 100;
    // Days from 1 March of year 0, so that a leap day falls at a year's end.
    const long y = month <= 2 ? year - 1 : year;
    // March becomes month 0 and February 11 of the year before, so 240229 and 240301 come out one
    // day apart.
    const long m = month <= 2 ? month + 9 : month - 3;
    return y * 365 + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
}

bool references_agree(const std::string& bank, const std::string& book) {
    const std::string a = normalised(bank), b = normalised(book);
    if (a.empty() || b.empty() || a == b) return true;
    // "CHQ000501" ends in "501", so they agree. The size test comes first and keeps the
    // subtraction from going below zero.
    return b.size() >= 3 && a.size() > b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}

std::vector<AutomaticMatch> automatic_matches(const std::vector<MatchingLine>& lines,
                                              const std::vector<MatchingMovement>& movements, int window_days,
                                              const TakenApart& taken_apart) {
    const auto may_match = [&](const MatchingLine& line, const MatchingMovement& movement) {
        if (line.pence != movement.pence) return false;
        const long days = day_count(line.date) - day_count(movement.date);
        // Booked 240228 and banked 240301 is 2 days, inside a window of 3; a bank date before the
        // book's gives a negative count and fails.
        if (days < 0 || days > window_days) return false;
        if (!references_agree(line.reference, movement.reference)) return false;
        return !taken_apart.count({line.record, movement.id});
    };
    const std::vector<std::size_t> line_order = in_date_order(lines);
    const std::vector<std::size_t> movement_order = in_date_order(movements);
    std::vector<bool> line_taken(lines.size(), false), movement_taken(movements.size(), false);
    std::vector<AutomaticMatch> matches;
    // The first round takes pairs where both sides have references, so a line without one cannot
    // use up a movement that has a better partner. The second takes whatever is still free.
    for (const bool by_reference : {true, false}) {
        for (std::size_t m : movement_order) {
            if (movement_taken[m]) continue;
            for (std::size_t l : line_order) {
                if (line_taken[l] || !may_match(lines[l], movements[m])) continue;
                if (by_reference && !both_have_references(lines[l], movements[m])) continue;
                line_taken[l] = movement_taken[m] = true;
                // These are positions in the vectors as given, not in date order;
                // match_automatically uses them to look up its own lists.
                matches.push_back({l, m});
                break;
            }
        }
    }
    return matches;
}

}  // namespace daybook
