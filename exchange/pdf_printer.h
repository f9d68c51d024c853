// A printer that makes a PDF document of what is printed: the bytes are
// collected as a line printer would lay them on paper and the document is
// written, through libharu, when the printer is closed. Courier at 80
// columns on A4, one PDF page per printed page: a form feed starts a new
// page (unless the page is still empty), and so does a page that has had
// its page length of lines. Printer control strings are dropped (an
// escape and the bytes of its command, any other control byte); a
// carriage return strikes the line again, blanks leaving what is there.
// The texts are CP437, shown in the font's encoding (the pound sign
// included); a character it has no place for shows as "?".
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace daybook {

// Physical lines of a page of continuous stationery: 11 inches at 6 lines to the inch.
inline constexpr int kDefaultPdfPageLines = 66;

class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(std::string path, int page_lines = kDefaultPdfPageLines);
    // Writes the document when close() has not.
    ~PdfPrinter() override;
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    void write(std::string_view bytes) override;
    // Writes the document (nothing printed: no file); a failure is
    // RunTimeError naming the file. Later writes start a new document.
    void close();

    // The pages laid out so far, each a list of lines of CP437 text, the
    // page in progress included.
    std::vector<std::vector<std::string>> pages() const;

private:
    void put(unsigned char byte);
    void end_line();
    void end_page();

    std::string path_;
    int page_lines_;
    std::vector<std::vector<std::string>> pages_;
    std::vector<std::string> page_;
    std::string line_;
    std::size_t column_ = 0;
    bool line_touched_ = false;
    int escape_ = 0;   // bytes of an escape command still to drop
    bool printed_ = false;
};

// The DAYBOOK_PRINTER setting of a PDF printer: "pdf:FILE", or
// "pdf:LINES:FILE" for another page length. False for any other setting.
bool pdf_printer_setting(std::string_view setting, std::string& path, int& page_lines);

}  // namespace daybook
