// What the invoicing screens' questions share: the stock limits, and the
// ask options of their answers (the checks of the typed text are
// core/text.h).
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "ui/prompt.h"

namespace daybook {

// The largest stock item price and quantity stock maintenance takes (the
// price from 0, the quantity from minus the same).
inline constexpr double kLargestStockPrice = 99999.99;
inline constexpr double kLargestStockQuantity = 999999.99;

// Ask options with these command words, and Enter keeping what is shown.
inline AskOptions answer_options(std::vector<CommandWord> commands, bool keep_on_enter = false) {
    AskOptions options;
    options.commands = std::move(commands);
    options.keep_on_enter = keep_on_enter;
    return options;
}

}  // namespace daybook
