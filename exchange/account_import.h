// New customers or suppliers from CSV, by the rules of account create: each
// takes the next free number (the highest in use plus one), its details
// checked as the account screen checks them, its records written as create
// writes them. Every row is checked before anything is written; one bad
// row and nothing is. A row whose name a live account of the ledger (or an
// earlier row) already has is skipped unless duplicates are asked for.
#pragma once
#include <string_view>

#include "exchange/import_rows.h"
#include "platform/drives.h"

namespace daybook {

struct AccountImportOptions {
    char ledger = 'S';             // 'S' customers, 'P' suppliers
    float run_date_number = 0;     // YYMMDD, the new accounts' last transaction date
    bool duplicates = false;       // create a row even when its name is there already
    FileEncoding encoding = FileEncoding::kDetect;   // of the file's bytes
};

ImportReport import_accounts(const Drives& drives, std::string_view csv_text, const AccountImportOptions& options);

}  // namespace daybook
