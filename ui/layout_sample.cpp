// The stationery alignment dialogue of the programs that print on
// pre-printed forms (invoice layout, statements): the layout read with its
// refusal shown, one sample form with an "X" in every field position, and
// the offer of samples before a run.
#include "ui/layout_sample.h"

#include "core/number_text.h"
#include "platform/run_time_error.h"
#include "ui/prompt.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

constexpr int kSampleBufferWidth = 79;
constexpr int kLastPrintColumn = 80;

std::string number_text(int value) { return number_text_single(static_cast<float>(value)); }

// Both ends are included, and nothing is printed when `from` is greater than `to`.
void print_empty_lines(Printer& printer, int from, int to) {
    for (int line = from; line <= to; ++line) printer.write(kPrinterLineEnd);
}

}  // namespace

std::optional<Layout> load_layout(Console& console, std::string_view file_name) {
    std::optional<Layout> layout = read_layout(console.station().drives, file_name);
    if (!layout) console.print(std::string(kLineCountIncorrect) + "\r\n");
    return layout;
}

// Fields on the same form line are gathered in one buffer, which is printed when the next field is
// on another line. This needs the fields in ascending line order, since the printer cannot go back
// up the form.
bool print_layout_sample(Console& console, const Layout& layout, int bells) {
    Printer& printer = console.station().printer;
    std::string buffer(kSampleBufferWidth, ' ');
    int last_printed = 0;
    for (std::size_t k = 0; k < layout.fields.size(); ++k) {
        const LayoutField& f = layout.fields[k];
        // Column plus length is the column just after the field: column 70 with length 10 passes,
        // column 71 with length 10 is refused. Lines before the refused field may already be on
        // the paper.
        if (f.column + f.length > kLastPrintColumn) {
            console.print("LAYOUT DATA ERROR - LINE " + number_text(f.line) + " COL " + number_text(f.column) +
                          " - LENGTH " + number_text(f.length) + "\r\n");
            console.print("CONTACT YOUR SUPPLIER\r\n");
            for (int i = 0; i < bells; ++i) console.bell();
            return false;
        }
        // Checked before the buffer is written, as column 0 would index in front of its start. A
        // length of 0 is allowed: it marks nothing, but its line is still printed.
        if (f.column < 1 || f.length < 0) {
            throw RunTimeError(kIllegalFunctionCall, "layout line " + std::to_string(f.line) + " column " +
                                                         std::to_string(f.column) + " length " +
                                                         std::to_string(f.length));
        }
        print_empty_lines(printer, last_printed + 1, f.line - 1);
        for (int c = f.column; c < f.column + f.length && c <= kSampleBufferWidth; ++c) {
            buffer[static_cast<std::size_t>(c - 1)] = 'X';
        }
        last_printed = f.line;
        // The test for the last field comes first, so that fields[k + 1] is not read past the end.
        const bool line_ends = k + 1 == layout.fields.size() || layout.fields[k + 1].line != f.line;
        if (line_ends) {
            printer.write(buffer);
            printer.write(kPrinterLineEnd);
            buffer.assign(kSampleBufferWidth, ' ');
        }
    }
    print_empty_lines(printer, last_printed + 1, layout.form_length);
    return true;
}

namespace {

constexpr int kSampleQuestionRow = 9;

int centred_column(std::string_view text) { return static_cast<int>((80 - text.size()) / 2); }

void show_centred(Console& console, int row, std::string_view text) {
    console.print(console.clear_line_at(row, 1) + console.cursor(row, centred_column(text)) + std::string(text));
}

}  // namespace

bool offer_layout_sample(Console& console, const Layout& layout, int bells) {
    const std::string& name = layout.stationery_name;
    show_centred(console, kSampleQuestionRow, "LOAD THE " + name + " STATIONERY THEN PRESS ANY KEY TO CONTINUE");
    console.read_key();
    const std::string question = "DO YOU WANT TO PRINT A SAMPLE " + name + " ? ";
    const auto answer = [&] {
        show_centred(console, kSampleQuestionRow, question);
        // The offset of 41 is fixed, not measured from the text. With an eight-character
        // stationery name the question is 41 characters long and starts at column 19, so the key
        // is awaited at column 60, directly after it.
        return ask_key(console, kSampleQuestionRow, centred_column(question) + 41, "YNC");
    };
    int key = answer();
    for (; key == 'Y'; key = answer()) {
        console.print(console.cursor(13, 1));   // where a layout error is shown
        if (!print_layout_sample(console, layout, bells)) return false;
    }
    // "N" and "C" both give true, so the caller cannot tell which was pressed; only the message
    // differs.
    if (key == 'N') console.print(console.cursor(11, 35) + "PLEASE WAIT");
    return true;
}

}  // namespace daybook
