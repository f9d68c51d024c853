// The invoice layout check and sample.
#include "invoicing/invoice_layout.h"

#include "platform/terminal.h"
#include "ui/console.h"
#include "ui/layout_sample.h"
#include "ui/program_entry.h"

namespace daybook {

namespace {

constexpr std::string_view kInvoiceLayoutFile = "INVOICE.LU";
constexpr int kLayoutErrorBells = 200;
constexpr int kQuestionRow = 9;

// The division drops any half column, so an odd remainder leans left: 20 characters start at
// column 30, 21 characters at column 29. The subtraction is unsigned, so the text must be no
// longer than 80 characters.
int centred_column(std::string_view text) { return static_cast<int>((80 - text.size()) / 2); }

void show_centred(Console& console, int row, std::string_view text) {
    console.print(console.clear_line_at(row, 1) + console.cursor(row, centred_column(text)) + std::string(text));
}

}  // namespace

std::string invoice_layout(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        const std::optional<Layout> layout = load_layout(console, kInvoiceLayoutFile);
        if (!layout) return "";   // "FILE LINE COUNT INCORRECT" is on the screen
        const std::string& name = layout->stationery_name;

        console.screen_heading("PRINT SAMPLE " + name + "S");
        show_centred(console, kQuestionRow, "LOAD THE " + name + " STATIONERY THEN PRESS ANY KEY TO CONTINUE");
        console.read_key();

        const std::string question = "DO YOU WANT TO PRINT A SAMPLE " + name + " ? ";
        while (true) {
            show_centred(console, kQuestionRow, question);
            // The offset of 41 is fixed while the question grows with the stationery name. The
            // question is 33 characters plus the name, so an eight-character name puts the cursor
            // directly behind it.
            console.print(console.cursor(kQuestionRow, centred_column(question) + 41));
            const int key = console.read_key();
            if (key == 'Y') {
                console.print(console.cursor(13, 1));   // where a layout error is shown
                // A sample that fails ends the program at once without the layout's program name.
                // One that prints comes back round to the question, so the operator can go on
                // until the forms line up.
                if (!print_layout_sample(console, *layout, kLayoutErrorBells)) return "";
            } else if (key == 'N') {
                console.print(console.cursor(11, 35) + "PLEASE WAIT");
                break;
            } else if (key == 'C') {
                // Leaves the loop as N does and chains to the same program, only without the wait
                // message.
                break;
            } else {
                console.bell();
            }
        }
        return layout->program_name;
    });
}

}  // namespace daybook
