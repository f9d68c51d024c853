/*
 * Runs a byte stream through a libvterm terminal and reads the resulting screen back. feed()
 * advances the emulation, and the queries look at its current state, so they reflect everything
 * fed up to that point. Text and attributes come from single cells and the cursor from the
 * terminal state. A bell leaves no mark in the cells, so a callback counts it as it arrives.
 */
#include "tests/support/emulated_screen.h"

#include <vterm.h>

namespace daybook::testing {

namespace {
// The code point's size picks one to four bytes. U+2500 takes three: 0xE2 from the top four bits,
// then 0x94 and 0x80 from six bits each.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// libvterm counts from 0, so row 1, column 1 becomes {0, 0}.
VTermScreenCell cell_at(VTermScreen* screen, int row, int column) {
    VTermScreenCell cell{};
    VTermPos pos{row - 1, column - 1};
    vterm_screen_get_cell(screen, pos, &cell);
    return cell;
}
}  // namespace

EmulatedScreen::EmulatedScreen() : vt_(vterm_new(24, 80)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // Static because libvterm keeps the pointer to this table, not a copy. `this` is passed
    // alongside it, so each screen counts its own bells.
    static VTermScreenCallbacks callbacks{};
    callbacks.bell = &EmulatedScreen::on_bell;
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // libvterm needs this reset before the screen is used.
    vterm_screen_reset(screen_, 1);
}

EmulatedScreen::~EmulatedScreen() { vterm_free(vt_); }

int EmulatedScreen::on_bell(void* user) {
    ++static_cast<EmulatedScreen*>(user)->bells_;
    return 1;
}

void EmulatedScreen::feed(std::string_view utf8) { vterm_input_write(vt_, utf8.data(), utf8.size()); }

std::string EmulatedScreen::text(int row, int column, int length) const {
    std::string out;
    // Stops at the right edge: text(1, 79, 5) returns two cells.
    for (int c = column; c < column + length && c <= 80; ++c) {
        VTermScreenCell cell = cell_at(screen_, row, c);
        // A cell never written holds 0 and is shown as a blank, which keeps later text in its
        // column. Combining characters after the first code point are dropped.
        append_utf8(out, cell.chars[0] ? cell.chars[0] : ' ');
    }
    return out;
}

std::string EmulatedScreen::row(int r) const {
    std::string out = text(r, 1, 80);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool EmulatedScreen::bold(int row, int column) const { return cell_at(screen_, row, column).attrs.bold; }
bool EmulatedScreen::reverse(int row, int column) const { return cell_at(screen_, row, column).attrs.reverse; }
bool EmulatedScreen::underline(int row, int column) const {
    return cell_at(screen_, row, column).attrs.underline != 0;
}

int EmulatedScreen::cursor_row() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

int EmulatedScreen::cursor_column() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

std::string EmulatedScreen::dump() const {
    std::string out;
    for (int r = 1; r <= 24; ++r) {
        std::string number = std::to_string(r);
        out += std::string(2 - number.size(), ' ') + number + "|" + row(r) + "\n";
    }
    return out;
}

}  // namespace daybook::testing
