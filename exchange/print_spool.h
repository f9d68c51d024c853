// The spool file of a PDF printer: what it has been given, kept on disk
// from the moment flush() returns, so that a line the suite counts printed
// reaches paper even when the program is stopped before its document is
// written. The printer renders its PDFs from what it holds and removes the
// spool at its close; a printer that starts and finds a spool left by a
// stopped program renders it first, into PDFs of their own beside it.
//
// NAME.PID.spool (PID the process that printed, so that two programs
// printing to the same place never share one), a sequence of records:
//
// | offset | length | field                                          |
// | ------ | ------ | ---------------------------------------------- |
// | 0      | 1      | kind: "L", "P", "B" or "E" (below)             |
// | 1      | 4      | payload length N, unsigned, little-endian      |
// | 5      | N      | payload                                        |
//
// "L" page length: the printer's lines to a page, decimal text; the first
// record. "P" printed bytes, as written to the printer. "B" an account's
// document begins: "continued" ("0" or "1"), ledger letter, kind, account
// and date, separated by "|" ("0|S|statement|12|221226"). "E" the account
// document of that file name has ended and its PDF has been written.
// Records are appended whole and the file synced at each flush; a last
// record cut short by a stop is not read.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"
#include "platform/printer.h"

namespace daybook {

struct SpoolRecord {
    char kind = 'P';
    std::string payload;
};

class PrintSpool {
public:
    // The spool `stem`.PID.spool, made at the first flush with anything to keep.
    PrintSpool(std::string stem, int page_lines);
    ~PrintSpool();
    PrintSpool(const PrintSpool&) = delete;
    PrintSpool& operator=(const PrintSpool&) = delete;

    void add(char kind, std::string_view payload);
    // Appends what was added since the last flush and syncs the file; a
    // failure is RunTimeError naming the printer.
    void flush();
    // Everything is on paper: the spool file goes.
    void remove();

private:
    std::string stem_;
    std::string path_;
    int page_lines_;
    std::shared_ptr<HostFile> file_;
    std::string held_;
    off_t size_ = 0;
};

// The records of a spool file, a last record cut short left out.
std::vector<SpoolRecord> read_print_spool(const std::string& path);

// The spools of `stem` that no running program holds: left by a stopped one.
std::vector<std::string> stopped_print_spools(const std::string& stem);

// The page length of a spool's "L" record, or `otherwise`.
int spool_page_lines(const std::vector<SpoolRecord>& records, int otherwise);

// An account document in a "B" record's payload, and back. The document's
// kind is kept in `kind_text`, which must outlive the document.
std::string account_document_payload(const AccountDocument& document);
AccountDocument account_document_from_payload(const std::string& payload, std::string& kind_text);

// A file name less its ".pdf", if it has one.
std::string pdf_stem(const std::string& file_name);

// `folder`/`stem`-stopped.pdf, or -stopped-2.pdf and on: the first name no
// file has, for the pages of a stopped program.
std::string stopped_pages_path(const std::string& folder, const std::string& stem);

}  // namespace daybook
