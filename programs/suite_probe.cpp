// A small program for trying a terminal: a heading, a double-line box and
// one field, whose text it shows back before it ends.
#include "programs/suite_probe.h"

#include "ui/console.h"
#include "ui/program_entry.h"

namespace daybook {

std::string suite_probe(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        console.screen_heading("TERMINAL PROBE");
        const std::string note = " TYPE A WORD ";
        console.print_at(8, 30, box_top(note.size()));
        console.print_at(9, 30, box_middle(note));
        console.print_at(10, 30, box_bottom(note.size()));
        console.print_at(12, 20, "ENTER TEXT - ");
        std::string text = console.field_entry(10);
        console.print_at(14, 20, "YOU TYPED [" + text + "]");
        console.print_at(16, 20, "PRESS ANY KEY");
        console.read_key();
        console.print(console.clear_screen());
        return "";
    });
}

}  // namespace daybook
