// Reading a bank's dates, amounts and texts.
#include "exchange/bank_statement_text.h"

#include <algorithm>
#include <cstdlib>

#include "exchange/exchange_text.h"
#include "core/dates.h"
#include "core/money.h"
#include "reports/bank_matching.h"

namespace daybook {

namespace {

// Takes single fields of a bank's file to checked values, then settles the statement those values
// make up. The field readers, bank_amount, bank_date and bank_text, each answer nothing for a
// field they cannot take, and bank_text also says why. settle_statement_order comes after them and
// needs the list of lines complete, since it compares the first day with the last and carries a
// balance from line to line. Sums and comparisons of money are made in whole pence.
bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The range of years is tested before the century is dropped: without it 1887 would pass as 1987.
// Since the range spans exactly a hundred years, two digits name one year. check_date is given the
// day first, so 15 March 1987 goes in as "150387".
std::optional<float> calendar_date(int year, int month, int day) {
    if (year < 1980 || year > 2079) return std::nullopt;
    char typed[16];
    std::snprintf(typed, sizeof typed, "%02d%02d%02d", day % 100, month % 100, year % 100);
    const DateCheck checked = check_date(typed);
    if (!checked.valid) return std::nullopt;
    return checked.number;
}

// Blanks in front of the formatted figure are taken off first, so that the sign stands directly
// against it.
std::string money_text(double amount) {
    std::string text = format_money(amount);
    text.erase(0, text.find_first_not_of(' '));
    return (amount < 0 ? "-" : "") + text;
}

}  // namespace

// The amount is built from whole numbers, not parsed as a double: "-1250.5" gives 125000 pence for
// the whole part and 50 for the decimals, 125050 together, and the sign is put on last.
std::optional<double> bank_amount(std::string_view field) {
    std::string text = spreadsheet_amount(field);
    if (text.starts_with('+')) text.erase(0, 1);
    const bool negative = text.starts_with('-');
    const std::string digits = text.substr(negative ? 1 : 0);
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string decimals = point == std::string::npos ? "" : digits.substr(point + 1);
    if (whole.empty() && decimals.empty()) return std::nullopt;
    // A point must have a digit after it, so "5." is refused while ".5" is taken as 50 pence.
    // Twelve digits at most keep the multiplication by 100 well inside a long long.
    if ((!whole.empty() && !all_digits(whole)) || (point != std::string::npos && !all_digits(decimals)) ||
        decimals.size() > 2 || whole.size() > 12) {
        return std::nullopt;
    }
    long long pence = whole.empty() ? 0 : std::atoll(whole.c_str()) * 100;
    if (!decimals.empty()) pence += std::atoll(decimals.c_str()) * (decimals.size() == 1 ? 10 : 1);
    return pounds_of(negative ? -pence : pence);
}

// The shape of the text decides how it is read, and a text that has one shape but fails its checks
// is not tried as another. The digit and length checks come before std::stoi, which would throw on
// a text without digits.
std::optional<float> bank_date(std::string_view field) {
    const std::string text = trimmed(field);
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const std::string y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
        if (!all_digits(y) || !all_digits(m) || !all_digits(d)) return std::nullopt;
        return calendar_date(std::stoi(y), std::stoi(m), std::stoi(d));
    }
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string::npos ? first : text.find('/', first + 1);
    if (second != std::string::npos) {
        const std::string d = text.substr(0, first), m = text.substr(first + 1, second - first - 1),
                          y = text.substr(second + 1);
        // An empty part fails all_digits, and a third slash would land in the year and fail there.
        if (d.size() > 2 || m.size() > 2 || y.size() != 4 || !all_digits(d) || !all_digits(m) || !all_digits(y))
            return std::nullopt;
        return calendar_date(std::stoi(y), std::stoi(m), std::stoi(d));
    }
    // OFX: YYYYMMDD, then perhaps HHMMSS.XXX[-5:EST].
    if (text.size() >= 8 && all_digits(text.substr(0, 8)) && (text.size() == 8 || std::isdigit(text[8]) || text[8] == '[')) {
        // The day is taken as written: the time and zone after it are dropped and do not move it
        // to another day.
        return calendar_date(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)), std::stoi(text.substr(6, 2)));
    }
    return std::nullopt;
}

// The whole text is converted before it is cut, so a character that cannot be held refuses the
// field even when it stands beyond the width.
std::optional<std::string> bank_text(std::string_view utf8, std::size_t width, std::string& why) {
    const std::string text = trimmed(utf8);
    const std::optional<std::string> converted = cp437_from_utf8(text);
    if (!converted) {
        const std::optional<char32_t> refused = first_character_not_held(text);
        why = (refused ? character_named(*refused) : std::string("a character")) +
              " is not a character the suite can hold (it keeps the PC character set, without control characters)";
        return std::nullopt;
    }
    // The cut may fall just after a blank, which is then taken off: "AB CD" at width 3 becomes
    // "AB".
    std::string value = converted->substr(0, width);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
}

void settle_statement_order(BankFileStatement& statement, ImportReport& report) {
    std::vector<BankFileLine>& lines = statement.lines;
    // Days are compared by day_count because stored YYMMDD numbers go backwards at the century:
    // 000101 is less than 991231. The list is reversed, not sorted, so that lines of the same day
    // are turned round too and their balances still follow on.
    if (lines.size() >= 2 && day_count(lines.front().date) > day_count(lines.back().date)) {
        std::reverse(lines.begin(), lines.end());
    }
    // Empty until the first balance is met, so nothing is checked before it. Lines without a
    // balance are added in: 100.00, then -20.00 with none, then 5.00 must come to 85.00.
    std::optional<long long> running;
    for (const BankFileLine& l : lines) {
        if (running) *running += pence_of(l.amount);
        if (!l.balance) continue;
        const long long given = pence_of(*l.balance);
        if (running && *running != given) {
            report.notes.push_back("line " + std::to_string(l.line) + ": the balance " + money_text(*l.balance) +
                                   " is not the balance before it plus the amount (" + money_text(pounds_of(*running)) +
                                   "): a line missing from the file?");
        }
        // Going on from the bank's own figure means one gap is noted once, not again at each later
        // balance.
        running = given;
    }
    // A balance already set is kept. Otherwise the walk runs from the end, adding amounts until it
    // meets a balance: 100.00 followed by lines of -20.00 and 5.00 closes at 85.00. With no
    // balance on any line the closing balance stays empty.
    if (!statement.closing_balance) {
        // The last balance given, and the lines after it, at the last day.
        long long after = 0;
        for (auto l = lines.rbegin(); l != lines.rend(); ++l) {
            if (!l->balance) {
                after += pence_of(l->amount);
                continue;
            }
            statement.closing_balance = pounds_of(pence_of(*l->balance) + after);
            statement.closing_date = lines.back().date;
            break;
        }
    }
}

}  // namespace daybook
