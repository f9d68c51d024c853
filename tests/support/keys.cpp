/*
 * Turns a readable script into the key codes a program would read, in one pass from left to right.
 * Text outside braces gives one code per byte, and a braced name gives exactly one code. An
 * unknown name or an unclosed brace throws, so a mistyped script fails at once.
 */
#include "tests/support/keys.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/terminal.h"

namespace daybook::testing {

std::deque<int> parse_keys(std::string_view script) {
    // std::less<> lets find() take a string_view without building a string.
    static const std::map<std::string, int, std::less<>> named = {
        {"Enter", kKeyEnter}, {"Esc", kKeyEscape}, {"Rubout", kKeyRubout}, {"Up", kKeyFunction},
        {"Down", kKeyFunction}, {"Left", kKeyFunction}, {"Right", kKeyFunction}, {"Ctrl-C", 3},
        {"Tab", 9}, {"LBrace", '{'}, {"F1", kKeyFunction}, {"F2", kKeyFunction}, {"F3", kKeyFunction},
        {"F4", kKeyFunction}, {"F5", kKeyFunction}, {"F6", kKeyFunction}, {"F7", kKeyFunction},
        {"F8", kKeyFunction}, {"F9", kKeyFunction}, {"F10", kKeyFunction}, {"Del", 127},
    };
    std::deque<int> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            // The cast keeps bytes from 0x80 up as 128 to 255 instead of negative codes.
            keys.push_back(static_cast<unsigned char>(script[i]));
            continue;
        }
        auto close = script.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
        std::string_view name = script.substr(i + 1, close - i - 1);
        if (name.substr(0, 4) == "Key:") {
            // {Key:27} pushes 27; text that does not start with a number makes stoi throw.
            keys.push_back(std::stoi(std::string(name.substr(4))));
        } else {
            auto it = named.find(name);
            if (it == named.end()) throw std::invalid_argument("unknown key {" + std::string(name) + "}");
            keys.push_back(it->second);
        }
        i = close;
    }
    return keys;
}

}  // namespace daybook::testing
