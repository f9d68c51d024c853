// What invoice production holds open for a run: the sales ledger's
// posting books (accounts, transactions, nominal files, posting table),
// the STOCK file, and the tables loaded at the start: discount groups, VAT
// rates, unit names, the customers' postcode tails and the company's own
// name and address for documents that print it.
#pragma once
#include <string>

#include "accounts/discount_terms.h"
#include "invoicing/invoice_arithmetic.h"
#include "invoicing/invoice_document.h"
#include "invoicing/stock_file.h"
#include "posting/posting_books.h"
#include "store/company_record.h"
#include "store/stock_records.h"

namespace daybook {

class InvoiceBooks {
public:
    InvoiceBooks(const CommonArea& common, const Drives& drives);

    PostingBooks& posting() { return posting_; }
    LedgerBooks& ledger() { return posting_.ledger(); }
    FileAccess& files() { return posting_.files(); }
    StockFile& stock() { return stock_; }
    const DiscountTerms& discounts() const { return discounts_; }
    const VatRates& vat_rates() const { return vat_rates_; }
    const UnitNames& units() const { return units_; }
    InvoiceRunAccounts run_accounts() const { return {posting_.vat_account(), posting_.control_account()}; }

    // Configuration characters 5, 30 and 12.
    bool adjusts_stock() const { return adjusts_stock_; }
    // The prompt-payment rule of SETTINGS: VAT on the full price of a
    // document offering a settlement discount.
    bool vat_on_full_price() const { return vat_on_full_price_; }
    bool long_post_codes() const { return long_post_codes_; }
    bool prints_company() const { return prints_company_; }
    const CompanyDetails& company() const { return company_; }
    const std::string& company_post_code() const { return company_post_code_; }

    // The customer's name and address as the document prints it (the
    // postcode with its 3 extra characters with long postcodes).
    InvoiceAddress invoice_address(int account) const;
    // The text of a unit as lines show it (first 6 characters).
    std::string unit_text(int unit_index) const;

    void close_all() { posting_.close_all(); }

private:
    PostingBooks posting_;
    StockFile stock_;
    DiscountTerms discounts_;
    VatRates vat_rates_{};
    UnitNames units_;
    bool adjusts_stock_ = false;
    bool vat_on_full_price_ = false;
    bool long_post_codes_ = false;
    bool prints_company_ = false;
    CompanyDetails company_;
    std::string company_post_code_;
};

}  // namespace daybook
