/*
 * Moves the page on by the framework's own line printing, so its count changes as in a real
 * report.
 */
#include "tests/support/report_pages.h"

#include <stdexcept>
#include <string>

namespace daybook::testing {

namespace {
class DiscardingPrinter : public Printer {
public:
    void write(std::string_view) override {}
};
}  // namespace

void leave_lines_free(ReportPage& page, int lines_left) {
    const int body_lines = page.page_length() - page.heading_count() - 1;
    // The loop below stops only on an exact match, so a count the page can never show is refused
    // first.
    if (lines_left < 0 || lines_left >= body_lines)
        throw std::invalid_argument("a page of " + std::to_string(body_lines) + " body lines cannot have " +
                                    std::to_string(lines_left) + " free");
    DiscardingPrinter printer;
    do report_print_line_plain(page, printer, PrintSettings{});
    while (page.lines_left() != lines_left);
}

}  // namespace daybook::testing
