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
// printer's are. What it has been given is kept in its spool,
// FOLDER/printed-pages.PID.spool (print_spool.h), from each flush() until
// it is all written; a printer made where a stopped program left its spool
// first writes what that program printed and never wrote: its other pages
// and an account's document it had not ended, each to its name with
// "-stopped" (-stopped-2 and on when taken) before ".pdf".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/print_spool.h"
#include "exchange/printed_pages.h"
#include "platform/printer.h"

namespace daybook {

inline constexpr std::string_view kOtherPagesFile = "other-pages.pdf";
inline constexpr std::string_view kPrintedPagesSpool = "printed-pages";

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
    // Keeps what has been written in the spool, on disk.
    void flush() override;
    // Ends a document still open and writes the other pages, if there are
    // any; a failure is RunTimeError naming the file.
    void close();

private:
    // The printer that writes a stopped program's spool: no spool of its
    // own, every file named as a stopped program's.
    struct Stopped {};
    PdfPerAccountPrinter(std::string folder, int page_lines, Stopped);
    void render_stopped_spools();
    void replay(const std::vector<SpoolRecord>& records);

    // Writes a document's pages to its file in the folder, made if missing.
    void write_file(const std::string& file_name, const PrintedPages& pages);

    std::string folder_;
    int page_lines_;
    std::map<std::string, PrintedPages> documents_;   // by file name, kept for a later copy
    std::string open_;                                // the file name of the open document, "" for none
    PrintedPages other_;
    std::unique_ptr<PrintSpool> spool_;               // none when writing a stopped program's
    std::map<std::string, std::string> stopped_names_;   // a stopped program's file names, by their own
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
