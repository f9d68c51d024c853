// A new company's files, as data set-up creates them: STATUS with the data
// drive, and the 21 data files on that drive with their initial records,
// and beside them the ledgers' lock file of our own (store/ledger_lock.h)
// and the installation's posting tables (setup/posting_tables.h).
// Used by data set-up, by the demonstration installation and by tests that
// need a company to work on.
#pragma once
#include <string>
#include <string_view>

#include "platform/drives.h"

namespace daybook {

struct NewCompany {
    char drive = 'C';
    std::string name;          // at most 28 characters are entered
    std::string address_line_1;
    std::string address_line_2;
    std::string address_line_3;
    std::string post_code;     // up to 10: 7 in NAME record 1, 3 in record 2
    std::string telephone;
    std::string vat_number;
    int sales_accounts = 0;
    int purchase_accounts = 0;
};

// The files in the order they are created; STATUS is the first.
inline constexpr std::string_view kCompanyFileNames[] = {
    "STATUS",  "NAME",    "CUSTNA",  "CUSTCTRL", "SUPPNA",  "SUPPCTRL", "STRAN",    "PTRAN",
    "VAT",     "UNITS",   "STOCK",   "DISCTABL", "NOMINAL", "NOMTRANS", "SDBSUMM",  "SDBTRANS",
    "PDBSUMM", "PDBTRANS", "REMINFO", "PTRAN2",  "CUSTEXT", "SUPPEXT",
};

// The configuration line with the data drive in characters 1 and 32.
std::string status_line_for_drive(const std::string& status_line, char drive);

// Writes STATUS in the working folder (the line read from it, with the
// drive) and every data file as "<drive>:<name>". A random file that is
// already there is rewritten record by record: records beyond the new
// counts stay as they were. A posting table already on the drive is kept.
void create_company_files(const Drives& drives, const std::string& status_line, const NewCompany& company);

}  // namespace daybook
