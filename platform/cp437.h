// The PC character set of the suite's texts, and its translation to UTF-8
// for terminals that expect it. Control codes (below 32) and 127 pass through.
#pragma once
#include <string>
#include <string_view>

namespace daybook {

std::string cp437_to_utf8(std::string_view bytes);
// The character code of one CP437 byte as a Unicode code point.
char32_t cp437_code_point(unsigned char byte);

}  // namespace daybook
