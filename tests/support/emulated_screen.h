// A 24 x 80 terminal emulated by libvterm, fed the same UTF-8 byte stream a
// user's terminal receives. Rows and columns are 1-based, as on the screen.
#pragma once
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace daybook::testing {

class EmulatedScreen {
public:
    EmulatedScreen();
    ~EmulatedScreen();
    EmulatedScreen(const EmulatedScreen&) = delete;
    EmulatedScreen& operator=(const EmulatedScreen&) = delete;

    void feed(std::string_view utf8);
    // Text of `length` cells from (row, column), as UTF-8.
    std::string text(int row, int column, int length) const;
    std::string row(int row) const;   // the whole row, trailing blanks removed
    bool bold(int row, int column) const;
    bool reverse(int row, int column) const;
    bool underline(int row, int column) const;
    int cursor_row() const;
    int cursor_column() const;
    int bells() const { return bells_; }
    // Every row, numbered, for failure messages.
    std::string dump() const;

private:
    static int on_bell(void* user);
    VTerm* vt_;
    VTermScreen* screen_;
    int bells_ = 0;
};

}  // namespace daybook::testing
