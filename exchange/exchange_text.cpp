// Texts between CP437 and UTF-8, and amounts in whole pence.
#include "exchange/exchange_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/money.h"
#include "platform/cp437.h"

namespace daybook {

namespace {

bool is_control(unsigned char byte) { return byte < 32 || byte == 127; }

// The CP437 byte of each code point of the upper half.
const std::map<char32_t, unsigned char>& upper_half_bytes() {
    // Built on the first call and kept for the life of the program, so later lookups only search
    // the map.
    static const std::map<char32_t, unsigned char> bytes = [] {
        std::map<char32_t, unsigned char> table;
        for (int b = 0x80; b <= 0xFF; ++b) table.emplace(cp437_code_point(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
        return table;
    }();
    return bytes;
}

}  // namespace

// `at` must be below text.size(), since the lead byte is read unchecked. The lead byte gives the
// length and top bits, and each following byte adds six: E2 82 AC starts at 2, becomes 0x82, then
// 0x20AC.
std::optional<char32_t> utf8_code_point(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    if (at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(at + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lowest code point that needs each length, indexed by length. C0 80 decodes to 0, below
    // the 0x80 two bytes require, so it is refused; surrogates and values above 0x10FFFF are
    // refused as well.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // Moved only once every check has passed, which keeps the promise that a failure leaves `at`
    // alone.
    at += static_cast<std::size_t>(length);
    return cp;
}

// Does no checking of its own, so the caller must pass a valid code point. U+00A3 becomes C2 A3.
void append_utf8(std::string& out, char32_t cp) {
    const auto byte = [&](char32_t b) { out += static_cast<char>(b); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6)), byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12)), byte(0x80 | ((cp >> 6) & 0x3F)), byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18)), byte(0x80 | ((cp >> 12) & 0x3F)), byte(0x80 | ((cp >> 6) & 0x3F)),
            byte(0x80 | (cp & 0x3F));
    }
}

namespace {

// The CP437 byte of a code point, or nothing when the suite cannot hold it.
std::optional<char> held_byte(char32_t cp) {
    // Below 0x80 the code point is its own byte and needs no lookup.
    if (cp < 0x80) {
        if (is_control(static_cast<unsigned char>(cp))) return std::nullopt;
        return static_cast<char>(cp);
    }
    const auto found = upper_half_bytes().find(cp);
    if (found == upper_half_bytes().end()) return std::nullopt;
    return static_cast<char>(found->second);
}

}  // namespace

// Only spaces count as blanks, and a text of nothing else comes back empty.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string exported_text(std::string_view stored) {
    std::string text(stored);
    // Control bytes are blanked before the end is stripped, so trailing ones vanish with the
    // blanks. Leading blanks stay, which is why callers wanting neither wrap this in trimmed.
    for (char& c : text) {
        if (is_control(static_cast<unsigned char>(c))) c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return cp437_to_utf8(text);
}

std::optional<std::string> cp437_from_utf8(std::string_view utf8) {
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::optional<char32_t> cp = utf8_code_point(utf8, at);
        // One bad or unheld character refuses the whole text; what was converted so far is
        // dropped, never returned in part.
        if (!cp) return std::nullopt;
        const std::optional<char> byte = held_byte(*cp);
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

std::optional<char32_t> first_character_not_held(std::string_view utf8) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::optional<char32_t> cp = utf8_code_point(utf8, at);
        // Malformed input gives the same answer as a text wholly held, so callers must know the
        // UTF-8 is valid first.
        if (!cp) return std::nullopt;
        if (!held_byte(*cp)) return cp;
    }
    return std::nullopt;
}

std::string character_named(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return std::string(code) + " (a control character)";
    std::string shown = "\"";
    append_utf8(shown, cp);
    return shown + "\" (" + code + ")";
}

std::string decimal_text(long long pence) {
    const long long whole = std::llabs(pence);
    // Works on the absolute value and puts the sign on separately, because -50 / 100 is 0 and
    // would lose its minus: -50 gives "-0.50". The cents are padded, so 1205 gives "12.05" and not
    // "12.5".
    std::string cents = std::to_string(whole % 100);
    if (cents.size() < 2) cents = "0" + cents;
    return (pence < 0 ? "-" : "") + std::to_string(whole / 100) + "." + cents;
}

std::string pounds_text(long long pence) {
    // The sign is taken off first so that it can stand before the pound sign: -1200 gives
    // "-£12.00".
    const std::string digits = decimal_text(pence < 0 ? -pence : pence);
    return (pence < 0 ? "-\u00A3" : "\u00A3") + digits;
}

}  // namespace daybook
