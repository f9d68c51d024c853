// The alignment sample of a stationery layout (store/layout_file.h) as the
// programs that print on pre-printed forms show and print it.
#pragma once
#include <optional>
#include <string_view>

#include "store/layout_file.h"
#include "ui/console.h"

namespace daybook {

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
