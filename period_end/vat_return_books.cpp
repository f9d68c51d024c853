// Reading the entries, the settings and the company's details.
#include "period_end/vat_return_books.h"

#include "setup/common_area_fill.h"
#include "setup/settings_update.h"
#include "store/company_wide_files.h"
#include "store/file_access.h"

namespace daybook {

// Gathers both ledgers' entries, the VAT codes and rates, and the company's details into one
// value, so the boxes can then be worked without going back to the files. Every company file is
// found from the common area's ledger path, which must be set beforehand; the second form sets up
// a common area of its own and then calls the first.
VatReturnBooks read_vat_return_books(const Drives& drives, const CommonArea& common) {
    VatReturnBooks books;
    books.sales = EntriesLog::read(drives, common.ledger_path + std::string(entries_file_name('S')));
    books.purchase = EntriesLog::read(drives, common.ledger_path + std::string(entries_file_name('P')));
    const InstallationValues values = read_installation_values(drives);
    books.codes.acquisition_codes = values.suite.acquisition_codes;
    books.codes.dispatch_codes = values.suite.dispatch_codes;
    books.codes.rates = values.vat_rates;
    FileAccess files(drives);
    const CompanyDetails company = read_company_records(files, company_file_name(common.ledger_path)).details;
    books.company_name = trim_right(company.company_name);
    books.vat_number = trim_right(company.vat_number);
    return books;
}

VatReturnBooks read_vat_return_books(const Drives& drives) {
    CommonArea common;
    // The status is taken in before the ledger's files are selected, and both come before the
    // reading that relies on them.
    take_status_line(common, read_installation_status(drives));
    select_ledger_files(common, drives, 'S');
    return read_vat_return_books(drives, common);
}

}  // namespace daybook
