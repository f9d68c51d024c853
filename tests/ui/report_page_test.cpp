// The paged line service: page starts, heading blocks, page
// numbers, the colour rule, line buffers and centred titles. The printer is
// captured in memory.
#include "ui/report_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/report_pages.h"

namespace daybook {
namespace {

using testing::leave_lines_free;

// Keeps everything in memory, so a test can compare exact bytes or look at single lines.
// Page-start strings and colour codes stay inside the lines they were sent with.
class CapturePrinter : public Printer {
public:
    void write(std::string_view bytes) override { bytes_ += bytes; }
    const std::string& bytes() const { return bytes_; }

    // The output cut at each CR LF (the text after the last one, if any, is
    // the last element).
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::size_t start = 0;
        // Each search begins after the CR LF just found, so two in a row give an empty line.
        // "A\r\n\r\nB" becomes "A", "" and "B".
        for (std::size_t end; (end = bytes_.find("\r\n", start)) != std::string::npos; start = end + 2) {
            result.push_back(bytes_.substr(start, end - start));
        }
        // Output that ends in CR LF gets no extra empty element at the end.
        if (start < bytes_.size()) result.push_back(bytes_.substr(start));
        return result;
    }

private:
    std::string bytes_;
};

const std::string kPageStart = "\x0c";  // a form feed as the page-start string
const std::string kEsc = "\x1b";

// Leaves colour printing at its default, which the tests using these settings rely on being off.
PrintSettings plain_settings() {
    PrintSettings settings;
    settings.page_start_string = kPageStart;
    return settings;
}

PrintSettings colour_settings() {
    PrintSettings settings = plain_settings();
    settings.colour_printing = true;
    return settings;
}

// Counts how often `part` occurs in `text`.
int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    // The search moves on by one character after each hit, so overlapping occurrences would be
    // counted too. The strings searched for here cannot overlap themselves.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(PutAt, WritesIntoColumns) {
    std::string line = blank_line();
    put_at(line, 1, "15.11.84");
    // Columns count from 1, so column 71 is index 70 in the checks below.
    put_at(line, 71, "PAGE");
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(0, 8), "15.11.84");
    EXPECT_EQ(line.substr(70, 4), "PAGE");
    EXPECT_EQ(line.substr(8, 62), std::string(62, ' '));
}

TEST(PutAt, NeverGrowsPastEighty) {
    std::string line = blank_line();
    // Columns 75 to 80 have room for six characters, so the last four digits are cut off. Text
    // placed at column 81 has no room and changes nothing.
    put_at(line, 75, "1234567890");
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(74), "123456");
    put_at(line, 81, "X");
    EXPECT_EQ(line, blank_line().substr(0, 74) + "123456");
}

TEST(PutAt, ShortLineIsFilledOnlyAsFarAsNeeded) {
    std::string line = "AB";
    // "AB" fills columns 1 and 2, so two blanks are added to reach column 5, and nothing is added
    // after "CD".
    put_at(line, 5, "CD");
    EXPECT_EQ(line, "AB  CD");
    std::string mask;
    // The fill character matters for masks: a gap must be filled with the digit '0', not with a
    // blank.
    put_at(mask, 3, "11", '0');
    EXPECT_EQ(mask, "0011");
    std::string clipped;
    // From column 0 the "X" would fall to the left of the line and is dropped, while "Y" lands in
    // column 1.
    put_at(clipped, 0, "XYZ");
    EXPECT_EQ(clipped, "YZ");
}

TEST(ColourAt, SetsARangeOfTheMask) {
    std::string mask = blank_mask();
    // The arguments are start and length, not start and end: four digits from column 3 cover
    // columns 3 to 6.
    colour_at(mask, 3, 4, '2');
    EXPECT_EQ(mask.substr(0, 8), "00222200");
    EXPECT_EQ(mask.size(), 80u);
}

TEST(CentreOffset, DocumentedExamples) {
    // The offset fits (80 - length × factor) / 2. Thirty characters at factor 2 take up 60 columns
    // and leave 20, so 10 go in front; at factor 1 they leave 50, so 25 do.
    const std::string name(30, 'N');
    EXPECT_EQ(centre_offset(name, 2), 10);
    EXPECT_EQ(centre_offset(name, 1), 25);
    EXPECT_EQ(centre_offset("", 1), 40);
    EXPECT_EQ(centre_offset(std::string(29, 'N'), 1), 26);  // 25.5 rounds half up
    EXPECT_EQ(centre_offset(std::string(39, 'N'), 2), 1);   // 0.5 rounds half up
    EXPECT_EQ(centre_offset(std::string(80, 'N'), 1), 0);
    EXPECT_EQ(centre_offset(std::string(45, 'N'), 2), 0);   // too wide: no blanks
}

TEST(TitleLine, CentredBetweenTheEmphasisStrings) {
    const std::string name = "DAYBOOK TRADING COMPANY LTD"; // 27 characters
    // At factor 2 the 27 characters take 54 columns, leaving 26 and so 13 blanks. The blanks stand
    // before the emphasis-on string and are therefore outside the emphasis.
    EXPECT_EQ(title_line(name, 2, "<E>", "</E>"), std::string(13, ' ') + "<E>" + name + "</E>");
    EXPECT_EQ(title_line(name, 1, "", ""), std::string(27, ' ') + name);  // 26.5 rounds to 27
    PrintSettings settings;
    // The literal is split because E is a hexadecimal digit: written together, "\x1bE" would be
    // read as one escape and not as Esc followed by E.
    settings.emphasis_on_string = "\x1b" "E";
    settings.emphasis_off_string = "\x1b" "F";
    settings.title_factor = 2;
    EXPECT_EQ(title_line(name, settings), std::string(13, ' ') + "\x1b" "E" + name + "\x1b" "F");
}

TEST(PutCentred, PlainTextStartsAtTheOffsetColumn) {
    std::string line = blank_line();
    // Here the offset is the starting column, not a count of blanks. The text follows 24 blanks,
    // one column further left than title_line would put it.
    put_centred(line, std::string(30, 'T'));  // offset 25: columns 25 to 54
    EXPECT_EQ(line.substr(23, 1), " ");
    EXPECT_EQ(line.substr(24, 30), std::string(30, 'T'));
    EXPECT_EQ(line.substr(54, 1), " ");
}

TEST(PrintSettingsFromCommonArea, ColourPrinterAndTitleFactor) {
    CommonArea common;
    // An 'N' in every position gives the plain starting point, from which single switches are then
    // changed.
    common.status_line = std::string(50, 'N');
    common.page_start_string = "\x1b@";
    common.emphasis_off_string = "off";
    PrintSettings settings = print_settings(common);
    EXPECT_EQ(settings.page_start_string, "\x1b@");
    EXPECT_EQ(settings.emphasis_off_string, "off");
    // The emphasis-off string is already set at this point, so that string alone does not double
    // the title factor.
    EXPECT_EQ(settings.title_factor, 1);
    EXPECT_EQ(title_factor(common), 1);
    EXPECT_FALSE(settings.colour_printing);

    common.emphasis_on_string = "on";
    common.status_line[36] = '6';
    // Indexes 14 to 16 hold the colours of the three headings, in order.
    common.status_line[14] = '1';
    common.status_line[15] = '2';
    common.status_line[16] = '3';
    settings = print_settings(common);
    EXPECT_EQ(settings.title_factor, 2);
    EXPECT_EQ(title_factor(common), 2);
    EXPECT_TRUE(settings.colour_printing);
    EXPECT_EQ(settings.heading_colours, (std::array<char, 3>{'1', '2', '3'}));

    common.status_line[36] = 'E';
    EXPECT_TRUE(print_settings(common).colour_printing);
    // The letter's case matters: 'E' and '6' select a colour printer, but 'e' does not.
    common.status_line[36] = 'e';
    EXPECT_FALSE(print_settings(common).colour_printing);
}

TEST(ReportPage, InitialState) {
    const ReportPage page(62, 7);
    EXPECT_EQ(page.page_length(), 62);
    EXPECT_EQ(page.heading_count(), 7);
    EXPECT_EQ(page.page_number(), 0);
    EXPECT_EQ(page.numbering(), "Y");
    // Zero lines left is what makes the first printed line start a page, so no separate call is
    // needed to open a report.
    EXPECT_EQ(page.lines_left(), 0);
    ASSERT_EQ(page.headings().size(), 7u);
    ASSERT_EQ(page.heading_masks().size(), 7u);
    for (const auto& h : page.headings()) EXPECT_EQ(h, blank_line());
    for (const auto& m : page.heading_masks()) EXPECT_EQ(m, blank_mask());
    EXPECT_EQ(page.line(), blank_line());
    EXPECT_EQ(page.line_mask(), blank_mask());
}

TEST(ReportPage, SetUpAgainForTheNextReport) {
    ReportPage page(57, 6);
    for (int n = 0; n < 3; ++n) leave_lines_free(page, 0);   // pages 1 to 3 full
    leave_lines_free(page, 12);                              // page 4 begun
    ASSERT_EQ(page.page_number(), 4);
    page.set_numbering("N");
    page.heading(3) = "TITLE";
    // Setting up must clear everything the last report changed. Otherwise its title, numbering
    // switch or page count would carry over into the next one.
    page.set_up(60, 7);
    EXPECT_EQ(page.page_length(), 60);
    EXPECT_EQ(page.heading_count(), 7);
    EXPECT_EQ(page.page_number(), 0);
    EXPECT_EQ(page.lines_left(), 0);
    EXPECT_EQ(page.numbering(), "Y");
    EXPECT_EQ(page.heading(3), blank_line());
}

TEST(ReportPrintLine, FirstLinePrintsPageStartAndHeadingBlock) {
    ReportPage page(60, 3);
    page.heading(1) = "COMPANY";
    put_at(page.heading(2), 1, "15.11.84");
    page.heading(3) = "TITLE";
    put_at(page.line(), 1, "FIRST LINE");
    CapturePrinter printer;
    // This one call sends the page start, three headings, the empty line and the body line.
    // Headings 1 and 3 go out as short as they were set, while the body line is the full 80
    // columns.
    report_print_line_plain(page, printer, plain_settings());

    ASSERT_EQ(printer.bytes().substr(0, 1), kPageStart);
    std::string line2 = blank_line();
    put_at(line2, 1, "15.11.84");
    put_at(line2, 71, "PAGE");
    // The number carries a leading blank, so page 1 reads "PAGE 1" from column 71.
    put_at(line2, 75, " 1");
    EXPECT_EQ(printer.bytes(), kPageStart + "COMPANY\r\n" + line2 + "\r\nTITLE\r\n\r\n" +
                                   "FIRST LINE" + std::string(70, ' ') + "\r\n");
    EXPECT_EQ(page.page_number(), 1);
    // Of 60 lines, three went to headings, one to the empty line and one to the body, leaving 55.
    EXPECT_EQ(page.lines_left(), 60 - 3 - 1 - 1);
    // The plain variant leaves the line buffer to its caller.
    EXPECT_EQ(page.line().substr(0, 10), "FIRST LINE");
}

TEST(ReportPrintLine, SixtyTwoBySevenCarriesFiftyFourBodyLines) {
    ReportPage page(62, 7);
    put_at(page.heading(2), 1, "15.11.84");
    CapturePrinter printer;
    const PrintSettings settings = plain_settings();
    for (int n = 1; n <= 55; ++n) {
        // The plain variant does not clear the buffer, so the loop blanks it before each line;
        // otherwise a longer old text could show through behind a shorter new one.
        page.line() = blank_line();
        put_at(page.line(), 1, "LINE " + std::to_string(n));
        report_print_line_plain(page, printer, settings);
        EXPECT_EQ(page.page_number(), n <= 54 ? 1 : 2) << n;
    }

    const std::string& out = printer.bytes();
    // Searching from 1 skips the page start at the very beginning and finds that of page 2.
    const std::size_t second = out.find(kPageStart, 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(count_of(out, kPageStart), 2);

    // Page 1: 7 headings + 1 empty line + 54 body lines = 62 lines.
    const std::string page1 = out.substr(1, second - 1);
    EXPECT_EQ(count_of(page1, "\r\n"), 62);
    EXPECT_NE(page1.find("LINE 54" + std::string(73, ' ') + "\r\n"), std::string::npos);
    EXPECT_EQ(page1.find("LINE 55"), std::string::npos);

    CapturePrinter rest;
    // Page 2 goes through a second printer only to use its line splitting. Its page-start byte is
    // left out, so the first element is heading 1.
    rest.write(out.substr(second + 1));
    const std::vector<std::string> lines = rest.lines();
    ASSERT_EQ(lines.size(), 9u);  // 7 headings, empty line, LINE 55
    EXPECT_EQ(lines[1].substr(0, 8), "15.11.84");
    EXPECT_EQ(lines[1].substr(70, 4), "PAGE");
    EXPECT_EQ(lines[1].substr(74, 2), " 2");
    EXPECT_EQ(lines[1].size(), 80u);
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8].substr(0, 7), "LINE 55");
    EXPECT_EQ(page.lines_left(), 53);
}

TEST(ReportPrintLine, PageNumbersGrowFromColumnSeventyFive) {
    ReportPage page(3, 2);  // one body line per page
    CapturePrinter printer;
    // Two headings and the empty line already use up the three lines of the page, so each call
    // starts a new one and twelve calls reach page 12.
    for (int n = 1; n <= 12; ++n) report_print_line_plain(page, printer, plain_settings());
    EXPECT_EQ(page.page_number(), 12);
    // The number always starts at column 75 and grows to the right, so a second digit takes a
    // blank after it and moves nothing.
    EXPECT_EQ(page.heading(2).substr(70), "PAGE 12   ");
}

TEST(ReportPrintLine, NoNumberingLeavesHeadingTwoAlone) {
    ReportPage page(10, 2);
    page.set_numbering("N");
    page.heading(2) = "15.11.84";
    CapturePrinter printer;
    report_print_line_plain(page, printer, plain_settings());
    EXPECT_EQ(page.heading(2), "15.11.84");
    // With numbering off the page number stays 0 even though a page was started, so it cannot show
    // whether anything has been printed.
    EXPECT_EQ(page.page_number(), 0);
    // After the page start come the blank heading 1, the date, the empty line and the blank body
    // line. The date is not padded, since no page number is written behind it.
    EXPECT_EQ(printer.bytes(), kPageStart + "\r\n15.11.84\r\n\r\n\r\n");
}

TEST(ReportPrintLine, ShortHeadingTwoIsPaddedOnTheFirstPage) {
    ReportPage page(10, 2);
    page.heading(2) = "15.11.84";
    CapturePrinter printer;
    report_print_line_plain(page, printer, plain_settings());
    // "PAGE" goes to column 71, so the eight-character heading has to be lengthened first. The
    // longer text is stored in the page and not just sent to the printer.
    EXPECT_EQ(page.heading(2).size(), 80u);
    EXPECT_EQ(page.heading(2).substr(0, 8), "15.11.84");
    EXPECT_EQ(page.heading(2).substr(70, 6), "PAGE 1");
}

TEST(ReportPrintLine, HeadingCountZero) {
    ReportPage page(5, 0);
    CapturePrinter printer;
    // Without headings only the empty line is taken from the five, leaving four body lines, so the
    // fifth call opens page 2.
    for (int n = 1; n <= 5; ++n) {
        put_at(page.line(), 1, "X");
        report_print_line_plain(page, printer, plain_settings());
    }
    // Each page: the page-start string, one empty line, 4 body lines (each
    // the whole 80-column buffer).
    const std::string x = "X" + std::string(79, ' ') + "\r\n";
    EXPECT_EQ(printer.bytes(), kPageStart + "\r\n" + x + x + x + x + kPageStart + "\r\n" + x);
    // The pages are counted even though there is no heading 2 to show the number.
    EXPECT_EQ(page.page_number(), 2);
}

TEST(ReportPrintLine, BlankLineIsEmptyButCounts) {
    ReportPage page(6, 1);
    page.heading(1) = "HEAD";
    CapturePrinter printer;
    report_print_line(page, printer, plain_settings());
    // A blank buffer goes out as a bare CR LF, not as 80 blanks, but still uses a line: 6 less
    // heading, empty line and body line leaves 3.
    EXPECT_EQ(printer.bytes(), kPageStart + "HEAD\r\n\r\n\r\n");
    EXPECT_EQ(page.lines_left(), 3);
}

TEST(ReportPrintLine, PresetLinesLeftKeepsABlockOnThePage) {
    ReportPage page(10, 1);
    CapturePrinter printer;
    // The page holds 10 - 1 - 1 = 8 body lines, so seven calls leave one.
    for (int n = 0; n < 7; ++n) report_print_line(page, printer, plain_settings());
    EXPECT_EQ(page.lines_left(), 1);
    // Raises the lines left so that the next three stay on this page. Without it, the second of
    // them would start page 2.
    page.run_on(10);  // as the aged report does before its totals
    for (int n = 0; n < 3; ++n) report_print_line(page, printer, plain_settings());
    EXPECT_EQ(count_of(printer.bytes(), kPageStart), 1);
}

TEST(ReportPage, KeepTogetherTurnsThePageOnlyWhenTheBlockDoesNotFit) {
    const struct {
        int lines_free;
        int block;
        int page_of_block;
    } cases[] = {{3, 3, 1}, {3, 4, 2}, {1, 1, 1}, {0, 1, 2}, {5, 2, 1}};
    // A block that exactly fills the lines left stays where it is: 3 free takes a block of 3, but
    // a block of 4 turns the page.
    for (const auto& c : cases) {
        ReportPage page(10, 1);   // 8 body lines a page
        leave_lines_free(page, c.lines_free);
        page.keep_together(c.block);
        CapturePrinter printer;
        for (int n = 0; n < c.block; ++n) report_print_line(page, printer, plain_settings());
        EXPECT_EQ(page.page_number(), c.page_of_block) << c.lines_free << " free, block of " << c.block;
        // This printer is made after the page was partly filled, so it never sees the start of
        // page 1. It catches one page start if the block moved to page 2, and none if it stayed.
        EXPECT_EQ(count_of(printer.bytes(), kPageStart), c.page_of_block - 1) << c.lines_free << " " << c.block;
    }
}

TEST(ReportPage, NewPageTurnsThePageBeforeTheNextLine) {
    ReportPage page(10, 1);
    leave_lines_free(page, 5);
    // This only arranges for the next line to turn the page, so a report that ends here sends no
    // empty page.
    page.new_page();
    EXPECT_EQ(page.page_number(), 1);   // nothing is printed until the next line
    CapturePrinter printer;
    put_at(page.line(), 1, "NEXT");
    report_print_line(page, printer, plain_settings());
    EXPECT_EQ(page.page_number(), 2);
    EXPECT_EQ(printer.bytes().substr(0, 1), kPageStart);
    EXPECT_EQ(page.lines_left(), 10 - 1 - 1 - 1);
}

TEST(ReportPrintLine, NothingIsSentAfterTheLastLine) {
    ReportPage page(60, 1);
    CapturePrinter printer;
    put_at(page.line(), 1, "END");
    report_print_line(page, printer, plain_settings());
    const std::string& out = printer.bytes();
    // The last 82 bytes are the 80 columns and CR LF, so no form feed or other ending follows
    // them.
    EXPECT_EQ(out.substr(out.size() - 82), "END" + std::string(77, ' ') + "\r\n");
}

// The colour is sent as a byte with that value, not as a digit character. Building it with a count
// of 1 also keeps the zero byte that colour 0 needs.
std::string select(int n) { return kEsc + "r" + std::string(1, static_cast<char>(n)); }

// The bytes the second call of report_print_line sends for `line`/`mask`
// (the first call prints the page start, a one-line heading and the empty line).
std::string second_line_bytes(const std::string& line, const std::string& mask,
                              const PrintSettings& settings) {
    // With no headings, the first call sends only the page start, the empty line and a blank body
    // line. That gets the page opening out of the way, so the bytes after the mark belong to the
    // given line alone.
    ReportPage page(60, 0);
    CapturePrinter printer;
    report_print_line(page, printer, settings);
    const std::size_t start = printer.bytes().size();
    page.line() = line;
    page.line_mask() = mask;
    report_print_line(page, printer, settings);
    return printer.bytes().substr(start);
}

TEST(ColourRule, SequencesAreTheEscRCodes) {
    EXPECT_EQ(colour_select(3), std::string("\x1br\x03", 3));
    // The length is given because the sequence ends in a zero byte, which would otherwise be taken
    // for the end of the literal and lost.
    EXPECT_EQ(colour_reset(), std::string("\x1br\x00", 3));
}

TEST(ColourRule, AllZeroMaskSendsOneResetAtTheEnd) {
    std::string line = blank_line();
    put_at(line, 1, "AMOUNT");
    const std::string bytes = second_line_bytes(line, blank_mask(), colour_settings());
    // Printing starts in colour 0, so a zero mask needs no select, but the reset before the line
    // end is still sent.
    EXPECT_EQ(bytes, line + colour_reset() + "\r\n");
    EXPECT_EQ(count_of(bytes, kEsc), 1);
}

TEST(ColourRule, SelectOnlyWhereTheDigitChanges) {
    std::string line = blank_line();
    put_at(line, 1, "ABCDE");
    std::string mask = blank_mask();
    // "A" needs nothing, "B" switches to 1 and "C" stays in it, "D" switches to 2 and "E" back to
    // 0. The remaining zeros of the mask send nothing more.
    put_at(mask, 1, "01120");
    const std::string bytes = second_line_bytes(line, mask, colour_settings());
    EXPECT_EQ(bytes, "A" + select(1) + "BC" + select(2) + "D" + select(0) + "E" +
                         std::string(75, ' ') + colour_reset() + "\r\n");
}

TEST(ColourRule, MaskRunningToTheLastColumn) {
    std::string line = blank_line();
    put_at(line, 71, "    123.45");
    std::string mask = blank_mask();
    colour_at(mask, 71, 10, '1');
    const std::string bytes = second_line_bytes(line, mask, colour_settings());
    // Colour 1 is still on in column 80, so the reset has to come before the CR LF to keep it from
    // running into the next line.
    EXPECT_EQ(bytes, std::string(70, ' ') + select(1) + "    123.45" + colour_reset() + "\r\n");
}

TEST(ColourRule, NotAColourPrinterPrintsTheLineUnchanged) {
    std::string line = blank_line();
    put_at(line, 1, "ABCDE");
    std::string mask = blank_mask();
    put_at(mask, 1, "01120");
    EXPECT_EQ(second_line_bytes(line, mask, plain_settings()), line + "\r\n");
}

TEST(ColourRule, BlankLineIsEmptyWhateverItsMask) {
    std::string mask = blank_mask();
    colour_at(mask, 1, 80, '2');
    // Blankness is judged by the text alone, so neither a select nor a reset is sent, even with
    // every column masked.
    EXPECT_EQ(second_line_bytes(blank_line(), mask, colour_settings()), "\r\n");
}

TEST(ColourRule, ColourVariantResetsLineAndMask) {
    ReportPage page(60, 0);
    put_at(page.line(), 1, "X");
    colour_at(page.line_mask(), 1, 1, '3');
    CapturePrinter printer;
    // Unlike the plain variant, this call hands back a blank line and a zero mask, so a caller
    // fills in only what the next line needs. Text to be printed twice must be put there again.
    report_print_line(page, printer, colour_settings());
    EXPECT_EQ(page.line(), blank_line());
    EXPECT_EQ(page.line_mask(), blank_mask());
}

TEST(ColourRule, HeadingsThroughTheirMasks) {
    ReportPage page(60, 3);
    page.heading(1) = title_line("CO", 1, "", "");  // 39 blanks + "CO"
    // The mask is longer than the 41 characters of the heading; digits beyond the end of the text
    // have no effect.
    page.heading_mask(1) = std::string(80, '1');
    put_at(page.heading(2), 1, "15.11.84");
    page.heading(3) = "T";
    page.heading_mask(3) = "2";
    CapturePrinter printer;
    report_print_line(page, printer, colour_settings());
    const std::vector<std::string> lines = printer.lines();
    // Three headings, the empty line and the blank body line make five.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], kPageStart + select(1) + std::string(39, ' ') + "CO" + colour_reset());
    std::string line2 = blank_line();
    put_at(line2, 1, "15.11.84");
    put_at(line2, 71, "PAGE 1");
    // Heading 2 has only its zero mask and still ends with a reset, whereas the empty line below
    // the headings has none.
    EXPECT_EQ(lines[1], line2 + colour_reset());
    EXPECT_EQ(lines[2], select(2) + "T" + colour_reset());
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "");  // the blank body line
}

TEST(ColourRule, PlainVariantIgnoresMasksOnAColourPrinter) {
    ReportPage page(60, 1);
    page.heading(1) = "HEAD";
    page.heading_mask(1) = std::string(80, '1');
    put_at(page.line(), 1, "BODY");
    colour_at(page.line_mask(), 1, 4, '2');
    CapturePrinter printer;
    report_print_line_plain(page, printer, colour_settings());
    // Esc would begin any colour code, so finding none shows that both the heading masks and the
    // line mask were passed over.
    EXPECT_EQ(printer.bytes().find(kEsc), std::string::npos);
}

// A document printed in one piece gets the bytes each line would have sent.
TEST(AppendMaskedLine, TheBytesPrintMaskedLineSends) {
    std::string line = blank_line();
    put_at(line, 3, "ABCDE");
    std::string mask = blank_mask();
    put_at(mask, 4, "12");
    for (bool colour : {false, true}) {
        // The four texts cover a masked full line, a blank one, one shorter than its mask and an
        // empty one, each with colour off and on.
        for (const std::string& text : {line, blank_line(), std::string("SHORT"), std::string()}) {
            CapturePrinter printer;
            print_masked_line(printer, text, mask, colour);
            // Text already in the string shows that the function adds to it and does not replace
            // it.
            std::string appended = "before";
            append_masked_line(appended, text, mask, colour);
            EXPECT_EQ(appended, "before" + printer.bytes()) << text << " colour " << colour;
        }
    }
}

}  // namespace
}  // namespace daybook
