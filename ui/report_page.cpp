// The paged line service, line buffers and title centring.
#include "ui/report_page.h"

#include <cmath>
#include <cstring>

#include "core/number_text.h"

namespace daybook {
namespace {

// Compared a print line's width at a time, as a block: every line of a
// report is asked, and most of a statement's are blank.
bool all_blank(std::string_view text) {
    static const std::string blanks(kPrintWidth, ' ');
    const std::string_view line_of_blanks = blanks;
    // A text of 200 characters is compared as two blocks of 80 and a rest of 40. An empty text
    // counts as blank.
    while (text.size() > line_of_blanks.size()) {
        if (text.substr(0, line_of_blanks.size()) != line_of_blanks) return false;
        text.remove_prefix(line_of_blanks.size());
    }
    return text == line_of_blanks.substr(0, text.size());
}

void end_line(Printer& printer) { printer.write(kPrinterLineEnd); }

// The colour rule: unchanged without colour printing; otherwise character by
// character, a select sequence wherever the mask digit differs from the
// current colour (0 at the start of every line), the reset after the last
// character. A mask shorter than its line counts as "0" beyond its end.
void append_coloured_text(std::string& out, std::string_view text, std::string_view mask) {
    // For text "ABCD" with mask "0110" the output is A, select 1, B, C, select 0, D, reset.
    char current = '0';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char digit = i < mask.size() ? mask[i] : '0';
        if (digit != current) {
            // A mask character that is no digit selects colour 0, yet it is remembered as it
            // stands, so a run of it sends the sequence once.
            out += colour_select(digit >= '0' && digit <= '9' ? digit - '0' : 0);
            current = digit;
        }
        out += text[i];
    }
    // Sent even when no colour was selected, because the next line takes for granted that the
    // printer is back at colour 0.
    out += colour_reset();
}

void print_text(std::string_view text, std::string_view mask, bool colour, Printer& printer) {
    if (!colour) {
        printer.write(text);
        return;
    }
    std::string out;
    append_coloured_text(out, text, mask);
    printer.write(out);
}

// A line of the report: empty when all blank, else through the colour rule.
void print_report_line(std::string_view text, std::string_view mask, bool colour, Printer& printer) {
    // A blank line sends no colour sequences even where its mask holds colours; only the line end
    // goes out.
    if (!all_blank(text)) print_text(text, mask, colour, printer);
    end_line(printer);
}

}  // namespace

void print_masked_line(Printer& printer, std::string_view text, std::string_view mask, bool colour_printing) {
    print_report_line(text, mask, colour_printing, printer);
}

void append_masked_line(std::string& out, std::string_view text, std::string_view mask, bool colour_printing) {
    if (!all_blank(text)) {
        if (colour_printing) append_coloured_text(out, text, mask);
        else out += text;
    }
    out += kPrinterLineEnd;
}


std::string blank_line() { return std::string(kPrintWidth, ' '); }
std::string blank_mask() { return std::string(kPrintWidth, '0'); }

void put_at(std::string& line, int column, std::string_view text, char fill) {
    // Text "ABCDE" at column -1 loses its first two characters and "CDE" goes in at column 1. When
    // nothing reaches column 1 the line is left untouched, not even filled.
    if (column < 1) {
        const std::size_t dropped = static_cast<std::size_t>(1 - column);
        if (dropped >= text.size()) return;
        text.remove_prefix(dropped);
        column = 1;
    }
    if (column > kPrintWidth) return;
    const std::size_t start = static_cast<std::size_t>(column - 1);
    // From column 78 three characters fit, in columns 78 to 80. The cut comes before the line is
    // grown, so the growth stops at column 80 as well.
    text = text.substr(0, static_cast<std::size_t>(kPrintWidth) - start);
    const std::size_t end = start + text.size();
    if (line.size() < end) line.resize(end, fill);
    std::memmove(line.data() + start, text.data(), text.size());
}

void colour_at(std::string& mask, int column, int width, char colour) {
    // A negative width would turn into a huge count in the cast below.
    if (width <= 0) return;
    put_at(mask, column, std::string(static_cast<std::size_t>(width), colour), '0');
}

std::string colour_select(int colour) {
    // The colour goes out as the byte value itself, not as a digit. Building the string from a
    // list of characters keeps the zero byte of colour 0, at which a C string would end.
    return std::string{'\x1b', 'r', static_cast<char>(colour)};
}

std::string colour_reset() { return colour_select(0); }

int title_factor(const CommonArea& common) { return common.emphasis_on_string.empty() ? 1 : 2; }

// The strings are copied, so a later change to the common area does not reach a report that
// already holds its settings.
PrintSettings print_settings(const CommonArea& common) {
    PrintSettings settings;
    settings.page_start_string = common.page_start_string;
    settings.emphasis_on_string = common.emphasis_on_string;
    settings.emphasis_off_string = common.emphasis_off_string;
    settings.title_factor = title_factor(common);
    const char printer_type = common.config(37);
    settings.colour_printing = printer_type == '6' || printer_type == 'E';
    settings.heading_colours = {common.config(15), common.config(16), common.config(17)};
    return settings;
}

int centre_offset(std::string_view text, int factor) {
    // The length is made a double before the subtraction, so a text that is too wide gives a
    // negative offset and not an unsigned wrap. 20 characters at factor 2 give (80 - 40) x 0.5 =
    // 20 blanks; 45 give -5, returned as 0.
    const double offset = (kPrintWidth - static_cast<double>(text.size()) * factor) * 0.5;
    return offset <= 0 ? 0 : static_cast<int>(std::floor(offset + 0.5));
}

std::string title_line(std::string_view text, int factor, std::string_view emphasis_on,
                       std::string_view emphasis_off) {
    // The blanks stand before the emphasis-on string and so are printed without emphasis. The line
    // is neither filled nor cut to 80 columns.
    std::string line(static_cast<std::size_t>(centre_offset(text, factor)), ' ');
    line += emphasis_on;
    line += text;
    line += emphasis_off;
    return line;
}

std::string title_line(std::string_view text, const PrintSettings& settings) {
    return title_line(text, settings.title_factor, settings.emphasis_on_string,
                      settings.emphasis_off_string);
}

void put_centred(std::string& line, std::string_view text) {
    const int offset = centre_offset(text, 1);
    // The offset serves as the column itself, so a text of 20 characters starts in column 30,
    // while title_line puts 30 blanks before it and starts in column 31.
    put_at(line, offset < 1 ? 1 : offset, text);
}

ReportPage::ReportPage(int page_length, int heading_count) { set_up(page_length, heading_count); }

void ReportPage::set_up(int page_length, int heading_count) {
    page_length_ = page_length;
    heading_count_ = heading_count;
    page_number_ = 0;
    numbering_ = "Y";
    // With no lines left, the first line printed starts page 1 with its headings.
    lines_left_ = 0;
    const std::size_t count = heading_count > 0 ? static_cast<std::size_t>(heading_count) : 0;
    headings_.assign(count, blank_line());
    heading_masks_.assign(count, blank_mask());
    line_ = blank_line();
    line_mask_ = blank_mask();
}

std::string& ReportPage::heading(int n) {
    const std::size_t index = static_cast<std::size_t>(n < 1 ? 1 : n);
    // Growing the block may move its lines, so a reference from an earlier call must not be used
    // after a call with a higher n. The heading count stays the same, and lines beyond it are held
    // but not printed.
    if (headings_.size() < index) headings_.resize(index, blank_line());
    return headings_[index - 1];
}

std::string& ReportPage::heading_mask(int n) {
    const std::size_t index = static_cast<std::size_t>(n < 1 ? 1 : n);
    if (heading_masks_.size() < index) heading_masks_.resize(index, blank_mask());
    return heading_masks_[index - 1];
}

void ReportPage::keep_together(int lines) {
    // With 5 lines left, a block of 5 stays and a block of 6 moves on. A block longer than a page
    // still breaks where that page runs out.
    if (lines_left_ < lines) new_page();
}

void ReportPage::print_line(Printer& printer, const PrintSettings& settings, bool colour) {
    if (lines_left_ <= 0) {                                                      // step 1
        // The extra 1 is the empty line under the headings: 66 lines with 5 headings leave 60 for
        // the body. Setting this also replaces whatever new_page or run_on left behind.
        lines_left_ = page_length_ - heading_count_ - 1;                         // 1.1
        if (numbering_ == "Y") {                                                 // 1.2
            std::string& line2 = heading(2);
            if (page_number_ <= 0) {
                if (line2.size() < static_cast<std::size_t>(kPrintWidth)) line2.resize(kPrintWidth, ' ');
                put_at(line2, 71, "PAGE");
            }
            // Pages started while numbering is off are not counted.
            page_number_ += 1;
            put_at(line2, 75, number_text_single(static_cast<float>(page_number_)));
        }
        printer.write(settings.page_start_string);                               // 1.3
        for (int n = 1; n <= heading_count_; ++n) {                              // 1.4
            print_report_line(heading(n), heading_mask(n), colour, printer);
        }
        end_line(printer);                                                       // 1.5
    }
    // The count drops for the line about to be printed, so the first line of a page with 60 free
    // leaves 59. At 0 nothing is sent yet; the page change waits for the next line, and a report
    // ending here gets no empty page.
    lines_left_ -= 1;                                                            // step 2
    print_report_line(line_, line_mask_, colour, printer);                       // step 3
}

void report_print_line(ReportPage& page, Printer& printer, const PrintSettings& settings) {
    page.print_line(printer, settings, settings.colour_printing);
    page.line_ = blank_line();                                                   // step 4
    page.line_mask_ = blank_mask();
}

void report_print_line_plain(ReportPage& page, Printer& printer, const PrintSettings& settings) {
    // Passing false switches off colour for the headings too. Page number and line count are
    // shared with the colour variant, so both can print on the same page.
    page.print_line(printer, settings, false);
}

}  // namespace daybook
