// A trading company for the invoicing tests, on the shared test company:
// addressed customers (one on discount terms), VAT rates over three codes
// (one zero-rated), a discount table, stock items with units and a field
// only other programs own, and stock adjustment on. Readers for the stock
// file and every file's bytes.
#pragma once
#include <string>

#include "store/stock_records.h"
#include "tests/support/company.h"
#include "tests/support/printed_lines.h"

namespace daybook::testing {

// Customers 1 ABLE ENGINEERING LTD (terms "A": 2.5%, 30 days), 2 BAKER &
// SONS (credit limit 100.00), 4 CROWN STORES. VAT 1 15%, 2 0%, 3 5%.
// Stock S2 HEXAGON BOLTS M8 DOZ 4.50 code 1 (100 in stock), S3 CHILDRENS
// BOOKS EACH 3.99 code 2 (40), S4 DOMESTIC FUEL CASES 12.00 code 3 (10).
class TradingCompany {
public:
    explicit TradingCompany(Workstation& ws);
    // The sales ledger started with stock adjustment on and the further
    // configuration changes given ("2=B").
    void start(std::string_view settings = "");
    // Started with STATUS as shipped (stock adjustment off).
    void start_as_shipped();
    Company& company() { return company_; }

private:
    Workstation& ws_;
    Company company_;
};

// An invoice to account 1 keyed at invoice production, from its date to
// its narrative: order number, the account's discount, no delivery address,
// three stock lines over the three VAT codes, carriage not from stock and
// a text line.
inline const std::string kAbleInvoice =
    "{Enter}1{Enter}{Enter}PO 4471{Enter}{Enter}{Enter}"
    "S2{Enter}{Enter}{Enter}{Enter}{Enter}10{Enter}"
    "S3{Enter}{Enter}{Enter}{Enter}{Enter}5{Enter}"
    "S4{Enter}{Enter}{Enter}{Enter}{Enter}2.5{Enter}"
    "1{Enter}CARRIAGE{Enter}7.50{Enter}1{Enter}10{Enter}1{Enter}"
    "{Enter}DELIVERED TO SITE OFFICE{Enter}"
    "E{Enter}"
    "Y{Enter}THANK YOU FOR YOUR ORDER{Enter}";

void set_document_counter(Workstation& ws, double counter);
StockControl stock_control(const Workstation& ws);
StockItem stock_item(const Workstation& ws, long record);
Record stock_record(const Workstation& ws, long record);

}  // namespace daybook::testing
