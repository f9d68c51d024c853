// Pages of printed lines written as a PDF document, through libharu:
// Courier at 80 columns on A4, one PDF page for each printed page. The
// texts are CP437, shown in the font's encoding (the pound sign included);
// a character it has no place for shows as "?". Each run of text stands at
// its own column after a margin of nine columns, so that a reader of the
// document finds every column where the line printer put it.
#pragma once
#include <string>
#include <vector>

#include "exchange/printed_pages.h"

namespace daybook {

// Writes the document (a blank page when there are no pages) beside `path`
// and renames it over the file, so a failed write never leaves half a
// document under its name; a failure is RunTimeError naming the file.
void write_pdf_document(const std::string& path, const std::vector<PrintedPage>& pages,
                        int page_lines = kDefaultPdfPageLines);

}  // namespace daybook
