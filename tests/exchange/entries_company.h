// The company of the entries exports' tests, posted through the real
// programs on 15, 16 and 17 March 1987: on the sales ledger two entries of
// ledger entry (R1 over two VAT codes, the credit note R2), a document from
// stock, a receipt part paying R1 with a discount, a nominal entry and an
// imported invoice; on the purchase ledger an invoice and its payment.
#pragma once
#include <string>

#include "tests/support/company.h"

namespace daybook::testing {

// What a program starts with on this company: the printer warning passed.
inline const std::string kPrinterWarning = "{Enter}";

// One entry of ledger entry on its run date: its fields, then its lines.
std::string ledger_keys(const std::string& account, const std::string& type, const std::string& reference,
                        const std::string& total, const std::string& vat, const std::string& lines);

class EntriesCompany {
public:
    // Customers 1 ABLE ENGINEERING LTD and 2 BAKER & SONS, supplier 1
    // NORTHERN SUPPLIES, stock item S2, VAT code 2 at 0 and the others at 15%.
    explicit EntriesCompany(Workstation& ws);

    void post_everything();
    // The program run on the ledger at the run date (DDMMYY) with the
    // configuration characters changed first, its keys all taken.
    void run(char ledger, const std::string& run_date, const std::string& settings, const std::string& program,
             const std::string& keys);
    Company& company() { return company_; }

private:
    Workstation& ws_;
    Company company_;
};

}  // namespace daybook::testing
