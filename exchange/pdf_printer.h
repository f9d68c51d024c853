// A printer that makes a PDF document of what is printed: the bytes are
// laid out as a line printer would lay them on paper (printed_pages.h) and
// the document is written (pdf_document.h) when the printer is closed.
// What it has been given is kept in its spool (print_spool.h) from each
// flush() until the document is written; a printer made where a stopped
// program left its spool first writes that program's pages to
// FILE-stopped.pdf (FILE less its ".pdf"; -stopped-2.pdf and on when taken).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "exchange/print_spool.h"
#include "exchange/printed_pages.h"
#include "platform/printer.h"

namespace daybook {

class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(std::string path, int page_lines = kDefaultPdfPageLines);
    // Writes the document when close() has not.
    ~PdfPrinter() override;
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

    void write(std::string_view bytes) override;
    // Keeps what has been written in the spool, on disk.
    void flush() override;
    // Writes the document (nothing printed: no file); a failure is
    // RunTimeError naming the file. Later writes start a new document.
    void close();

    // The pages laid out so far, each a list of lines of CP437 text, the
    // page in progress included.
    std::vector<PrintedPage> pages() const { return pages_.pages(); }

private:
    std::string path_;
    PrintedPages pages_;
    PrintSpool spool_;
};

// Writes the pages of each spool a stopped program left for the PDF
// document `path` to a document of their own beside it, and removes the
// spool; one that cannot be written is left for the next start, and said
// on standard error.
void render_stopped_pdf_spools(const std::string& path);

// The DAYBOOK_PRINTER setting of a PDF printer: "pdf:FILE", or
// "pdf:LINES:FILE" for another page length. False for any other setting.
bool pdf_printer_setting(std::string_view setting, std::string& path, int& page_lines);

}  // namespace daybook
