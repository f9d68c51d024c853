// Texts and amounts as they leave and enter the suite: stored CP437 texts
// as UTF-8 and back, blanks trimmed, whole pence (pence_of, the suite's
// rounding) as text.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "framework/money.h"

namespace daybook {

// Without the blanks at either end.
std::string trimmed(std::string_view text);

// A stored text as UTF-8 with its trailing blanks removed; control bytes
// (below 32 and 127) become blanks.
std::string exported_text(std::string_view stored);

// UTF-8 text in the suite's character set, or nothing when it is not valid
// UTF-8, holds a character CP437 has no place for, or a control character.
std::optional<std::string> cp437_from_utf8(std::string_view utf8);

// Whole pence with two decimals: "1234.56", "-12.00".
std::string decimal_text(long long pence);

// Whole pence in pounds sterling for the journal: "£1234.56", "-£12.00".
std::string pounds_text(long long pence);

}  // namespace daybook
