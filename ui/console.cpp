// The per-program tables and the screen functions.
#include "ui/console.h"
#include "ui/lock_wait_notice.h"

#include <algorithm>

namespace daybook {

namespace {
constexpr char kBoxTopLeft = '\xC9', kBoxTopRight = '\xBB', kBoxBottomLeft = '\xC8', kBoxBottomRight = '\xBC',
               kBoxHorizontal = '\xCD', kBoxVertical = '\xBA';
}

// The tables are built once for each console, so that placing the cursor later only joins two
// ready strings. The lock notice must be installed after them, because its text comes from
// cursor(24, 1), which reads both tables.
Console::Console(Station& station) : station_(station) {
    const CommonArea& c = station_.common;
    title_factor_ = c.emphasis_on_string.empty() ? 1 : 2;
    // Screen positions count from 1, so slot 0 of both tables stays empty and a row or column
    // indexes them directly.
    for (int r = 1; r <= 24; ++r) row_part_[r] = c.escape_string + "[" + std::to_string(r);
    for (int col = 1; col <= 80; ++col) column_part_[col] = ";" + std::to_string(col) + "H";
    std::string line_part = "\r\n" + c.clear_line_string;
    line_part_length_ = line_part.size();
    clear_rest_text_ = c.clear_line_string;
    // One clear string for the starting row, then 24 pairs of a line move and a clear;
    // clear_below() cuts what it needs from the front.
    for (int i = 0; i < 24; ++i) clear_rest_text_ += line_part;
    debug_ = c.config(23) == 'Y';
    lock_wait_notice_ = show_lock_waits(station_.terminal, station_.printer, cursor(24, 1), c.clear_line_string);
}

std::optional<Console> start_program(Station& station) {
    if (station.common.start_marker != "O.K.") return std::nullopt;
    return std::optional<Console>(std::in_place, station);
}

void Console::print(std::string_view bytes) {
    if (bytes.find('\0') == std::string_view::npos) {
        station_.terminal.write(bytes);
        return;
    }
    std::string shown(bytes);
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    station_.terminal.write(shown);
}

std::string Console::cursor(int row, int column) const {
    // A position off the screen is pulled to its edge, which also keeps both table indexes in
    // range: cursor(30, 0) gives row 24, column 1.
    row = std::clamp(row, 1, 24);
    column = std::clamp(column, 1, 80);
    return row_part_[row] + column_part_[column];
}

std::string Console::clear_line_at(int row, int column) const {
    return cursor(row, column) + common().clear_line_string + cursor(row, column);
}

std::string Console::clear_below(int row, int column) const {
    row = std::clamp(row, 1, 24);
    // One pair for each row below the starting one: from row 22 that is the clear string and two
    // pairs, which clear rows 22, 23 and 24. No line feed is sent from row 24, where it would
    // scroll the screen.
    std::size_t length = static_cast<std::size_t>(24 - row) * line_part_length_ + common().clear_line_string.size();
    return cursor(row, column) + clear_rest_text_.substr(0, length) + cursor(row, column);
}

void Console::screen_heading(std::string_view title) {
    std::string out = clear_screen() + bold_off();
    out += cursor(2, 1) + common().company_name;
    out += cursor(2, 65) + "DATE " + common().run_date;
    out += cursor(3, 36) + " " + std::string(kVersionLabel) + " ";
    if (!title.empty()) {
        // A title of 20 characters starts at column 30. One of 79 or 80 characters works out at 0,
        // which is raised to column 1.
        int column = std::max(1, static_cast<int>((80 - title.size()) / 2));
        out += cursor(5, column) + title_on() + std::string(title) + title_off();
    }
    print(out);
}

std::string box_top(std::size_t inside_width) {
    return std::string(1, kBoxTopLeft) + std::string(inside_width, kBoxHorizontal) + kBoxTopRight;
}
// The text is neither padded nor cut, so it must be exactly as long as the inside_width given for
// the top and bottom rows, or the right edge will not line up.
std::string box_middle(std::string_view inside) {
    return std::string(1, kBoxVertical) + std::string(inside) + kBoxVertical;
}
std::string box_bottom(std::size_t inside_width) {
    return std::string(1, kBoxBottomLeft) + std::string(inside_width, kBoxHorizontal) + kBoxBottomRight;
}

}  // namespace daybook
