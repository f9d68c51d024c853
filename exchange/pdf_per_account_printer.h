// A printer that files each account's document as a PDF of its own, so
// that statements and remittance advices can be sent to each customer or
// supplier: the pages between a program's begin_account_document and
// end_account_document go to FOLDER/KIND-LEDGER-ACCOUNT-DATE.pdf
// ("statement-sales-0012-2022-12-26.pdf"), written when the document ends,
// over any file of that name; a continued document (a second copy) is
// added to its file, which is written again. Pages printed outside any
// account's document (an
// alignment sample, a report) go to FOLDER/other-pages.pdf, written when
// the printer closes. The pages are laid out and written as the PDF
// printer's are.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "exchange/printed_pages.h"
#include "platform/printer.h"

namespace daybook {

inline constexpr std::string_view kOtherPagesFile = "other-pages.pdf";

class PdfPerAccountPrinter : public Printer {
public:
    explicit PdfPerAccountPrinter(std::string folder, int page_lines = kDefaultPdfPageLines);
    // Closes when close() has not.
    ~PdfPerAccountPrinter() override;
    PdfPerAccountPrinter(const PdfPerAccountPrinter&) = delete;
    PdfPerAccountPrinter& operator=(const PdfPerAccountPrinter&) = delete;

    void write(std::string_view bytes) override;
    void begin_account_document(const AccountDocument& document) override;
    void end_account_document() override;
    // Ends a document still open and writes the other pages, if there are
    // any; a failure is RunTimeError naming the file.
    void close();

private:
    // Writes a document's pages to its file in the folder, made if missing.
    void write_file(const std::string& file_name, const PrintedPages& pages) const;

    std::string folder_;
    int page_lines_;
    std::map<std::string, PrintedPages> documents_;   // by file name, kept for a later copy
    std::string open_;                                // the file name of the open document, "" for none
    PrintedPages other_;
};

// The file name of an account's document: its kind, "sales" or
// "purchase", the account number in four digits at least and the date
// (ISO 8601, "undated" when the date is none of the calendar).
std::string account_document_file_name(const AccountDocument& document);

// The DAYBOOK_PRINTER setting of this printer: "pdf-per-account:FOLDER", or
// "pdf-per-account:LINES:FOLDER" for another page length. False for any
// other setting.
bool pdf_per_account_setting(std::string_view setting, std::string& folder, int& page_lines);

}  // namespace daybook
