// Where a posting run's printed pages go without a screen: the common area
// (company, run date, print settings), the printer, and what a screen does,
// when there is one, with each amount printed (the bell for "SIZE ERROR",
// the debug line of free memory); and the clock of the workstation, which
// dates the run's records in the entries file (the system's when none).
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/common_area.h"
#include "core/money.h"
#include "platform/clock.h"
#include "platform/printer.h"

namespace daybook {

// Told the text of each amount as it is printed; empty without a screen.
using AmountShown = std::function<void(std::string_view text)>;

struct RunPrinting {
    const CommonArea& common;
    Printer& printer;
    AmountShown shown;
    const Clock* clock = nullptr;
};

// format_money of the amount, told to `shown` when there is one.
inline std::string printed_money(double amount, const AmountShown& shown) {
    std::string text = format_money(amount);
    if (shown) shown(text);
    return text;
}

}  // namespace daybook
