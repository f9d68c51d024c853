// Stock items from CSV, by the rules of stock maintenance: the code must
// name an item of a category the STOCK file has, the description be given
// (and not "UNUSED"), the unit a UNITS name in use (by name or number 1-30),
// the price an amount from 0 to 99999.99, the VAT code 1 to 6 and the
// quantity from -999999.99 to 999999.99. Every row is checked before
// anything is written; one bad row and nothing is. A code whose item is in
// use already is skipped unless replacing is asked for, when its fields
// are rewritten and the fields stock maintenance carries are kept.
#pragma once
#include <string_view>

#include "exchange/import_rows.h"
#include "platform/drives.h"

namespace daybook {

struct StockImportOptions {
    bool replace = false;
    FileEncoding encoding = FileEncoding::kDetect;   // of the file's bytes
};

ImportReport import_stock(const Drives& drives, std::string_view csv_text, const StockImportOptions& options);

}  // namespace daybook
