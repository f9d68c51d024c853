// Laying printed bytes out as pages.
#include "exchange/printed_pages.h"

namespace daybook {

namespace {

constexpr unsigned char kEscape = 27, kFormFeed = 12, kLineFeed = 10, kReturn = 13, kTab = 9;

// Escape commands of the printers the suite drives that take a parameter
// byte after their letter (ESC "r" n colour, ESC "!" n mode, ...); every
// other escape is the letter alone.
constexpr std::string_view kEscapesWithParameter = "!-WrwxQlCJjA3kpS";

}  // namespace

PrintedPages::PrintedPages(int page_lines) : page_lines_(page_lines > 0 ? page_lines : kDefaultPdfPageLines) {}

void PrintedPages::write(std::string_view bytes) {
    for (unsigned char byte : bytes) put(byte);
}

void PrintedPages::put(unsigned char byte) {
    printed_ = true;
    if (escape_ > 0) {
        --escape_;
        if (escape_ == 1 && kEscapesWithParameter.find(static_cast<char>(byte)) == std::string_view::npos) escape_ = 0;
        return;
    }
    switch (byte) {
    case kEscape: escape_ = 2; return;   // the letter, then maybe a parameter
    case kLineFeed: end_line(); return;
    case kReturn: column_ = 0; return;
    case kFormFeed:
        if (line_touched_) end_line();
        end_page();
        return;
    case kTab: column_ = (column_ / 8 + 1) * 8; return;
    default: break;
    }
    if (byte < 32 || byte == 127) return;
    // A page that has had its lines starts a new one with its next character.
    if (static_cast<int>(page_.size()) >= page_lines_) end_page();
    if (line_.size() <= column_) line_.resize(column_ + 1, ' ');
    // Striking a line again: a blank leaves what is printed there.
    if (byte != ' ' || line_[column_] == ' ') line_[column_] = static_cast<char>(byte);
    ++column_;
    line_touched_ = true;
}

void PrintedPages::end_line() {
    if (static_cast<int>(page_.size()) >= page_lines_) end_page();
    page_.push_back(line_);
    line_.clear();
    column_ = 0;
    line_touched_ = false;
}

void PrintedPages::end_page() {
    if (page_.empty()) return;
    pages_.push_back(std::move(page_));
    page_.clear();
}

std::vector<PrintedPage> PrintedPages::pages() const {
    std::vector<PrintedPage> all = pages_;
    PrintedPage current = page_;
    if (line_touched_) current.push_back(line_);
    if (!current.empty()) all.push_back(current);
    return all;
}

void PrintedPages::clear() { *this = PrintedPages(page_lines_); }

}  // namespace daybook
