// Report printing: the paged line service with its heading
// block and page numbers, in a colour variant (masks, ESC "r" colour
// sequences) and a plain one; 80-column line buffers filled field by field;
// centred, emphasised title lines. Used by every program that prints.
//
// Line end: every printed line ends with CHR$(13) + CHR$(10), what the
// original run time's LPRINT sends after a line (kPrinterLineEnd).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common_area.h"
#include "platform/printer.h"

namespace daybook {

inline constexpr int kPrintWidth = 80;
inline constexpr std::string_view kPrinterLineEnd = "\r\n";

// 80 blanks: a fresh line buffer; 80 "0": a fresh colour mask.
std::string blank_line();
std::string blank_mask();

// Writes `text` into `line` from 1-based `column` on, over what is there,
// as BASIC's MID$(line, column) = text. A line shorter than the text's end
// is first filled with `fill` (a blank; "0" for a mask), but never beyond
// column 80: what would fall past column 80, or before column 1, is dropped.
void put_at(std::string& line, int column, std::string_view text, char fill = ' ');

// Sets `width` columns of a mask from `column` on to colour digit `colour`.
void colour_at(std::string& mask, int column, int width, char colour);

// The printer control sequences.
std::string colour_select(int colour);   // ESC "r" CHR$(colour)
std::string colour_reset();              // ESC "r" CHR$(0)

// The printer settings a report needs, taken once from the common area.
struct PrintSettings {
    std::string page_start_string;     // sent before the heading block of every page
    std::string emphasis_on_string;    // before a centred title
    std::string emphasis_off_string;   // after it
    int title_factor = 1;              // 1 without emphasis, else 2
    bool colour_printing = false;      // configuration character 37 "6" or "E"
    // The three heading colours, mask digits from configuration characters
    // 15, 16 and 17.
    std::array<char, 3> heading_colours = {'0', '0', '0'};
};

PrintSettings print_settings(const CommonArea& common);

// 1 when emphasis_on_string is empty, otherwise 2.
int title_factor(const CommonArea& common);

// (80 - length x factor) x 0.5 as a whole number. Decision on the .5 the
// original leaves open: rounded half up, as the original BASIC rounds a value
// stored into an integer variable (CINT: 25.5 gives 26). A text too wide to
// centre gives 0, not a negative count (SPACE$ of a negative count would be
// run-time error 5 in the original).
int centre_offset(std::string_view text, int factor);

// A centred title line: centre_offset(text, factor) blanks, the emphasis-on
// string, the text, the emphasis-off string.
std::string title_line(std::string_view text, int factor, std::string_view emphasis_on,
                       std::string_view emphasis_off);
std::string title_line(std::string_view text, const PrintSettings& settings);

// A plain centred text (factor 1) written into `line` from the column equal
// to its offset (column 1 when the offset is 0).
void put_centred(std::string& line, std::string_view text);

// One line outside the paged service (documents on stationery): empty when
// all blank, otherwise through the colour rule with `mask`; then the line end.
void print_masked_line(Printer& printer, std::string_view text, std::string_view mask, bool colour_printing);

// One report in progress. Counts are whole numbers (singles in the
// original). `headings` and `heading_masks` are 0-based vectors;
// heading(n) and heading_mask(n) give line n counted from 1 as the report does.
struct ReportPage {
    int page_length = 0;           // physical lines per page
    int heading_count = 0;         // heading lines at the top of each page
    int page_number = 0;           // last page started; 0 before the first
    std::string numbering = "Y";   // "Y": page numbers are printed
    int lines_left = 0;            // body lines still free on this page
    std::vector<std::string> headings;
    std::vector<std::string> heading_masks;
    std::string line = blank_line();
    std::string line_mask = blank_mask();

    ReportPage() = default;
    ReportPage(int page_length, int heading_count);

    // The initial state for a report: the given page length and
    // heading count, page_number 0, numbering "Y", lines_left 0, heading
    // lines of 80 blanks, masks of 80 "0", blank line and mask.
    void set_up(int page_length, int heading_count);

    // Heading line / mask n (1-based); the vectors grow to hold line n.
    std::string& heading(int n);
    std::string& heading_mask(int n);
};

// Colour variant: prints `page.line` with `page.line_mask` as the next body
// line, starting a page first when lines_left <= 0 (page-start string, the
// heading block through the colour rule, one empty line), then resets line
// and mask to blanks and "0".
void report_print_line(ReportPage& page, Printer& printer, const PrintSettings& settings);

// Plain variant: the same paging, without masks or colour; `page.line` is
// left as it is.
void report_print_line_plain(ReportPage& page, Printer& printer, const PrintSettings& settings);

}  // namespace daybook
