// Reading a stationery layout.
#include "store/layout_file.h"

#include <cmath>

#include "platform/run_time_error.h"
#include "platform/sequential_file.h"

namespace daybook {

namespace {

// A number item read into an integer variable: rounded, and error 6 when it
// does not fit in 16 bits.
int read_integer(SequentialReader& input, std::string_view file_name) {
    // Rounding comes before the range test, so 32767.4 is accepted as 32767 while 32767.5 becomes
    // 32768 and overflows.
    const double value = std::nearbyint(input.read_number());
    if (value < -32768 || value > 32767) throw RunTimeError(kOverflow, std::string(file_name));
    return static_cast<int>(value);
}

}  // namespace

std::optional<Layout> read_layout(const Drives& drives, std::string_view file_name) {
    SequentialReader input(drives.host_path(file_name));
    Layout layout;
    layout.program_name = input.read_item();
    layout.stationery_name = input.read_item();
    layout.form_length = read_integer(input, file_name);
    int previous_line = 0;
    while (true) {
        LayoutField field;
        field.line = read_integer(input, file_name);
        field.column = read_integer(input, file_name);
        field.length = read_integer(input, file_name);
        if (previous_line > field.line) return std::nullopt;
        if (field.line == kLayoutEndLine) break;
        layout.fields.push_back(field);
        previous_line = field.line;
    }
    return layout;
}

}  // namespace daybook
