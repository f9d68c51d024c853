// The screens around printing: the warning box before a report, the busy
// indicator, and the program disk prompt used before chaining.
#include "ui/console.h"

namespace daybook {

namespace {
constexpr const char* kWarningLines[] = {
    "  W A R N I N G !!  ", "  ================  ", " YOUR PRINTER  MUST ",
    " BE ON-LINE. IF NOT ", " YOUR DATA FILE MAY ", " BECOME CORRUPTED.. ",
};

void show_warning_box(Console& console, int left_column) {
    std::string out = console.reverse_on();
    out += console.cursor(10, left_column) + box_top(20);
    int row = 11;
    for (const char* line : kWarningLines) out += console.cursor(row++, left_column) + box_middle(line);
    out += console.cursor(17, left_column) + box_bottom(20);
    out += console.reverse_off();
    out += console.cursor(19, 28) + "Press any key to continue.";
    console.print(out);
    console.read_key();
}
}  // namespace

void printer_warning(Console& console) {
    console.print(console.clear_screen());
    show_warning_box(console, 30);
}

void printer_warning_with_heading(Console& console, std::string_view title) {
    console.screen_heading(title);
    show_warning_box(console, 29);
    console.screen_heading(title);
}

void please_wait_on(Console& console) {
    console.print(console.cursor(4, 65) + console.reverse_on() + "PLEASE WAIT" + console.reverse_off());
    console.flush();   // shown while the work goes on, not at the next key
}

void please_wait_off(Console& console) { console.print_at(4, 65, std::string(11, ' ')); }

std::string program_disk_check(Console& console, std::string_view program, std::string_view disk_label) {
    const char machine = console.config(10);
    const bool floppy_machine = machine == 'A' || machine == 'I' || machine == 'G';
    if (console.config(11) == 'H' || !floppy_machine) return std::string(program);
    // A program is on the disk when the suite has it; the prompt repeats
    // until it is there.
    const std::string prompt = "INSERT THE " + std::string(disk_label) + " PROGRAM DISK THEN PRESS ANY KEY";
    while (!console.station().programs.contains(program)) {
        // (80 - length) x 0.5, with a half rounded up as the run time rounds a column
        int column = static_cast<int>((80 - prompt.size() + 1) / 2);
        console.print(console.cursor(23, column) + prompt + console.common().bell_string);
        if (console.read_key() == 'C') return "";
    }
    return std::string(program);
}

}  // namespace daybook
