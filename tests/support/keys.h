// Scripted keystrokes in a readable notation: plain characters stand for
// themselves; {Enter}, {Esc}, {Rubout} (Backspace), {Up} {Down} {Left}
// {Right} {F1}..{F10} (each the single code a cursor or function key gives),
// {Ctrl-C}, {Tab}, {LBrace} for "{" and {Key:N} for any code N.
#pragma once
#include <deque>
#include <string_view>

namespace daybook::testing {

std::deque<int> parse_keys(std::string_view script);

}  // namespace daybook::testing
