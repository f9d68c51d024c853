// Encoding and decoding the STOCK, UNITS and DISCTABL files, the stock code
// lookup and the issue of document numbers.
#include "store/stock_records.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/text.h"
#include "platform/sequential_file.h"
#include "store/kept_numbers.h"
#include "store/update.h"

namespace daybook {

namespace {
bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// --- STOCK record 1 ---------------------------------------------------------

StockControl StockControl::created() {
    StockControl c;
    c.document_counter = 0;
    c.wrap_value = 9999;
    c.category_count = 1;
    return c;
}

// The values are taken as stored, with no range check: a category_count outside 0-48 passes
// through here, and find_stock_code clamps it before using it.
StockControl StockControl::decode(const Record& r) {
    StockControl c;
    c.document_counter = get_mbf_double(r, kDocumentCounter);
    c.wrap_value = get_mbf_double(r, kWrapValue);
    c.category_count = get_le16(r, kCategoryCount);
    c.filler = get_text(r, kFiller);
    return c;
}

// Meant to run over the record just read, because the two kept numbers compare against the bytes
// already there. A short record is first padded with blanks so that every field offset exists; a
// longer one keeps its length.
void StockControl::encode(Record& r) const {
    if (r.size() < kStockRecordLength) r.resize(kStockRecordLength, ' ');
    put_mbf_double_kept(r, kDocumentCounter, document_counter);
    put_mbf_double_kept(r, kWrapValue, wrap_value);
    put_le16(r, kCategoryCount, category_count);
    put_text(r, kFiller, filler);
}

Record StockControl::encode() const {
    Record r(kStockRecordLength, ' ');
    encode(r);
    return r;
}

// --- STOCK records 2 and 3 --------------------------------------------------

StockCategories StockCategories::created() {
    StockCategories t;
    t.codes.fill(std::string(kSlotWidth, ' '));
    // Stored low byte first, 0x2020 is two blank bytes, which match the blank code slots. As a
    // number it is 8224, so an unused slot is not an empty block; category_count is what keeps
    // such slots out of a code lookup.
    t.sizes.fill(0x2020);   // two blanks
    t.codes[0] = "S ";
    t.sizes[0] = 50;
    return t;
}

// Slot k of both records describes the same category, so the two must come from the same file.
// Codes keep their padding blank here; code() takes it off for comparison.
StockCategories StockCategories::decode(const Record& codes_record, const Record& sizes_record) {
    StockCategories t;
    for (std::size_t k = 0; k < kStockCategorySlots; ++k) {
        t.codes[k] = get_text(codes_record, kCodes.slot(k));
        t.sizes[k] = get_le16(sizes_record, kSizes.slot(k));
    }
    t.codes_tail = get_text(codes_record, kCodesTail);
    t.sizes_tail = get_text(sizes_record, kSizesTail);
    return t;
}

Record StockCategories::encode_codes() const {
    Record r(kStockRecordLength, ' ');
    for (std::size_t k = 0; k < kStockCategorySlots; ++k) put_text(r, kCodes.slot(k), codes[k]);
    put_text(r, kCodesTail, codes_tail);
    return r;
}

Record StockCategories::encode_sizes() const {
    Record r(kStockRecordLength, ' ');
    for (std::size_t k = 0; k < kStockCategorySlots; ++k) put_le16(r, kSizes.slot(k), sizes[k]);
    put_text(r, kSizesTail, sizes_tail);
    return r;
}

// A category outside 1-48 gives an empty string, and so does a blank slot. find_stock_code
// compares against one or two letters, so neither can match a typed code.
std::string StockCategories::code(int category) const {
    if (category < 1 || category > kStockCategorySlots) return "";
    return trim_right(codes[static_cast<std::size_t>(category - 1)]);
}

// Takes no lock, so the document counter in the result is only a snapshot. issue_document_number
// reads record 1 again under its lock instead of relying on this copy.
StockHeader read_stock_header(const FileAccess& files, int stock_file) {
    StockHeader h;
    h.control = StockControl::decode(files.read(stock_file, kStockControlRecord));
    h.categories = StockCategories::decode(files.read(stock_file, kStockCodesRecord),
                                           files.read(stock_file, kStockSizesRecord));
    return h;
}

// Starts from record 3 because items count from 1. With sizes 50 and 20, item 7 of category 2 is 3
// + 50 + 7 = record 60. The clamp keeps the sum inside the 48 slots whatever the category, but the
// item is not checked against its block; find_stock_code does that before calling.
long stock_record_number(const StockCategories& categories, int category, int item) {
    long record = kFirstStockItemRecord - 1;
    const int before = std::clamp(category - 1, 0, kStockCategorySlots);
    for (int k = 0; k < before; ++k) record += categories.sizes[static_cast<std::size_t>(k)];
    return record + item;
}

std::optional<long> find_stock_code(std::string_view stock_code, const StockCategories& categories,
                                    int category_count) {
    // The length test comes first because the next line looks at the second character. Lower-case
    // letters are not accepted.
    if (stock_code.size() < 2 || !is_capital(stock_code[0])) return std::nullopt;
    // A second capital decides where the code ends: "S12" splits into "S" and "12", "AB3" into
    // "AB" and "3". "AB" alone leaves no digits and names nothing.
    const std::size_t code_length = is_capital(stock_code[1]) ? 2 : 1;
    const std::string_view category_code = stock_code.substr(0, code_length);
    const std::string_view item_digits = stock_code.substr(code_length);
    if (item_digits.empty()) return std::nullopt;

    // A count outside 0-48 can only come from a damaged record; only the 48
    // slots that exist are searched.
    const int searched = std::clamp(category_count, 0, kStockCategorySlots);
    int category = 0;
    // Stops at the first match, so if two slots hold the same code the lower category is the one
    // found.
    for (int k = 1; k <= searched && category == 0; ++k) {
        if (categories.code(k) == category_code) category = k;
    }
    if (category == 0) return std::nullopt;

    long item = 0;
    for (char c : item_digits) {
        if (!is_digit(c)) return std::nullopt;
        // Capping at each digit keeps a long run of digits from overflowing, and the cap stays
        // above any size a two-byte field can hold, so the block test below still refuses it.
        // Leading zeros are harmless: "S012" is item 12.
        item = std::min(item * 10 + (c - '0'), 1000000L);   // beyond any block
    }
    // With 50 items in category 1, "S50" is record 53, while "S0" and "S51" name nothing.
    if (item < 1 || item > categories.sizes[static_cast<std::size_t>(category - 1)]) return std::nullopt;
    return stock_record_number(categories, category, static_cast<int>(item));
}

// --- STOCK items ------------------------------------------------------------

Record StockItem::created(std::string_view description) {
    // Walks the whole layout, so the carried fields are set as well. Numbers need an explicit zero
    // because the blanks the record starts with would read as other values, 8224 for an integer.
    // The description goes in last, over the blanks the loop wrote.
    Record r(kStockRecordLength, ' ');
    for (const FieldSpan& f : kLayout) {
        switch (f.form) {
            case FieldForm::kText:
            case FieldForm::kBytes: put_text(r, f, ""); break;
            case FieldForm::kInteger: put_le16(r, f, 0); break;
            case FieldForm::kSingle: put_mbf_single(r, f, 0); break;
            case FieldForm::kDouble: put_mbf_double(r, f, 0); break;
        }
    }
    put_text(r, kDescription, description);
    return r;
}

// Takes out only the fields the suite works with. The carried fields are not held in the item, so
// the caller must keep the record and hand that same one to encode.
StockItem StockItem::decode(const Record& r) {
    StockItem item;
    item.description = get_text(r, kDescription);
    item.qty_in_stock = get_mbf_double(r, kQtyInStock);
    item.unit_index = get_le16(r, kUnitIndex);
    item.selling_price = get_mbf_double(r, kSellingPrice);
    item.item_vat_code = get_char(r, kItemVatCode);
    item.last_invoice_ref = get_text(r, kLastInvoiceRef);
    item.last_sale_date = get_single(r, kLastSaleDate);
    return item;
}

// Touches only the seven decoded fields. Given a fresh blank record instead of the one read, it
// would leave blanks in the carried fields.
void StockItem::encode(Record& r) const {
    if (r.size() < kStockRecordLength) r.resize(kStockRecordLength, ' ');
    put_text(r, kDescription, description);
    put_mbf_double_kept(r, kQtyInStock, qty_in_stock);
    put_le16(r, kUnitIndex, unit_index);
    put_mbf_double_kept(r, kSellingPrice, selling_price);
    put_char(r, kItemVatCode, item_vat_code);
    put_text(r, kLastInvoiceRef, last_invoice_ref);
    put_mbf_single_kept(r, kLastSaleDate, last_sale_date);
}

// --- document numbers -------------------------------------------------------

double next_document_counter(double counter, double wrap_value) {
    const double next = counter + 1;
    // The wrap value itself is never issued by this step: with 9999, the counter goes from 9997 to
    // 9998 and then to 1.
    return next == wrap_value ? 1 : next;
}

std::string document_number_text(double number) {
    std::string text = number_text_double(number);
    // Removes one leading character at most, the sign position of the number's text: " 42" becomes
    // "42".
    if (!text.empty() && (text[0] == ' ' || text[0] == '-')) text.erase(0, 1);
    return text;
}

// The lock is taken before the read, so two terminals cannot both step the same counter value.
// Record 1 holds the last number issued, so a stored 41 is written back as 42 and "42" is
// returned. Encoding over the record read keeps its other contents.
std::string issue_document_number(FileAccess& files, int stock_file) {
    files.lock_record(stock_file, kStockControlRecord);
    Record r = files.read(stock_file, kStockControlRecord);
    StockControl control = StockControl::decode(r);
    control.document_counter = next_document_counter(control.document_counter, control.wrap_value);
    control.encode(r);
    files.write(stock_file, kStockControlRecord, r);
    files.unlock_record(stock_file, kStockControlRecord);
    return document_number_text(control.document_counter);
}

// --- UNITS ------------------------------------------------------------------

std::string units_file_name(const CommonArea& common) { return std::string(1, common.config(1)) + ":UNITS"; }

UnitNames created_units() {
    UnitNames units;
    units.fill("UNUSED");
    const std::array<std::string_view, 10> named = {"EACH", "DOZ",  "CASES", "TENS", "THOUSANDS",
                                                    "BOX",  "WEEK", "MONTH", "FEET", "1000 SHEET"};
    // Overwrites only the first ten names; units 11 to 30 keep "UNUSED".
    std::copy(named.begin(), named.end(), units.begin());
    return units;
}

// The position in the array is the line number less one, so line order is what gives a unit its
// index. Lines after the thirtieth are not read.
UnitNames read_units(const std::string& host_path) {
    SequentialReader input(host_path);
    UnitNames units;
    for (std::string& name : units) name = input.read_line();
    return units;
}

void write_units(const std::string& host_path, const UnitNames& units) {
    SequentialWriter output(host_path);
    for (const std::string& name : units) output.write_line(name);
    output.close();
}

void replace_units(FileAccess& files, const std::string& dos_name, const UnitNames& units) {
    // A number no program gives a file of its own.
    constexpr int kUnitsFile = 195;   // clear of the run files' 90s
    const std::string work_name = dos_name + ".NEW";
    files.open(kUnitsFile, dos_name, 1);
    // The new list is written in full before the update starts, so a failure here leaves UNITS as
    // it was.
    write_units(files.drives().host_path(work_name), units);
    Update update(files);
    // Names the target by its file number, so UNITS has to stay open until the commit has gone
    // through.
    files.replace_from(kUnitsFile, work_name);
    update.commit();
    files.close(kUnitsFile);
}

// Longer names are cut and shorter ones are not padded: "THOUSANDS" shows as "THOUSA", "DOZ" as
// "DOZ".
std::string unit_shown(std::string_view name) { return std::string(name.substr(0, std::min(name.size(), kUnitShownWidth))); }

// --- DISCTABL ---------------------------------------------------------------

float scaled_rate_from_percent(double percent) { return static_cast<float>(percent * 10000.0); }

DiscountTable DiscountTable::created() {
    DiscountTable t;
    const std::array<std::string_view, kDiscountGroups> codes = {"A", "B", "C", "D", "E",     "F",
                                                                 "G", "H", "I", "J", "C.O.D", "C.W.O"};
    for (std::size_t g = 0; g < codes.size(); ++g) t.group_codes[g] = fixed_text(codes[g], kGroupCodeWidth);
    return t;
}

// The group must be 1 to 12, as the subscript is not checked. A stored 25000 gives 2.5.
double DiscountTable::rate_percent(int group) const {
    return scaled_rates[static_cast<std::size_t>(group - 1)] / 10000.0;
}

// Leaves rate_checksum as it was read, so checksum_tallies no longer speaks for the table after a
// change; encode works out a new sum.
void DiscountTable::set_rate_percent(int group, double percent) {
    scaled_rates[static_cast<std::size_t>(group - 1)] = scaled_rate_from_percent(percent);
}

// Single-precision addition rounds at each step, and checksum_tallies tests for exact equality, so
// a different order or a double total could make a good record fail.
float DiscountTable::sum_of_rates() const {
    float sum = 0.0f;
    for (float rate : scaled_rates) sum += rate;
    return sum;
}

// Does not test the checksum; it keeps the stored one so that the caller can ask checksum_tallies.
DiscountTable DiscountTable::decode(const Record& r) {
    DiscountTable t;
    for (std::size_t g = 0; g < kDiscountGroups; ++g) {
        t.group_codes[g] = get_text(r, kGroupCodes.slot(g));
        t.settlement_days[g] = get_le16(r, kSettlementDays.slot(g));
        t.scaled_rates[g] = get_single(r, kScaledRates.slot(g));
    }
    t.rate_checksum = get_single(r, kRateChecksum);
    t.filler = get_text(r, kFiller);
    return t;
}

Record DiscountTable::encode() const {
    Record r(kDiscountRecordLength, ' ');
    for (std::size_t g = 0; g < kDiscountGroups; ++g) {
        put_text(r, kGroupCodes.slot(g), group_codes[g]);
        put_le16(r, kSettlementDays.slot(g), settlement_days[g]);
        put_mbf_single(r, kScaledRates.slot(g), scaled_rates[g]);
    }
    // Written from the rates above, not from the rate_checksum member.
    put_mbf_single(r, kRateChecksum, sum_of_rates());
    put_text(r, kFiller, filler);
    return r;
}

// Returns with the record still locked, so no other terminal can change the table while it is
// being edited. write_discount_table gives the lock back; a caller that decides not to write must
// unlock the record itself.
DiscountTable read_discount_table(FileAccess& files, int file_number) {
    files.lock_record(file_number, kDiscountRecord);
    return DiscountTable::decode(files.read(file_number, kDiscountRecord));
}

void write_discount_table(FileAccess& files, int file_number, const DiscountTable& table) {
    files.write(file_number, kDiscountRecord, table.encode());
    files.unlock_record(file_number, kDiscountRecord);
}

}  // namespace daybook
