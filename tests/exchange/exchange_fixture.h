// Companies and runs of the exchange tools for the tests: the demonstration
// company made by ./daybook, the tools run on a folder, and the records of
// a company file read straight from its bytes.
#pragma once
#include <string>
#include <vector>

#include "store/record_bytes.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"

namespace daybook::testing {

// The demonstration company of ./daybook in `folder`, through the real programs.
void make_demo_company(const std::string& folder);

// A freshly set-up company (data set-up, no accounts) in `folder`.
void make_fresh_company(const std::string& folder);

// A tool of the build run with the arguments (each quoted); standard error
// goes to `err` when given.
CommandResult run_tool(const std::string& tool, const std::vector<std::string>& args, std::string* err = nullptr);

// A whole file's bytes ("" when missing).
std::string read_file(const std::string& path);

// Every record of a file of the folder, at the record length.
std::vector<Record> file_records(const std::string& path, std::size_t length);

}  // namespace daybook::testing
