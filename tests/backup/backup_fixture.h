// What the backup tests share: a company with posted entries, its folder
// read whole, and the backup tools run as a user runs them.
#pragma once
#include <map>
#include <string>

#include "tests/support/company.h"
#include "tests/support/temp_folder.h"

namespace daybook::testing {

// "R00042": the reference of entry 42 (a reference is 6 characters).
std::string entry_reference(int entry);
// The keys of one ledger entry run of invoices `first` to `first + count - 1`,
// entry n to account 1 + n % accounts, gross 11.50 x (1 + n % 5) with VAT
// 1.50 x (1 + n % 5); the printer warning first, "E" at the end.
std::string invoice_run_keys(int first, int count, int accounts);
double entry_gross(int entry);

// Every file below the folder by its relative path, but the journals'
// folder at the top (its spent journals are no part of the books).
std::map<std::string, std::string> tree_bytes(const std::string& folder);

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};
// A built tool run with its arguments (each quoted), `environment`
// settings in front ("NAME=value ...").
ToolRun run_tool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& environment = "");

}  // namespace daybook::testing
