/*
 * Fills the common area with the control strings of one of two screen families, chosen by a
 * one-character machine type. Each family is a constant table, and the chosen one is copied over
 * field by field together with a few strings that both share. A machine type of neither family
 * leaves the common area as it was.
 */
#include "ui/terminal_family.h"

namespace daybook {

namespace {
const std::string kEsc = "\x1b";

// The tables below are filled by position, so a field moved or added here must move in both.
struct FamilyStrings {
    std::string clear_screen, cursor_home, cursor_up, cursor_down, cursor_right;
    std::string address_prefix;
    int offset;
    std::string clear_line, clear_rest, reverse_on, reverse_off, bold_on, bold_off, underline_on, underline_off;
};

// The prefix is a single zero byte, built by count because a "\0" literal would give an empty
// string. ESC [0m ends all attributes at once, so switching bold off also ends reverse and
// underline.
const FamilyStrings kAnsi = {kEsc + "[2J", kEsc + "[0;0H", kEsc + "[1A", kEsc + "[1B", kEsc + "[1C",
                             std::string(1, '\0'), 0, kEsc + "[K", kEsc + "[J", kEsc + "[7m", kEsc + "[0m",
                             kEsc + "[1m", kEsc + "[0m", kEsc + "[4m", kEsc + "[0m"};
// ESC Y addressing sends positions as characters from 32 up, so 31 suits rows and columns counted
// from 1.
const FamilyStrings kSecond = {kEsc + "E", kEsc + "H", kEsc + "A", kEsc + "B", kEsc + "C", kEsc + "Y", 31,
                               kEsc + "K", kEsc + "J", kEsc + "p", kEsc + "q", kEsc + "(", kEsc + ")",
                               kEsc + "0", kEsc + "1"};
}  // namespace

void set_terminal_strings(CommonArea& c, char machine_type) {
    const FamilyStrings* family = nullptr;
    if (machine_type == 'I' || machine_type == ' ') family = &kAnsi;
    if (machine_type == 'A' || machine_type == 'S') family = &kSecond;
    if (!family) return;
    c.clear_screen_string = family->clear_screen;
    c.cursor_home_string = family->cursor_home;
    c.cursor_home_copy = family->cursor_home;
    c.cursor_up_string = family->cursor_up;
    c.cursor_down_string = family->cursor_down;
    c.cursor_right_string = family->cursor_right;
    c.cursor_left_string = "\b";
    c.escape_string = kEsc;
    c.rubout_key = "\b";
    c.bell_string = "\a";
    c.address_prefix = family->address_prefix;
    c.row_offset = family->offset;
    c.column_offset = family->offset;
    c.clear_line_string = family->clear_line;
    c.clear_rest_string = family->clear_rest;
    c.reverse_on_string = family->reverse_on;
    c.reverse_off_string = family->reverse_off;
    c.bold_on_string = family->bold_on;
    c.bold_off_string = family->bold_off;
    c.underline_on_string = family->underline_on;
    c.underline_off_string = family->underline_off;
}

}  // namespace daybook
