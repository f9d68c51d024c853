// Stationery layout files (INVOICE.LU, STATMNT.LU): where the printed fields
// of a pre-printed form fall, so that an alignment sample with an "X" in
// every field position can be printed before a run. Read by the invoice
// layout check and by statements; found in the working folder.
//
// Items, separated by commas or line ends:
//   program name, stationery name, form length in lines
//   line, column, length                 one triple per field, lines not decreasing
//   99, column, length                   the end record (its column and length unused)
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/console.h"

namespace daybook {

inline constexpr int kLayoutEndLine = 99;
inline constexpr std::string_view kLineCountIncorrect = "FILE LINE COUNT INCORRECT";

struct LayoutField {
    int line = 0;     // print line of the form, from 1
    int column = 0;   // first print column, from 1
    int length = 0;   // characters
    bool operator==(const LayoutField&) const = default;
};

struct Layout {
    std::string program_name;      // chained to when the layout check ends
    std::string stationery_name;   // INVOICE, STATEMENT: shown in the prompts
    int form_length = 0;           // print lines per form
    std::vector<LayoutField> fields;
};

// Reads the layout file `file_name` from the working folder. When a field's
// line is below the one before it, shows "FILE LINE COUNT INCORRECT" and
// gives nothing: the program then ends. A missing file is run-time error
// 53, one that ends before its end record error 62.
std::optional<Layout> load_layout(Console& console, std::string_view file_name);

// Prints one sample form on the printer, an "X" in every field position,
// and leaves the printer at the top of the next form. A field that reaches
// past column 80 stops the sample with the layout error on the screen,
// "CONTACT YOUR SUPPLIER" and `bells` bells, and gives false: the program
// then ends. A column before 1 or a negative length is run-time error 5.
bool print_layout_sample(Console& console, const Layout& layout, int bells);

// The alignment offer before a run on the stationery: "LOAD THE ...
// STATIONERY" and a key, then "DO YOU WANT TO PRINT A SAMPLE ... ?" centred
// on row 9 with one key awaited 41 columns in: "Y" prints a sample and asks
// again, "N" shows "PLEASE WAIT" and "C" goes on; any other key rings the
// bell. Gives false when a sample stopped on a layout error (the program
// then ends).
bool offer_layout_sample(Console& console, const Layout& layout, int bells);

}  // namespace daybook
