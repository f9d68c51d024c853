// Building the account lists' lines column by column.
#include "documents/account_list_layout.h"

namespace daybook {

namespace {

constexpr int kPageLength = 59;

// Right-aligns in four columns, so 12 becomes two spaces and "12". A longer number is kept whole
// and widens the field.
std::string number_text(int number) {
    std::string text = std::to_string(number);
    return text.size() >= 4 ? text : std::string(4 - text.size(), ' ') + text;
}

std::string bracketed(char category) { return std::string("[") + category + "]"; }

// The tail is joined on directly, so it follows whatever width the post code field has.
std::string post_code_of(const ListedAccount& a, bool extension) {
    return extension ? a.name.post_code + a.extension.post_code_tail : a.name.post_code;
}

// Company, date and title lines, and their colours: the company in the
// first heading colour, the title in the second, the rest in the third.
void common_headings(ReportPage& page, const PrintSettings& settings, const std::string& company,
                     const std::string& run_date, const std::string& title) {
    page.heading(1) = title_line(company, settings);
    put_at(page.heading(2), 1, run_date);
    page.heading(3) = title_line(title, settings);
    put_at(page.heading(4), 1, std::string(80, '-'));
    colour_at(page.heading_mask(1), 1, static_cast<int>(page.heading(1).size()), settings.heading_colours[0]);
    colour_at(page.heading_mask(3), 1, static_cast<int>(page.heading(3).size()), settings.heading_colours[1]);
    // Runs to the page's own heading count, so the short list's column headings and lower rule are
    // coloured as well, while the detail list stops at its single rule.
    for (int n = 4; n <= page.heading_count(); ++n) colour_at(page.heading_mask(n), 1, 80, settings.heading_colours[2]);
}

}  // namespace

std::string list_title(const std::string& account_word, ListOrder order) {
    return account_word + (order == ListOrder::kNumber ? "S IN ACCOUNT NO. ORDER" : "S IN NAME ORDER");
}

void set_up_short_list(ReportPage& page, const PrintSettings& settings, const std::string& company,
                       const std::string& run_date, const std::string& title, ListOrder order) {
    page.set_up(kPageLength, 6);
    common_headings(page, settings, company, run_date, title);
    std::string& columns = page.heading(5);
    // The same headings stand over both halves, 40 columns apart. In name order "A/C" falls on
    // columns 34 and 74, above the numbers that short_list_line() puts at 33 to 36 and 73 to 76.
    for (int half : {0, 40}) {
        if (order == ListOrder::kNumber) {
            put_at(columns, half + 1, " A/C          NAME");
        } else {
            put_at(columns, half + 2, "NAME");
            put_at(columns, half + 34, "A/C");
        }
    }
    put_at(page.heading(6), 1, std::string(80, '-'));
}

void set_up_detail_list(ReportPage& page, const PrintSettings& settings, const std::string& company,
                        const std::string& run_date, const std::string& title) {
    page.set_up(kPageLength, 4);
    common_headings(page, settings, company, run_date, title);
}

// The columns must agree with the headings of set_up_short_list() for the same order. A null
// `right` leaves columns 41 to 80 blank.
std::string short_list_line(ListOrder order, const ListedAccount& left, const ListedAccount* right) {
    std::string line = blank_line();
    if (order == ListOrder::kNumber) {
        put_at(line, 1, number_text(left.number));
        put_at(line, 6, left.name.account_name);
        put_at(line, 36, bracketed(left.category));
        if (right) {
            put_at(line, 41, number_text(right->number) + " ");
            put_at(line, 46, right->name.account_name);
            // Not a plain shift of the left half, where the category is at 36: the three
            // characters here fill columns 78 to 80 and end the line exactly.
            put_at(line, 78, bracketed(right->category));
        }
    } else {
        // The second pass runs only when there is a right account, so the null pointer is not
        // followed.
        for (int half = 0; half < (right ? 2 : 1); ++half) {
            const ListedAccount& a = half == 0 ? left : *right;
            // The offset of the half, 0 or 40: the right name starts at column 42, its number at
            // 73 and its category at 77.
            const int o = 40 * half;
            put_at(line, o + 2, a.name.account_name);
            put_at(line, o + 33, number_text(a.number));
            put_at(line, o + 37, bracketed(a.category));
        }
    }
    return line;
}

// Always six lines, even when address lines are blank, so print_details() can reserve the same
// space for each pair.
std::vector<std::string> detail_block_lines(const ListedAccount& left, const ListedAccount* right, bool extension) {
    std::vector<std::string> lines(6, blank_line());
    for (int half = 0; half < (right ? 2 : 1); ++half) {
        const ListedAccount& a = half == 0 ? left : *right;
        const int o = 40 * half;
        put_at(lines[0], o + 1, " ACCOUNT NO.");
        put_at(lines[0], o + 14, number_text(a.number));
        put_at(lines[0], o + 21, bracketed(a.category));
        put_at(lines[1], o + 1, " NAME:");
        put_at(lines[1], o + 8, a.name.account_name);
        put_at(lines[2], o + 8, a.name.address_line_1);
        put_at(lines[3], o + 8, a.name.address_line_2);
        put_at(lines[4], o + 8, a.name.address_line_3);
        put_at(lines[5], o + 8, a.name.post_code);
        // Column 15 is seven columns after the start of the post code, so the tail continues it
        // without a gap and ends before "TEL." at column 20.
        if (extension) put_at(lines[5], o + 15, a.extension.post_code_tail);
        put_at(lines[5], o + 20, "TEL.");
        put_at(lines[5], o + 24, a.name.telephone);
    }
    return lines;
}

// Blank address lines are kept in place rather than closed up, so a row always has five lines and
// the post code is always on the fifth.
std::vector<std::string> label_lines(const ListedAccount& left, const ListedAccount* right, bool extension) {
    std::vector<std::string> lines(5, blank_line());
    for (int half = 0; half < (right ? 2 : 1); ++half) {
        const ListedAccount& a = half == 0 ? left : *right;
        // The labels lie 36 columns apart, not 40 as in the lists; sample_label_lines() uses the
        // same two columns.
        const int column = half == 0 ? 1 : 37;
        put_at(lines[0], column, a.name.account_name);
        put_at(lines[1], column, a.name.address_line_1);
        put_at(lines[2], column, a.name.address_line_2);
        put_at(lines[3], column, a.name.address_line_3);
        put_at(lines[4], column, post_code_of(a, extension));
    }
    return lines;
}

// Has the line count and columns of label_lines(), so a sample row shows where real labels will
// fall: 30 characters for the name, 25 for each address line and 7 for the post code.
std::vector<std::string> sample_label_lines() {
    std::vector<std::string> lines(5, blank_line());
    for (int column : {1, 37}) {
        put_at(lines[0], column, std::string(30, 'N'));
        for (int i = 1; i <= 3; ++i) put_at(lines[static_cast<std::size_t>(i)], column, std::string(25, 'A'));
        put_at(lines[4], column, std::string(7, 'P'));
    }
    return lines;
}

}  // namespace daybook
