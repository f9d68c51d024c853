// The company of the VAT return's tests, its entries typed into the real
// programs: a quarter (01.01.87 to 31.03.87) with entries on its first and
// last days, sales and purchase invoices and credit notes over two VAT
// codes, a document from stock, goods dispatched to and acquired from the
// EU, and entries on the day after it (01.04.87). VAT codes 1 15%, 2 0%,
// 4 15% (acquisitions), 5 0% (dispatches).
#pragma once
#include <string>

#include "tests/support/company.h"

namespace daybook::testing {

class VatReturnStory {
public:
    explicit VatReturnStory(Workstation& ws);

    // The quarter's entries:
    //   01.01.87 sales: S1 to 1, 215.99 with VAT 15.00 (100.00 at code 1,
    //            100.99 at code 2); EX1 to 2, 300.00 at code 5;
    //            purchases: P1 from 1, 115.00 with VAT 15.00 at code 1;
    //   31.03.87 sales: document 1 to 2 from stock, 10 x 4.50 at code 1
    //            (VAT 6.75); credit note C1 to 2, 57.50 with VAT 7.50;
    //            purchases: credit note PC1 from 1, 23.00 with VAT 3.00;
    //            P2 from 2, 40.00 at code 2; EU1 from 3, 200.00 at code 4.
    void post_quarter();
    // 01.04.87: S2 to 1, 115.00 with VAT 15.00; P3 from 2, 2300.00 with VAT 300.00.
    void post_day_after();
    // acquisition-codes=4 dispatch-codes=5 in SETTINGS.
    void name_the_eu_codes();

    // A program run on the ledger and run date (DDMMYY) with its keys;
    // the configuration characters changed first where `settings` says.
    void run(char ledger, const std::string& run_date, const std::string& program, const std::string& keys,
             const std::string& settings = "");
    Company& company() { return company_; }

private:
    Workstation& ws_;
    Company company_;
};

// One entry of ledger entry at the run date: its fields, then `lines`.
std::string ledger_entry_keys(const std::string& account, const std::string& type, const std::string& reference,
                              const std::string& total, const std::string& vat, const std::string& lines);
// One analysis line that takes what is left to analyse, at the VAT code,
// to the ledger's default account.
std::string rest_at_code(char code);

}  // namespace daybook::testing
