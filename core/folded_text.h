// A text folded over lines at its blanks, for wording longer than the
// columns a screen or a form gives it (HMRC's labels of the VAT return's
// boxes, the prompt-payment wording on an invoice).
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace daybook {

// The words of `text` in lines of at most widths[0], widths[1], ...
// characters (the last width for every line after), each word on the line
// it starts if it fits there; a word wider than its line is cut at the width.
std::vector<std::string> folded(std::string_view text, std::initializer_list<std::size_t> widths);
std::vector<std::string> folded(std::string_view text, const std::vector<std::size_t>& widths);

}  // namespace daybook
