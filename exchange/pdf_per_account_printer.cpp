// Filing each account's printed pages as a PDF of its own.
#include "exchange/pdf_per_account_printer.h"

#include <cstdio>

#include "exchange/company_books.h"
#include "exchange/pdf_document.h"
#include "exchange/pdf_printer.h"
#include "platform/folders.h"
#include "platform/plain_files.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {
// Sorts printed bytes into the pages of the account document that is open, or into the other pages
// when none is, and writes a set of pages as a PDF when its document ends or the printer closes.
// The same bytes, with a mark where a document begins and where its file has been written, go to
// the spool. At the start, spools of stopped programs are replayed through a second printer of
// this class, made by the private constructor without a spool; having none is also what gives its
// files their "-stopped" names.
constexpr std::string_view kSettingPrefix = "pdf-per-account:";
}  // namespace

PdfPerAccountPrinter::PdfPerAccountPrinter(std::string folder, int page_lines)
    : PdfPerAccountPrinter(std::move(folder), page_lines, Stopped{}) {
    // The private constructor has already settled the folder and the page length, so the spool
    // records the length in use, not a zero or negative argument.
    const std::string stem = folder_ + "/" + std::string(kPrintedPagesSpool);
    spool_ = std::make_unique<PrintSpool>(stem, page_lines_);
    render_stopped_spools();
}

// The page length stands before the other pages in the class, so it is set by the time they are
// laid out with it.
PdfPerAccountPrinter::PdfPerAccountPrinter(std::string folder, int page_lines, Stopped)
    : folder_(std::move(folder)), page_lines_(page_lines > 0 ? page_lines : kDefaultPdfPageLines), other_(page_lines_) {}

void PdfPerAccountPrinter::render_stopped_spools() {
    for (const std::string& path : stopped_print_spools(folder_ + "/" + std::string(kPrintedPagesSpool))) {
        // One try for each spool: a failure is reported, that spool stays for the next start, and
        // the loop goes on to the next.
        try {
            const std::vector<SpoolRecord> records = read_print_spool(path);
            // The page length is the one the stopped program recorded, since its lines were laid
            // out for that paper; the present length serves when none can be read.
            PdfPerAccountPrinter stopped(folder_, spool_page_lines(records, page_lines_), Stopped{});
            stopped.replay(records);
            // Closed before the spool is removed, so a failed write throws past the removal and
            // the printing is kept.
            stopped.close();
            remove_file(path);
        } catch (const RunTimeError& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
}

// A stopped program's printing done again, but for the documents whose
// files it wrote: those are on paper already, and are forgotten here.
void PdfPerAccountPrinter::replay(const std::vector<SpoolRecord>& records) {
    for (const SpoolRecord& record : records) {
        switch (record.kind) {
        case 'P': write(record.payload); break;
        case 'B': {
            // Holds the text of the document's kind while the document is in use.
            std::string kind;
            begin_account_document(account_document_from_payload(record.payload, kind));
            break;
        }
        case 'E':
            // The mark carries a file name, which matches because the name is made again from the
            // same account, kind, ledger and date. A continued copy begun after the mark starts
            // from no pages, so the "-stopped" file has that copy alone.
            if (open_ == record.payload) {
                documents_.erase(open_);
                open_.clear();
            }
            break;
        default: break;
        }
    }
}

PdfPerAccountPrinter::~PdfPerAccountPrinter() {
    try {
        close();
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void PdfPerAccountPrinter::write(std::string_view bytes) {
    (open_.empty() ? other_ : documents_.at(open_)).write(bytes);
    if (spool_) spool_->add('P', bytes);
}

void PdfPerAccountPrinter::flush() {
    if (spool_) spool_->flush();
}

void PdfPerAccountPrinter::begin_account_document(const AccountDocument& document) {
    // Ended first, so that the old document's end mark comes before the new one's begin mark in
    // the spool.
    end_account_document();
    open_ = account_document_file_name(document);
    if (spool_) spool_->add('B', account_document_payload(document));
    // A continued document keeps the pages of its earlier copy and adds to them; any other starts
    // afresh, even under a name used before.
    if (document.continued) documents_.try_emplace(open_, page_lines_);
    else documents_.insert_or_assign(open_, PrintedPages(page_lines_));
}

void PdfPerAccountPrinter::end_account_document() {
    if (open_.empty()) return;
    // No document is open from here on, so if the write throws, a later close does not try this
    // one again, and no end mark is added.
    const std::string ended = std::move(open_);
    open_.clear();
    write_file(ended, documents_.at(ended));
    // On paper now: a stop from here on must not write it again.
    if (spool_) {
        spool_->add('E', ended);
        spool_->flush();
    }
}

void PdfPerAccountPrinter::close() {
    end_account_document();
    if (!other_.pages().empty()) {
        write_file(std::string(kOtherPagesFile), other_);
        // Cleared after the write: if that fails, the pages are still here for the next close, at
        // the latest the destructor's.
        other_.clear();
    }
    if (spool_) spool_->remove();
}

void PdfPerAccountPrinter::write_file(const std::string& file_name, const PrintedPages& pages) {
    if (const std::error_code error = make_folder_with_parents(folder_); error) {
        throw RunTimeError(kDeviceIoError, "printer " + folder_ + " (" + error.message() + ")");
    }
    std::string path = folder_ + "/" + file_name;
    if (!spool_) {
        // The free name is looked for once and remembered. Looked for again when a continued copy
        // is written, it would find the first file in place and go on to "-stopped-2".
        auto [named, added] = stopped_names_.try_emplace(file_name);
        if (added) named->second = stopped_pages_path(folder_, pdf_stem(file_name));
        path = named->second;
    }
    write_pdf_document(path, pages.pages(), page_lines_);
}

std::string account_document_file_name(const AccountDocument& document) {
    char number[16];
    // Account 12 gives "0012" and account 12345 gives "12345": four digits is the least, not a
    // limit.
    std::snprintf(number, sizeof number, "%04d", document.account);
    const std::string date = iso_date(document.date);
    return std::string(document.kind) + (document.ledger == 'S' ? "-sales-" : "-purchase-") + number + "-" +
           (date.empty() ? "undated" : date) + ".pdf";
}

bool pdf_per_account_setting(std::string_view setting, std::string& folder, int& page_lines) {
    // "pdf-per-account:66:out" is passed on as "pdf:66:out", giving the folder "out" and 66 lines.
    if (!setting.starts_with(kSettingPrefix)) return false;
    // The rest reads as a PDF printer's setting does, a folder for its file.
    return pdf_printer_setting("pdf:" + std::string(setting.substr(kSettingPrefix.size())), folder, page_lines);
}

}  // namespace daybook
