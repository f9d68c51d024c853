// Companies and runs of the exchange tools for the tests: the demonstration
// company made by ./daybook, the tools run on a folder, the records of a
// company file read straight from its bytes, and the pages of a PDF.
#pragma once
#include <string>
#include <vector>

#include "store/record_bytes.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"

namespace daybook::testing {

// The demonstration company of ./daybook in `folder`, through the real programs.
void make_demo_company(const std::string& folder);

// The demonstration company on a page printer, whose page-start string is
// a form feed (as a PDF printer wants), with nothing printed yet.
void make_demo_company_on_a_page_printer(const std::string& folder);

// A program of the suite run by daybook-run in the company on 22.12.26 with
// `keys` typed (printf's form), printing to DAYBOOK_PRINTER=`printer`, or
// to the company's printer.txt when that is "".
void run_printing(const std::string& company, char ledger, const std::string& program, const std::string& keys,
                  const std::string& printer = "");

// The pages of the company's printer.txt (text_pages), its CP437 pound
// signs in UTF-8.
std::vector<std::vector<std::string>> printed_pages(const std::string& company);

// A freshly set-up company (data set-up, no accounts) in `folder`.
void make_fresh_company(const std::string& folder);

// A tool of the build run with the arguments (each quoted); standard error
// goes to `err` when given.
CommandResult run_tool(const std::string& tool, const std::vector<std::string>& args, std::string* err = nullptr);

// A whole file's bytes ("" when missing).
std::string read_file(const std::string& path);

// Every record of a file of the folder, at the record length.
std::vector<Record> file_records(const std::string& path, std::size_t length);

// Pages of printed text: split at form feeds, lines without their trailing
// blanks (and CR), trailing empty lines and empty pages dropped.
std::vector<std::vector<std::string>> text_pages(const std::string& text);

// A PDF's pages as pdftotext -bbox finds its words, each word put back at
// the line and column the PDF printers set it at, then as text_pages has them.
std::vector<std::vector<std::string>> pdf_pages(const std::string& path);

}  // namespace daybook::testing
