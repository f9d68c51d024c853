// The small answer checks the invoicing screens share: a typed number (a
// quantity), a whole number in a range, and a stock category code.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "ui/prompt.h"

namespace daybook {

// The largest stock item price and quantity stock maintenance takes (the
// price from 0, the quantity from minus the same).
inline constexpr double kLargestStockPrice = 99999.99;
inline constexpr double kLargestStockQuantity = 999999.99;

// A number as typed: an optional leading "-", digits with at most one
// point, at least one digit, nothing else ("12.5", ".5", "-3"; not "1e5",
// "12,00", "-" or "").
std::optional<double> typed_number(std::string_view typed);

// Digits only, with a value from `lowest` to `highest`.
std::optional<int> typed_whole_number(std::string_view typed, int lowest, int highest);

// Ask options with these command words, and Enter keeping what is shown.
inline AskOptions answer_options(std::vector<CommandWord> commands, bool keep_on_enter = false) {
    AskOptions options;
    options.commands = std::move(commands);
    options.keep_on_enter = keep_on_enter;
    return options;
}

// One or two capital letters.
bool is_category_code(std::string_view typed);

}  // namespace daybook
