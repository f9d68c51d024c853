// While a program waits for a record another terminal holds, its screen
// says so on the bottom row, where no field lives, and the notice goes once
// the record is had; it waits for no key. Each program's console installs
// it for as long as the console lives. What is printed is sent on to the
// printer before the wait, which may be long.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/terminal.h"

namespace daybook {

inline constexpr std::string_view kRecordInUseNotice = "RECORD IN USE - PLEASE WAIT";

// `at_bottom` positions the cursor at row 24, column 1; `clear_line` clears
// to the end of the row. The notice stays installed while the returned
// handle (or a copy) lives.
std::shared_ptr<void> show_lock_waits(Terminal& terminal, Printer& printer, std::string at_bottom,
                                      std::string clear_line);

}  // namespace daybook
