// One program's screen and keyboard: the tables every program builds from
// the common area when it starts, the screen functions that return control
// strings, the field editor and the shared entry routines built on it.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/money.h"
#include "ui/station.h"

namespace daybook {

inline constexpr std::string_view kVersionLabel = "v3.25";

class Console {
public:
    explicit Console(Station& station);

    Station& station() { return station_; }
    CommonArea& common() { return station_.common; }
    const CommonArea& common() const { return station_.common; }
    char config(int position) const { return station_.common.config(position); }

    // Screen functions: each returns the string to print.
    std::string cursor(int row, int column) const;
    std::string clear_line_at(int row, int column) const;
    std::string clear_below(int row, int column) const;
    const std::string& clear_screen() const { return common().clear_screen_string; }
    const std::string& bold_on() const { return common().bold_on_string; }
    const std::string& bold_off() const { return common().bold_off_string; }
    const std::string& reverse_on() const { return common().reverse_on_string; }
    const std::string& reverse_off() const { return common().reverse_off_string; }
    std::string title_on() const { return common().bold_on_string + common().underline_on_string; }
    std::string title_off() const { return common().underline_off_string + common().bold_off_string; }

    // Sends bytes to the terminal. A NUL byte goes as a blank: a field read
    // from past the end of a file is NULs, which a terminal drops, sliding
    // the rest of the line to the left; no control string of the screen
    // holds one.
    void print(std::string_view bytes);
    void print_at(int row, int column, std::string_view text) { print(cursor(row, column) + std::string(text)); }
    void bell() { print(common().bell_string); }
    // The screen is sent before each key is read; this sends it now.
    void flush() { station_.terminal.flush(); }
    // What is printed reaches the printer before the program waits for a
    // key, not whenever the printer's buffer fills.
    int read_key() {
        station_.printer.flush();
        return station_.terminal.read_key();
    }

    // Clears the screen and shows the company, run date, version and title.
    void screen_heading(std::string_view title);

    // Reads a field of up to `width` characters at the cursor. With
    // keep_on_enter, a first Enter returns "" leaving the shown value alone.
    std::string field_entry(int width, bool keep_on_enter = false);
    std::string field_entry_at(int row, int column, int width, bool keep_on_enter = false) {
        print(cursor(row, column));
        return field_entry(width, keep_on_enter);
    }

    // The date field of an entry: "E" and "C" come back as commands; Enter
    // alone repeats the last date accepted (the run date at first); "R" is
    // the run date. A refused date rings the bell and is asked again.
    struct DateEntry {
        enum class Kind { kDate, kEnd, kCancel } kind = Kind::kDate;
        std::string text;    // DD.MM.YY
        float number = 0;    // YYMMDD
    };
    DateEntry enter_date(int row, int column);
    const std::string& last_date() const { return last_date_; }

    // An amount as format_money shows it; "SIZE ERROR" rings the bell, and
    // with the debug switch on the free memory is shown on row 3.
    std::string money(double amount, MoneyStyle style = MoneyStyle::kStandard, double limit = kMoneyLimit);
    std::string money_signed(double amount, const SignSuffix& suffix = kDefaultSignSuffix,
                             MoneyStyle style = MoneyStyle::kStandard, double limit = kMoneyLimit);
    // What money() does besides formatting, for an amount's text formatted
    // by a pure line builder: the bell for "SIZE ERROR", the debug line.
    void money_shown(std::string_view text);
    // The same for a printed line built by a pure line builder: the bell for
    // each "SIZE ERROR" in it, and the debug line.
    void amounts_shown(std::string_view line);

    int title_factor() const { return title_factor_; }
    bool debug() const { return debug_; }

private:
    Station& station_;
    std::array<std::string, 25> row_part_;
    std::array<std::string, 81> column_part_;
    std::string clear_rest_text_;
    std::size_t line_part_length_ = 0;
    int title_factor_ = 1;
    bool debug_ = false;
    std::string last_date_;
    std::shared_ptr<void> lock_wait_notice_;   // "RECORD IN USE" while a lock is waited for
};

// The start-up sequence every program but data set-up runs first. Returns
// nothing when the program was not started through the start-up program
// (start marker not "O.K."): it must then end at once, touching nothing.
std::optional<Console> start_program(Station& station);

// The printer warning box every printing program shows before it prints;
// waits for one key. The validation report draws its heading with `title`
// before and after the key and puts the box one column further left.
void printer_warning(Console& console);
void printer_warning_with_heading(Console& console, std::string_view title);
void please_wait_on(Console& console);
void please_wait_off(Console& console);

// Before chaining on a floppy-disk system: asks for the program disk until
// the program is there. Returns the program name to chain to, or "" when
// the user typed "C" at the prompt to cancel (the caller asks again, or
// starts the check afresh).
std::string program_disk_check(Console& console, std::string_view program, std::string_view disk_label);

// Double-line box rows around a text: top, middle, bottom (CP437 bytes).
std::string box_top(std::size_t inside_width);
std::string box_middle(std::string_view inside);
std::string box_bottom(std::size_t inside_width);

}  // namespace daybook
