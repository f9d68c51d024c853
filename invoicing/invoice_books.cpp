// Opening invoice production's files and loading its tables.
#include "invoicing/invoice_books.h"

#include "core/text.h"
#include "store/company_wide_files.h"
#include "store/suite_settings.h"

namespace daybook {

namespace {
// File numbers beside the posting books' own (1 to 7).
constexpr int kStockFile = 8;
constexpr int kExtensionFile = 10;
}  // namespace

// posting_ must be built before stock_, which works through its files. The tables are read once
// here, so a later change to rates or discounts on disk does not reach a run already started.
InvoiceBooks::InvoiceBooks(const CommonArea& common, const Drives& drives)
    : posting_(common, drives), stock_(posting_.files(), kStockFile, common) {
    adjusts_stock_ = common.config(5) == 'Y';
    long_post_codes_ = common.config(30) == 'Y';
    // The opposite sense to the two options above: 'N' is what makes the document print the
    // company's own details.
    prints_company_ = common.config(12) == 'N';
    vat_on_full_price_ = read_suite_settings(drives).vat_on_full_price();

    FileAccess& files = posting_.files();
    stock_.open();
    discounts_ = DiscountTerms(DiscountTableFile(files, discount_file_name(common.ledger_path)).read());
    vat_rates_ = VatFile(files, vat_file_name(common.ledger_path)).rates();
    units_ = read_units(drives, units_file_name(common));
    // invoice_address reads this file under the same flag, so it is never read unopened.
    if (long_post_codes_) files.open(kExtensionFile, posting_.ledger().extension_file_name(), kAccountRecordLength);
    if (prints_company_) {
        const CompanyRecords company = read_company_records(files, company_file_name(common.ledger_path));
        company_ = company.details;
        company_post_code_ = full_post_code(company_, company.extra);
    }
}

InvoiceAddress InvoiceBooks::invoice_address(int account) const {
    const AccountName name = posting_.read_account_name(account);
    InvoiceAddress address;
    address.name = name.account_name;
    address.lines = {name.address_line_1, name.address_line_2, name.address_line_3};
    address.post_code = name.post_code;
    if (long_post_codes_) {
        // The account record holds the first part of the postcode and the extension record of the
        // same number holds the rest.
        address.post_code +=
            AccountExtension::decode(posting_.files().read(kExtensionFile, account)).post_code_tail;
    }
    return address;
}

std::string InvoiceBooks::unit_text(int unit_index) const {
    // Units count from 1, so unit 1 is units_[0]; a number outside the table gives an empty text.
    if (unit_index < 1 || unit_index > kUnitCount) return "";
    return unit_shown(units_[static_cast<std::size_t>(unit_index - 1)]);
}

}  // namespace daybook
