// Stationery layout files (INVOICE.LU, STATMNT.LU): where the printed fields
// of a pre-printed form fall, so that an alignment sample with an "X" in
// every field position can be printed before a run (ui/layout_sample.h).
// Read by the invoice layout check and by statements; found in the working
// folder.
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

#include "platform/drives.h"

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

// Reads the layout file `file_name` from the working folder; nothing when a
// field's line is below the one before it ("FILE LINE COUNT INCORRECT"). A
// missing file is run-time error 53, one that ends before its end record
// error 62.
std::optional<Layout> read_layout(const Drives& drives, std::string_view file_name);

}  // namespace daybook
