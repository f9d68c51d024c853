// Checking the rows of a stock import, then writing them all at once.
#include "exchange/stock_import.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/money.h"
#include "core/text.h"
#include "exchange/exchange_text.h"
#include "invoicing/entry_rules.h"
#include "invoicing/stock_file.h"
#include "setup/common_area_fill.h"
#include "store/company_wide_files.h"
#include "store/file_access.h"
#include "store/stock_records.h"
#include "store/update.h"

namespace daybook {

namespace {

// Imports stock items in two passes: the first turns rows into NewItem values and gathers
// problems, the second writes them, and only when there is no problem at all. StockRows judges
// each row by itself; import_stock settles what needs other rows or the file, such as repeated
// codes and items in use. Each NewItem carries its record number and the columns given, from which
// write_items decides which stored fields change.
constexpr std::string_view kRequired[] = {"code", "description"};
constexpr int kStockFile = 1;

// A row that passed its checks; `replaces` is settled only later, when import_stock has read the
// item on file.
struct NewItem {
    int line = 0;
    std::string code;
    long record = 0;
    StockItem fields;   // description, unit, price, VAT code and quantity
    bool replaces = false;             // the item is in use: only the columns given change
    std::set<std::string> given;       // the columns of the file
};

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Why a code names no item, in the order of the look-up's rules.
std::string code_refusal(std::string_view code, const StockCategories& categories, int category_count) {
    const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (code.empty()) return "code: empty";
    // Turning away a one-character code here lets code[1] be read below.
    if (code.size() < 2 || !capital(code[0]))
        return "code: \"" + std::string(code) + "\" is not a category's letters followed by an item number";
    // The second character decides: "AB12" is of category AB, "A12" of category A.
    const std::size_t letters = capital(code[1]) ? 2 : 1;
    const std::string category(code.substr(0, letters));
    int found = 0;
    // The clamp keeps k within the category slots whatever count the header holds. `found` counts
    // from 1, with 0 for no match, hence the - 1 where `sizes` is read.
    for (int k = 1; k <= std::clamp(category_count, 0, kStockCategorySlots) && !found; ++k) {
        if (categories.code(k) == category) found = k;
    }
    if (!found) return "code: " + std::string(code) + " is of the category " + category + ", which the stock file has not";
    return "code: " + std::string(code) + " is outside category " + category + "'s " +
           std::to_string(categories.sizes[static_cast<std::size_t>(found - 1)]) + " items";
}

// Holds the header and unit names by reference, so both must outlive it. It remembers nothing
// between rows, which is why repeated codes are looked for in import_stock.
class StockRows {
public:
    StockRows(const StockHeader& header, const UnitNames& units) : header_(header), units_(units) {}

    // Goes on after a refusal, so one row can report several problems; only a row still sound at
    // the end gives an item.
    std::optional<NewItem> check(const ImportRow& row, ImportReport& report) {
        RowCheck check(row, report);
        NewItem item{row.line, trimmed(row["code"]), 0, {}, false, {}};
        for (const auto& [column, value] : row.fields) item.given.insert(column);
        const std::optional<long> record =
            find_stock_code(item.code, header_.categories, header_.control.category_count);
        if (!record) check.refuse(code_refusal(item.code, header_.categories, header_.control.category_count));
        else item.record = *record;

        const std::string description = check.text("description", StockItem::kDescription.width);
        // Asked only of a row still sound, so one refused already gets no second message here.
        if (check.sound() && trimmed(description).empty()) check.refuse("description: empty");
        if (description.starts_with("UNUSED")) check.refuse("description: \"UNUSED\" marks a free item");
        item.fields.description = fixed_text(description, StockItem::kDescription.width);

        item.fields.unit_index = unit_of(trimmed(row["unit"]), check);
        const std::string price = trimmed(row["price"]);
        if (!price.empty()) {
            const AmountCheck amount = check_amount(spreadsheet_amount(price));
            if (!amount.valid || amount.value < 0 || amount.value > kLargestStockPrice)
                check.refuse("price: \"" + price + "\" is not an amount from 0 to 99999.99");
            else
                item.fields.selling_price = amount.value;
        }
        // The field holds the digit as a character, so "03" is refused, and an empty cell means
        // '1'.
        const std::string vat = trimmed(row["vat_code"]);
        if (vat.empty()) item.fields.item_vat_code = '1';
        else if (vat.size() == 1 && vat[0] >= '1' && vat[0] <= '6') item.fields.item_vat_code = vat[0];
        else check.refuse("vat_code: \"" + vat + "\" is not a VAT code 1 to 6");
        const std::string quantity = trimmed(row["quantity"]);
        if (!quantity.empty()) {
            const std::optional<double> n = typed_number(spreadsheet_number(quantity));
            // The limits apply before rounding: 999999.994 is refused, not rounded into range.
            if (!n || *n < -kLargestStockQuantity || *n > kLargestStockQuantity)
                check.refuse("quantity: \"" + quantity + "\" is not a quantity from -999999.99 to 999999.99");
            else
                item.fields.qty_in_stock = round_money(*n);
        }
        if (!check.sound()) return std::nullopt;
        return item;
    }

private:
    // A unit by its name in UNITS or its line number; none given is unit 1,
    // as stock maintenance starts a new item.
    int unit_of(const std::string& unit, RowCheck& check) {
        if (unit.empty()) return 1;
        const auto in_use = [&](int n) { return !units_[static_cast<std::size_t>(n - 1)].starts_with("UNUSED"); };
        // A number naming a unit not in use falls through and is tried as a name.
        if (const std::optional<int> n = typed_whole_number(unit, 1, kUnitCount); n && in_use(*n)) return *n;
        for (int n = 1; n <= kUnitCount; ++n) {
            if (in_use(n) && upper(trimmed(units_[static_cast<std::size_t>(n - 1)])) == upper(unit)) return n;
        }
        check.refuse("unit: \"" + unit + "\" is not a unit of the UNITS list in use");
        return 0;
    }

    const StockHeader& header_;
    const UnitNames& units_;
};

// The items' records, each over the record as read so that the fields
// stock maintenance carries stay byte for byte: the one place where a
// stock import writes, every item of the file one update, each under its
// record lock.
void write_items(StockFile& stock, const std::vector<NewItem>& items) {
    Update update(stock.files());
    for (const NewItem& item : items) {
        stock.lock_item(item.record);
        // Read under the lock, so no other program that honours it can change the record between
        // this read and the write below.
        const Record as_read = stock.read_record(item.record);
        StockItem stored = StockItem::decode(as_read);
        // A free item takes every field, defaults included. One in use changes only in the file's
        // columns: without a price column its price stays.
        const auto changes = [&](const char* column) { return !item.replaces || item.given.count(column) != 0; };
        stored.description = item.fields.description;
        if (changes("unit")) stored.unit_index = item.fields.unit_index;
        if (changes("price")) stored.selling_price = item.fields.selling_price;
        if (changes("vat_code")) stored.item_vat_code = item.fields.item_vat_code;
        if (changes("quantity")) stored.qty_in_stock = item.fields.qty_in_stock;
        stock.write_item(item.record, stored, as_read);
    }
    update.commit();
    // The locks go only after the commit, so no item is open to others while the update is
    // unfinished.
    for (const NewItem& item : items) stock.unlock_item(item.record);
}

}  // namespace

ImportReport import_stock(const Drives& drives, std::string_view csv_text, const StockImportOptions& options) {
    ImportReport report;
    CommonArea common;
    // The order matters: the status line and ledger files fill the common area, from which
    // StockFile and units_file_name then take their settings.
    take_status_line(common, read_installation_status(drives));
    select_ledger_files(common, drives, 'S');
    FileAccess files(drives);
    StockFile stock(files, kStockFile, common);
    stock.open();
    const StockHeader& header = stock.header();
    const UnitNames units = read_units(drives, units_file_name(common));

    const std::vector<ImportRow> rows = import_rows(csv_text, kRequired, report, options.encoding);
    StockRows checker(header, units);
    std::vector<NewItem> items;
    // Keyed by record, not by code text, so two spellings that lead to one item count as a repeat.
    std::map<long, int> lines_of;
    for (const ImportRow& row : rows) {
        std::optional<NewItem> item = checker.check(row, report);
        if (!item) continue;
        if (const auto earlier = lines_of.find(item->record); earlier != lines_of.end()) {
            report.problems.push_back({row.line, "code: " + item->code + " is on line " +
                                                     std::to_string(earlier->second) + " already"});
            continue;
        }
        // Noted before the tests below, so a repeat is reported even when the first row is skipped
        // as in use.
        lines_of[item->record] = row.line;
        // Tested before read_item, since a category's size can promise records the file does not
        // hold.
        if (item->record > files.record_count(kStockFile)) {
            report.problems.push_back({row.line, "code: " + item->code + " is past the end of the stock file"});
            continue;
        }
        const StockItem existing = stock.read_item(item->record);
        // Skipping is a note, not a problem, so the other rows can still be written.
        if (!existing.unused() && !options.replace) {
            report.notes.push_back("line " + std::to_string(row.line) + ": " + item->code + " is in use (" +
                                   exported_text(existing.description) + "); skipped");
            continue;
        }
        item->replaces = !existing.unused();
        items.push_back(std::move(*item));
    }
    sort_problems(report);
    if (report.ok()) {
        write_items(stock, items);
        for (const NewItem& item : items)
            report.notes.push_back("line " + std::to_string(item.line) + ": " + item.code + " " +
                                   exported_text(item.fields.description));
        report.written = static_cast<int>(items.size());
    }
    files.close_all();
    return report;
}

}  // namespace daybook
