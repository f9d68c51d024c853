// The invoicing tests' company.
#include "tests/invoicing/invoice_fixture.h"

#include <filesystem>

#include "store/account_records.h"
#include "store/file_access.h"
#include "store/vat_record.h"

namespace daybook::testing {

namespace {

void address_customers(Workstation& ws) {
    FileAccess files(ws.drives);
    files.open(1, "C:CUSTNA", kAccountRecordLength);
    files.open(2, "C:CUSTCTRL", kAccountRecordLength);
    AccountName able = AccountName::decode(files.read(1, 1));
    able.address_line_1 = "UNIT 4 MILL LANE         ";
    able.address_line_2 = "HALIFAX                  ";
    able.address_line_3 = "WEST YORKSHIRE           ";
    able.post_code = "HX1 2AB";
    files.write(1, 1, able.encode());
    AccountName crown = AccountName::decode(files.read(1, 4));
    crown.address_line_1 = "12 HIGH STREET           ";
    crown.address_line_2 = "LEEDS                    ";
    crown.post_code = "LS1 4QT";
    files.write(1, 4, crown.encode());
    AccountBalance terms = AccountBalance::decode(files.read(2, 1));
    terms.terms_code = "A    ";
    files.write(2, 1, terms.encode());
}

void write_item(FileAccess& files, long record, const std::string& description, int unit, double price, char vat,
                double quantity) {
    Record r = files.read(1, record);
    StockItem item = StockItem::decode(r);
    item.description = description;
    item.description.resize(StockItem::kDescriptionWidth, ' ');
    item.unit_index = unit;
    item.selling_price = price;
    item.item_vat_code = vat;
    item.qty_in_stock = quantity;
    item.encode(r);
    put_bytes(r, 115, "SUPPLIER REF1");   // a field only other programs own
    files.write(1, record, r);
}

}  // namespace

void make_trading_company(Workstation& ws) {
    make_company(ws, {{1, "ABLE ENGINEERING LTD"}, {2, "BAKER & SONS", 100.0}, {4, "CROWN STORES"}}, {});
    address_customers(ws);
    FileAccess files(ws.drives);
    files.open(1, "C:STOCK", kStockRecordLength);
    write_item(files, 5, "HEXAGON BOLTS M8", 2, 4.50, '1', 100);
    write_item(files, 6, "CHILDRENS BOOKS", 1, 3.99, '2', 40);
    write_item(files, 7, "DOMESTIC FUEL", 3, 12.00, '3', 10);
    files.open(2, "C:VAT", kVatRecordLength);
    VatRecord vat = VatRecord::decode(files.read(2, kVatRecord));
    vat.rates = {0.15f, 0.0f, 0.05f, 0.15f, 0.15f, 0.15f};
    files.write(2, kVatRecord, vat.encode());
    files.open(3, "C:DISCTABL", kDiscountRecordLength);
    DiscountTable table = DiscountTable::decode(files.read(3, kDiscountRecord));
    table.set_rate_percent(1, 2.5);
    table.settlement_days[0] = 30;
    table.set_rate_percent(2, 5);
    files.write(3, kDiscountRecord, table.encode());
}

void start_invoicing(Workstation& ws, std::string_view settings) {
    start_ledger(ws, 'S', "5=Y " + std::string(settings));
}

void set_document_counter(Workstation& ws, double counter) {
    FileAccess files(ws.drives);
    files.open(1, "C:STOCK", kStockRecordLength);
    Record r = files.read(1, kStockControlRecord);
    StockControl control = StockControl::decode(r);
    control.document_counter = counter;
    control.encode(r);
    files.write(1, kStockControlRecord, r);
}

Record stock_record(const Workstation& ws, long record) {
    FileAccess files(ws.drives);
    files.open(1, "C:STOCK", kStockRecordLength);
    return files.read(1, record);
}
StockControl stock_control(const Workstation& ws) { return StockControl::decode(stock_record(ws, 1)); }
StockItem stock_item(const Workstation& ws, long record) { return StockItem::decode(stock_record(ws, record)); }

std::map<std::string, std::string> folder_bytes(const Workstation& ws) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(ws.folder.path())) {
        const std::string name = entry.path().filename().string();
        out[name] = ws.folder.read(name);
    }
    return out;
}

}  // namespace daybook::testing
