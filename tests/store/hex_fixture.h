// Small helpers for byte-exact record tests: records written as hex pairs
// ("00 3C 1C 8E") and texts, and shown as hex when they differ.
#pragma once
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace daybook::testing {

// Bytes from hex pairs; blanks between pairs are ignored.
inline std::string from_hex(std::string_view hex) {
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) throw std::invalid_argument("not hex");
        int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10);
        if (high < 0) high = v;
        else {
            out += static_cast<char>(high * 16 + v);
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd hex");
    return out;
}

inline std::string to_hex(std::string_view bytes) {
    std::string out;
    char pair[4];
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02X ", c);
        out += pair;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

inline std::string spaces(std::size_t n) { return std::string(n, ' '); }
inline std::string zeros(std::size_t n) { return std::string(n, '\0'); }

}  // namespace daybook::testing
