// Where a company's files are: the installation folder (STATUS, PRINTERS.DRV,
// the posting tables, the layouts, SETTINGS, and by default every data
// file) and the folders of the drives STATUS names for the data files, and
// every file the suite and its users keep in them. No list of names: a
// file of a kind added later (an entries file, a bank statement) is found
// as surely as the ledgers are. Left out are only what is not the books:
// the journals' folder (every update in it is completed or discarded before
// a copy is taken) and the backup archives themselves.
#pragma once
#include <string>
#include <vector>

#include "platform/drives.h"

namespace daybook {

struct CompanyFolder {
    char drive = 0;          // 0: the installation folder
    std::string host;        // the folder's host path
    std::string archived;    // its name in an archive: "" for the installation, "drive-D"
};

// The installation folder first, then each drive of the data files whose
// folder is another, once each.
std::vector<CompanyFolder> company_folders(const Drives& drives, const std::string& status_line);

struct CompanyFile {
    std::string archived;    // "STRAN", "drive-D/STRAN", "PDF/statement 12.pdf"
    std::string host;
    bool operator==(const CompanyFile&) const = default;
};

// Every file below the company's folders, in name order: sub-folders are
// walked, except a top-level JOURNALS, a company folder met inside another
// (it is walked as itself) and `leave_out` (the folder the backups go to);
// a link is taken when it leads to a plain file.
std::vector<CompanyFile> company_files(const std::vector<CompanyFolder>& folders, const std::string& leave_out);

}  // namespace daybook
