// Printed bytes laid out as a line printer lays them on paper, for the
// printers that make documents of them: pages of lines of CP437 text. A
// form feed starts a new page (unless the page is still empty), and so does
// a page that has had its page length of lines. Printer control strings
// are dropped (an escape and the bytes of its command, any other control
// byte); a carriage return strikes the line again, blanks leaving what is
// there. Bytes may come in any pieces: a command or a line split across
// two writes is laid out as if written at once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace daybook {

// Physical lines of a page of continuous stationery: 11 inches at 6 lines to the inch.
inline constexpr int kDefaultPdfPageLines = 66;

using PrintedPage = std::vector<std::string>;

class PrintedPages {
public:
    explicit PrintedPages(int page_lines = kDefaultPdfPageLines);

    void write(std::string_view bytes);
    // The pages laid out so far, the page in progress included.
    std::vector<PrintedPage> pages() const;
    // True once anything at all has been written (control bytes too).
    bool printed() const { return printed_; }
    int page_lines() const { return page_lines_; }
    // Everything laid out forgotten, as if nothing had been printed.
    void clear();

private:
    void put(unsigned char byte);
    void end_line();
    void end_page();

    int page_lines_;
    std::vector<PrintedPage> pages_;
    PrintedPage page_;
    std::string line_;
    std::size_t column_ = 0;
    bool line_touched_ = false;
    int escape_ = 0;   // bytes of an escape command still to drop
    bool printed_ = false;
};

}  // namespace daybook
