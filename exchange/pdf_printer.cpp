// The PDF printer: printed bytes laid out as pages, written as a document
// when it closes; and its setting.
#include "exchange/pdf_printer.h"

#include <cstdio>

#include "exchange/pdf_document.h"
#include "platform/folders.h"
#include "platform/run_time_error.h"

namespace daybook {

// Lays printed bytes out as pages and keeps them in a spool as well, until closing writes the
// pages as one PDF and removes the spool. A new printer first turns the spools that stopped
// programs left for its path into documents of their own. The pages are built before the spool,
// which takes its page length from them.
PdfPrinter::PdfPrinter(std::string path, int page_lines)
    : path_(std::move(path)), pages_(page_lines), spool_(path_, pages_.page_lines()) {
    render_stopped_pdf_spools(path_);
}

PdfPrinter::~PdfPrinter() {
    try {
        close();
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void PdfPrinter::write(std::string_view bytes) {
    pages_.write(bytes);
    // Gathered in memory; flush() is what puts it on disk.
    spool_.add('P', bytes);
}

void PdfPrinter::flush() { spool_.flush(); }

void PdfPrinter::close() {
    // Also makes a second close, such as the destructor's after a caller's, do nothing.
    if (!pages_.printed()) return;
    const std::vector<PrintedPage> pages = pages_.pages();
    // Emptied before the write, so a failed document is not tried again by the destructor. The
    // exception passes over the removal below, and what was flushed stays in the spool for the
    // next start.
    pages_.clear();
    write_pdf_document(path_, pages, pages_.page_lines());
    spool_.remove();
}

void render_stopped_pdf_spools(const std::string& path) {
    const std::string stem = pdf_stem(file_name_of_path(path));
    for (const std::string& spool : stopped_print_spools(path)) {
        try {
            const std::vector<SpoolRecord> records = read_print_spool(spool);
            PrintedPages pages(spool_page_lines(records, kDefaultPdfPageLines));
            for (const SpoolRecord& record : records) {
                if (record.kind == 'P') pages.write(record.payload);
            }
            // A spool without printed text makes no document and is just removed.
            if (pages.printed()) {
                // The name is looked for anew for each spool, so a second one finds the first's
                // file and takes "-stopped-2.pdf".
                write_pdf_document(stopped_pages_path(folder_of_path(path), stem), pages.pages(),
                                   pages.page_lines());
            }
            remove_file(spool);
        } catch (const RunTimeError& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
}

bool pdf_printer_setting(std::string_view setting, std::string& path, int& page_lines) {
    if (!setting.starts_with("pdf:")) return false;
    std::string_view rest = setting.substr(4);
    page_lines = kDefaultPdfPageLines;
    const std::size_t colon = rest.find(':');
    // Up to three characters before the colon, all digits, are a page length: "pdf:66:out.pdf" is
    // 66 lines to "out.pdf". In "pdf:C:/out.pdf" the "C" is no number, so the whole rest is the
    // path. Three digits also keep the conversion in range.
    if (colon != std::string_view::npos && colon > 0 && colon <= 3) {
        const std::string_view digits = rest.substr(0, colon);
        if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
            page_lines = std::stoi(std::string(digits));
            rest = rest.substr(colon + 1);
        }
    }
    // "pdf:0:out.pdf" and "pdf:66:" are refused; the path is then unchanged, but the page length
    // may have been set.
    if (rest.empty() || page_lines < 1) return false;
    path = std::string(rest);
    return true;
}

}  // namespace daybook
