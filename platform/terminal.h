// The workstation's screen and keyboard as a program sees them: bytes out
// (CP437 text and control strings), one key code in at a time.
#pragma once
#include <string_view>

namespace daybook {

// Key codes a program can receive besides the printable characters.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyRubout = 8;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyFunction = 0;   // any cursor or function key

class Terminal {
public:
    virtual ~Terminal() = default;
    virtual void write(std::string_view bytes) = 0;
    // Waits for the next key; throws InputEnded when there will be none. A
    // terminal that holds back what was written shows it before it waits.
    virtual int read_key() = 0;
    // Shows at once whatever has been written and not yet shown.
    virtual void flush() {}
};

}  // namespace daybook
