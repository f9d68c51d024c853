// The invoicing tests' company.
#include "tests/invoicing/invoice_fixture.h"


#include "store/account_records.h"
#include "store/vat_record.h"

namespace daybook::testing {

namespace {

// Builds the test company by changing chosen records in a workstation's files and leaving the rest
// as found. The TradingCompany constructor writes the customers, stock, VAT rates and discount
// table, and start or start_as_shipped then applies settings and starts the sales ledger. Tests
// can therefore alter records between the two steps. Stock records are read, changed and written
// back whole, so bytes outside the decoded fields survive.
void item(Workstation& ws, long record, const std::string& description, int unit, double price, char vat,
          double quantity) {
    Record r = raw_record(ws, "STOCK", record);
    StockItem item = StockItem::decode(r);
    item.description = description;
    // Pads with blanks, or cuts, to the exact width of the field.
    item.description.resize(StockItem::kDescription.width, ' ');
    item.unit_index = unit;
    item.selling_price = price;
    item.item_vat_code = vat;
    item.qty_in_stock = quantity;
    item.encode(r);
    // Put in after encode so that nothing written by encode can cover it; the production tests
    // look for it again after a sale.
    put_bytes(r, 115, "SUPPLIER REF1");   // a field only other programs own
    write_raw_record(ws, "STOCK", record, r);
}

}  // namespace

TradingCompany::TradingCompany(Workstation& ws) : ws_(ws), company_(ws) {
    company_.customer(1, "ABLE ENGINEERING LTD")
        .address("UNIT 4 MILL LANE", "HALIFAX", "WEST YORKSHIRE")
        .post_code("HX1 2AB");
    company_.customer(2, "BAKER & SONS").credit_limit(100.0);
    company_.customer(4, "CROWN STORES").address("12 HIGH STREET", "LEEDS").post_code("LS1 4QT");
    // Read, changed in one field and written back, so the rest of the account's control record
    // stays as it was created.
    AccountBalance terms = account_balance(ws, 'S', 1);
    terms.terms_code = "A    ";
    write_raw_record(ws, "CUSTCTRL", 1, terms.encode());

    item(ws, 5, "HEXAGON BOLTS M8", 2, 4.50, '1', 100);
    item(ws, 6, "CHILDRENS BOOKS", 1, 3.99, '2', 40);
    item(ws, 7, "DOMESTIC FUEL", 3, 12.00, '3', 10);

    VatRecord vat = vat_record(ws);
    vat.rates = {0.15f, 0.0f, 0.05f, 0.15f, 0.15f, 0.15f};
    write_raw_record(ws, "VAT", kVatRecord, vat.encode());

    DiscountTable table = DiscountTable::created();
    table.set_rate_percent(1, 2.5);
    // Rates are set by group number from 1, while days are indexed from 0; both lines concern
    // group 1, the terms "A" of customer 1.
    table.settlement_days[0] = 30;
    table.set_rate_percent(2, 5);
    company_.discount_table(table);
}

void TradingCompany::start(std::string_view settings) {
    // Applied before the caller's settings, and both before the ledger is started.
    company_.settings("5=Y");
    if (!settings.empty()) company_.settings(settings);
    company_.start('S');
}

void TradingCompany::start_as_shipped() { company_.settings("5=N").start('S'); }

void set_document_counter(Workstation& ws, double counter) {
    // Encoding over the record just read keeps the bytes that StockControl does not decode.
    Record r = raw_record(ws, "STOCK", kStockControlRecord);
    StockControl control = StockControl::decode(r);
    control.document_counter = counter;
    control.encode(r);
    write_raw_record(ws, "STOCK", kStockControlRecord, r);
}

Record stock_record(const Workstation& ws, long record) { return raw_record(ws, "STOCK", record); }
StockControl stock_control(const Workstation& ws) { return StockControl::decode(stock_record(ws, 1)); }
StockItem stock_item(const Workstation& ws, long record) { return StockItem::decode(stock_record(ws, record)); }

}  // namespace daybook::testing
