// Texts and amounts as they leave and enter the suite: stored CP437 texts
// as UTF-8 and back, blanks trimmed, whole pence (pence_of, the suite's
// rounding) as text.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/money.h"

namespace daybook {

// Without the blanks at either end.
std::string trimmed(std::string_view text);

// A stored text as UTF-8 with its trailing blanks removed; control bytes
// (below 32 and 127) become blanks.
std::string exported_text(std::string_view stored);

// UTF-8 text in the suite's character set, or nothing when it is not valid
// UTF-8, holds a character CP437 has no place for, or a control character.
std::optional<std::string> cp437_from_utf8(std::string_view utf8);

// The next code point of UTF-8 text from `at`, moving past it; nothing
// (and `at` left where it was) when the bytes there are not a well-formed,
// shortest-form sequence.
std::optional<char32_t> utf8_code_point(std::string_view text, std::size_t& at);
void append_utf8(std::string& out, char32_t code_point);

// The first character of valid UTF-8 text that cp437_from_utf8 refuses,
// or nothing when it takes them all.
std::optional<char32_t> first_character_not_held(std::string_view utf8);

// A character as a message names it: "\"€\" (U+20AC)", or for a control
// character, which would upset the message, "U+0009 (a control character)".
std::string character_named(char32_t code_point);

// Whole pence with two decimals: "1234.56", "-12.00".
std::string decimal_text(long long pence);

// Whole pence in pounds sterling for the journal: "£1234.56", "-£12.00".
std::string pounds_text(long long pence);

}  // namespace daybook
