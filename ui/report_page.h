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
#include <utility>
#include <vector>

#include "core/common_area.h"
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
// The same bytes added to `out`, for a document printed in one piece.
void append_masked_line(std::string& out, std::string_view text, std::string_view mask, bool colour_printing);

// One report in progress: the page geometry, the heading block, the line
// being filled and how far down the page the report has got. Counts are
// whole numbers (singles in the original). heading(n) and heading_mask(n)
// give line n counted from 1 as the report does. A program fills line() (and
// line_mask()) and hands the page to report_print_line; it steers page
// breaks only through keep_together, new_page and run_on.
class ReportPage {
public:
    ReportPage() = default;
    ReportPage(int page_length, int heading_count);

    // The initial state for a report: the given page length and
    // heading count, page_number 0, numbering "Y", lines_left 0, heading
    // lines of 80 blanks, masks of 80 "0", blank line and mask.
    void set_up(int page_length, int heading_count);

    // Heading line / mask n (1-based); the block grows to hold line n.
    std::string& heading(int n);
    std::string& heading_mask(int n);
    const std::vector<std::string>& headings() const { return headings_; }
    const std::vector<std::string>& heading_masks() const { return heading_masks_; }

    // The body line being filled, and its colour mask.
    std::string& line() { return line_; }
    std::string& line_mask() { return line_mask_; }
    const std::string& line() const { return line_; }
    const std::string& line_mask() const { return line_mask_; }

    int page_length() const { return page_length_; }     // physical lines per page
    int heading_count() const { return heading_count_; } // heading lines at the top of each page
    int page_number() const { return page_number_; }     // last page started; 0 before the first
    int lines_left() const { return lines_left_; }       // body lines still free on this page
    const std::string& numbering() const { return numbering_; }  // "Y": page numbers are printed
    void set_numbering(std::string numbering) { numbering_ = std::move(numbering); }

    // The next `lines` lines are printed on one page: when fewer are free on
    // this one, the next line starts a new page.
    void keep_together(int lines);
    // The next line starts a new page.
    void new_page() { lines_left_ = 0; }
    // The next `lines` lines go on this page however few are left, so that a
    // closing block is not split by a page heading.
    void run_on(int lines) { lines_left_ = lines; }

private:
    friend void report_print_line(ReportPage&, Printer&, const PrintSettings&);
    friend void report_print_line_plain(ReportPage&, Printer&, const PrintSettings&);
    void print_line(Printer& printer, const PrintSettings& settings, bool colour);

    int page_length_ = 0;
    int heading_count_ = 0;
    int page_number_ = 0;
    std::string numbering_ = "Y";
    int lines_left_ = 0;
    std::vector<std::string> headings_;
    std::vector<std::string> heading_masks_;
    std::string line_ = blank_line();
    std::string line_mask_ = blank_mask();
};

// Colour variant: prints page.line() with page.line_mask() as the next body
// line, starting a page first when lines_left <= 0 (page-start string, the
// heading block through the colour rule, one empty line), then resets line
// and mask to blanks and "0".
void report_print_line(ReportPage& page, Printer& printer, const PrintSettings& settings);

// Plain variant: the same paging, without masks or colour; page.line() is
// left as it is.
void report_print_line_plain(ReportPage& page, Printer& printer, const PrintSettings& settings);

}  // namespace daybook
