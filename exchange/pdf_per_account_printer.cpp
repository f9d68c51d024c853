// Filing each account's printed pages as a PDF of its own.
#include "exchange/pdf_per_account_printer.h"

#include <cstdio>

#include "exchange/company_books.h"
#include "exchange/pdf_document.h"
#include "exchange/pdf_printer.h"
#include "platform/plain_files.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {
constexpr std::string_view kSettingPrefix = "pdf-per-account:";
}  // namespace

PdfPerAccountPrinter::PdfPerAccountPrinter(std::string folder, int page_lines)
    : folder_(std::move(folder)), page_lines_(page_lines > 0 ? page_lines : kDefaultPdfPageLines), other_(page_lines_) {}

PdfPerAccountPrinter::~PdfPerAccountPrinter() {
    try {
        close();
    } catch (const RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void PdfPerAccountPrinter::write(std::string_view bytes) {
    (open_.empty() ? other_ : documents_.at(open_)).write(bytes);
}

void PdfPerAccountPrinter::begin_account_document(const AccountDocument& document) {
    end_account_document();
    open_ = account_document_file_name(document);
    if (document.continued) documents_.try_emplace(open_, page_lines_);
    else documents_.insert_or_assign(open_, PrintedPages(page_lines_));
}

void PdfPerAccountPrinter::end_account_document() {
    if (open_.empty()) return;
    const std::string ended = std::move(open_);
    open_.clear();
    write_file(ended, documents_.at(ended));
}

void PdfPerAccountPrinter::close() {
    end_account_document();
    if (other_.pages().empty()) return;
    write_file(std::string(kOtherPagesFile), other_);
    other_.clear();
}

void PdfPerAccountPrinter::write_file(const std::string& file_name, const PrintedPages& pages) const {
    if (const std::error_code error = make_folder_with_parents(folder_); error) throw RunTimeError(kDeviceIoError, "printer " + folder_ + " (" + error.message() + ")");
    write_pdf_document(folder_ + "/" + file_name, pages.pages(), page_lines_);
}

std::string account_document_file_name(const AccountDocument& document) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", document.account);
    const std::string date = iso_date(document.date);
    return std::string(document.kind) + (document.ledger == 'S' ? "-sales-" : "-purchase-") + number + "-" +
           (date.empty() ? "undated" : date) + ".pdf";
}

bool pdf_per_account_setting(std::string_view setting, std::string& folder, int& page_lines) {
    if (!setting.starts_with(kSettingPrefix)) return false;
    // The rest reads as a PDF printer's setting does, a folder for its file.
    return pdf_printer_setting("pdf:" + std::string(setting.substr(kSettingPrefix.size())), folder, page_lines);
}

}  // namespace daybook
