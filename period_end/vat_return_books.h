// What a VAT return is worked from, read from a company's files: both
// ledgers' entries files, the VAT codes of goods moved with the EU and the
// VAT rates (SETTINGS and the VAT file), and the company's name and VAT
// registration number (NAME). Shared by the vat_return program and
// `daybook-export vat-return`; nothing is written.
#pragma once
#include <string>

#include "core/common_area.h"
#include "period_end/vat_return_boxes.h"
#include "platform/drives.h"
#include "store/entries_file.h"

namespace daybook {

struct VatReturnBooks {
    EntriesLog sales;
    EntriesLog purchase;
    VatReturnCodes codes;
    std::string company_name;   // trailing blanks removed
    std::string vat_number;

    VatReturnBoxes boxes(const VatPeriod& period) const {
        return vat_return_boxes(entries_in_period(sales, purchase, period), codes);
    }
};

// The books of the common area's data drive (`ledger_path`).
VatReturnBooks read_vat_return_books(const Drives& drives, const CommonArea& common);
// The books of the company whose STATUS is in the drives' working folder,
// found as start-up finds them.
VatReturnBooks read_vat_return_books(const Drives& drives);

}  // namespace daybook
