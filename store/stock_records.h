// What the business sells and on what terms: the STOCK file (control record
// with the document counter, the category table, one record per item), the
// UNITS list of units of measure and the DISCTABL discount groups. Read by
// invoicing and the account programs, written by invoicing (STOCK) and the
// discount table program (DISCTABL), created by data set-up.
// Offsets are 0-based.
//
// STOCK, 128-byte records. Record 1, control:
//   offset width form   field
//        0     8 double document_counter   last invoice or credit note number issued
//        8     8 double wrap_value         the counter restarts at 1 on reaching it
//       16     2 int    category_count     categories in use, 0-48
//       18   110 bytes  filler             blanks; carried unchanged
// Record 2, category codes, slot k-1 for category k:
//   offset width form         field
//        0    96 48 x text 2  code               a one-letter code is the letter and a blank
//       96    32 bytes        filler             carried unchanged
// Record 3, category sizes, slot k-1 for category k:
//   offset width form         field
//        0    96 48 x int     size               the items reserved for the category
//       96    32 bytes        filler             carried unchanged
// Records 4 onwards, items: category k's block follows category k-1's, so
// item n of category k is record 3 + (sizes of categories 1..k-1) + n.
//
// STOCK item, 128 bytes (fields named carried_<offset> belong to stock
// maintenance, outside this suite, and are written back exactly as read):
//   offset width form   field
//        0    30 text   description        "UNUSED" + blanks marks a free slot
//       30     5 text   carried_30
//       35     1 text   carried_35
//       36     8 double carried_36
//       44     8 double carried_44
//       52     2 int    carried_52
//       54     2 int    carried_54
//       56     8 double qty_in_stock       reduced by invoicing
//       64     2 int    unit_index         line 1-30 of UNITS
//       66     8 double carried_66
//       74     8 double selling_price      unit price in pounds
//       82     1 text   item_vat_code      "1" to "6"
//       83     4 text   carried_83
//       87     6 text   carried_87
//       93     4 single carried_93
//       97     6 text   last_invoice_ref   the last document that moved the item, as printed
//      103     4 single last_sale_date     YYMMDD of that document
//      107     2 int    carried_107
//      109     2 int    carried_109
//      111     2 int    carried_111
//      113     2 int    carried_113
//      115    13 text   carried_115
//
// UNITS: a text file of exactly 30 lines, line i the name of unit i
// ("UNUSED" when not in use); programs show at most 6 characters of a name.
//
// DISCTABL, one 140-byte record:
//   offset width form         field
//        0    60 12 x text 5  group_codes       group g at 5(g-1)
//       60    24 12 x int     settlement_days   0-99; groups 11 and 12 always 0
//       84    48 12 x single  scaled_rates      rate in per cent x 10000
//      132     4 single       rate_checksum     single-precision sum of the 12 scaled rates
//      136     4 bytes        filler            blanks
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/common_area.h"
#include "store/file_access.h"
#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kStockRecordLength = 128;
inline constexpr long kStockControlRecord = 1;
inline constexpr long kStockCodesRecord = 2;
inline constexpr long kStockSizesRecord = 3;
inline constexpr long kFirstStockItemRecord = 4;
inline constexpr int kStockCategorySlots = 48;

// --- STOCK record 1 ---------------------------------------------------------

struct StockControl {
    static constexpr std::array<FieldSpan, 4> kLayout = {{
        {0, 8, FieldForm::kDouble, "document_counter"},
        {8, 8, FieldForm::kDouble, "wrap_value"},
        {16, 2, FieldForm::kInteger, "category_count"},
        {18, 110, FieldForm::kBytes, "filler"},
    }};
    static_assert(fields_tile(kLayout, kStockRecordLength));
    static constexpr FieldSpan kDocumentCounter = field_named(kLayout, "document_counter");
    static constexpr FieldSpan kWrapValue = field_named(kLayout, "wrap_value");
    static constexpr FieldSpan kCategoryCount = field_named(kLayout, "category_count");
    static constexpr FieldSpan kFiller = field_named(kLayout, "filler");

    double document_counter = 0;
    double wrap_value = 9999;
    int category_count = 0;
    std::string filler = std::string(kFiller.width, ' ');   // carried as read

    // As data set-up writes it: counter 0, wrap value 9999, one category.
    static StockControl created();
    static StockControl decode(const Record& record);
    // Over the record as read: a number that reads back unchanged keeps its
    // stored bytes.
    void encode(Record& record) const;
    Record encode() const;
};

// --- STOCK records 2 and 3 --------------------------------------------------

struct StockCategories {
    // Record 2 holds the codes, record 3 the sizes, slot k-1 for category k.
    static constexpr std::array<FieldSpan, 2> kCodesLayout = {{
        {0, 2, FieldForm::kText, "code", kStockCategorySlots},
        {96, 32, FieldForm::kBytes, "filler"},
    }};
    static constexpr std::array<FieldSpan, 2> kSizesLayout = {{
        {0, 2, FieldForm::kInteger, "size", kStockCategorySlots},
        {96, 32, FieldForm::kBytes, "filler"},
    }};
    static_assert(fields_tile(kCodesLayout, kStockRecordLength));
    static_assert(fields_tile(kSizesLayout, kStockRecordLength));
    static constexpr FieldSpan kCodes = field_named(kCodesLayout, "code");
    static constexpr FieldSpan kCodesTail = field_named(kCodesLayout, "filler");
    static constexpr FieldSpan kSizes = field_named(kSizesLayout, "size");
    static constexpr FieldSpan kSizesTail = field_named(kSizesLayout, "filler");
    static constexpr std::size_t kSlotWidth = kCodes.width;

    std::array<std::string, kStockCategorySlots> codes;   // 2 characters each, as stored
    std::array<int, kStockCategorySlots> sizes{};
    std::string codes_tail = std::string(kCodesTail.width, ' ');   // carried as read
    std::string sizes_tail = std::string(kSizesTail.width, ' ');   // carried as read

    // As data set-up writes them: category 1 is "S" with 50 items; every
    // other slot of both records is blanks (so its size reads as 8224).
    static StockCategories created();
    static StockCategories decode(const Record& codes_record, const Record& sizes_record);
    Record encode_codes() const;
    Record encode_sizes() const;
    // Category k's code without its padding blank ("S", "AB").
    std::string code(int category) const;
};

struct StockHeader {
    StockControl control;
    StockCategories categories;
};

// Records 1 to 3, read once when a program starts.
StockHeader read_stock_header(const FileAccess& files, int stock_file);

// The record of item n of category k (both from 1).
long stock_record_number(const StockCategories& categories, int category, int item);

// The record a typed stock code (category code then item number: "S12",
// "AB3") names among the first `category_count` categories; nothing when the
// code is malformed, the category unknown or the item outside its block.
std::optional<long> find_stock_code(std::string_view stock_code, const StockCategories& categories,
                                    int category_count);

// --- STOCK items ------------------------------------------------------------

struct StockItem {
    static constexpr std::array<FieldSpan, 22> kLayout = {{
        {0, 30, FieldForm::kText, "description"},
        {30, 5, FieldForm::kText, "carried_30"},
        {35, 1, FieldForm::kText, "carried_35"},
        {36, 8, FieldForm::kDouble, "carried_36"},
        {44, 8, FieldForm::kDouble, "carried_44"},
        {52, 2, FieldForm::kInteger, "carried_52"},
        {54, 2, FieldForm::kInteger, "carried_54"},
        {56, 8, FieldForm::kDouble, "qty_in_stock"},
        {64, 2, FieldForm::kInteger, "unit_index"},
        {66, 8, FieldForm::kDouble, "carried_66"},
        {74, 8, FieldForm::kDouble, "selling_price"},
        {82, 1, FieldForm::kText, "item_vat_code"},
        {83, 4, FieldForm::kText, "carried_83"},
        {87, 6, FieldForm::kText, "carried_87"},
        {93, 4, FieldForm::kSingle, "carried_93"},
        {97, 6, FieldForm::kText, "last_invoice_ref"},
        {103, 4, FieldForm::kSingle, "last_sale_date"},
        {107, 2, FieldForm::kInteger, "carried_107"},
        {109, 2, FieldForm::kInteger, "carried_109"},
        {111, 2, FieldForm::kInteger, "carried_111"},
        {113, 2, FieldForm::kInteger, "carried_113"},
        {115, 13, FieldForm::kText, "carried_115"},
    }};
    static_assert(fields_tile(kLayout, kStockRecordLength));

    static constexpr FieldSpan kDescription = field_named(kLayout, "description");
    static constexpr FieldSpan kQtyInStock = field_named(kLayout, "qty_in_stock");
    static constexpr FieldSpan kUnitIndex = field_named(kLayout, "unit_index");
    static constexpr FieldSpan kSellingPrice = field_named(kLayout, "selling_price");
    static constexpr FieldSpan kItemVatCode = field_named(kLayout, "item_vat_code");
    static constexpr FieldSpan kLastInvoiceRef = field_named(kLayout, "last_invoice_ref");
    static constexpr FieldSpan kLastSaleDate = field_named(kLayout, "last_sale_date");

    std::string description = std::string(kDescription.width, ' ');
    double qty_in_stock = 0;
    int unit_index = 0;
    double selling_price = 0;
    char item_vat_code = ' ';
    std::string last_invoice_ref = std::string(kLastInvoiceRef.width, ' ');
    float last_sale_date = 0;   // YYMMDD

    bool unused() const { return description.starts_with("UNUSED"); }

    // An item record as data set-up writes it: the description, every
    // number 0, every other text blanks.
    static Record created(std::string_view description);
    static StockItem decode(const Record& record);
    // Writes this item's fields over the record as read; the carried fields
    // stay byte for byte, and so does a number that reads back unchanged.
    void encode(Record& record) const;
};

// --- document numbers -------------------------------------------------------

// The counter after one more document: one more, or 1 when that equals the
// wrap value.
double next_document_counter(double counter, double wrap_value);
// The number as printed on the document: decimal, no sign, no leading blank.
std::string document_number_text(double number);
// With record 1 locked: steps the counter, writes record 1 back, unlocks
// it and returns the new document number's text.
std::string issue_document_number(FileAccess& files, int stock_file);

// --- UNITS ------------------------------------------------------------------

inline constexpr int kUnitCount = 30;
inline constexpr std::size_t kUnitShownWidth = 6;
using UnitNames = std::array<std::string, kUnitCount>;

// The file's DOS name: on the drive of configuration character 1.
std::string units_file_name(const CommonArea& common);
// The set-up list: EACH, DOZ, ... then "UNUSED".
UnitNames created_units();
// Reads the 30 lines; a file of fewer lines is run-time error 62.
UnitNames read_units(const std::string& host_path);
void write_units(const std::string& host_path, const UnitNames& units);
// UNITS (by its DOS name) replaced whole as one all-or-nothing update: the
// list is written to the work file beside it (UNITS.NEW), synced, and
// copied over UNITS at the commit. A missing UNITS is run-time error 53.
void replace_units(FileAccess& files, const std::string& dos_name, const UnitNames& units);
// The first 6 characters of a unit name, as programs show it.
std::string unit_shown(std::string_view name);

// --- DISCTABL ---------------------------------------------------------------

inline constexpr std::size_t kDiscountRecordLength = 140;
inline constexpr long kDiscountRecord = 1;
inline constexpr int kDiscountGroups = 12;
inline constexpr std::string_view kChecksumMismatch = "CHECK SUM DOES NOT TALLY";

struct DiscountTable {
    // Group g (1 to 12) is slot g-1 of each row.
    static constexpr std::array<FieldSpan, 5> kLayout = {{
        {0, 5, FieldForm::kText, "group_codes", kDiscountGroups},
        {60, 2, FieldForm::kInteger, "settlement_days", kDiscountGroups},
        {84, 4, FieldForm::kSingle, "scaled_rates", kDiscountGroups},
        {132, 4, FieldForm::kSingle, "rate_checksum"},
        {136, 4, FieldForm::kBytes, "filler"},
    }};
    static_assert(fields_tile(kLayout, kDiscountRecordLength));
    static constexpr FieldSpan kGroupCodes = field_named(kLayout, "group_codes");
    static constexpr FieldSpan kSettlementDays = field_named(kLayout, "settlement_days");
    static constexpr FieldSpan kScaledRates = field_named(kLayout, "scaled_rates");
    static constexpr FieldSpan kRateChecksum = field_named(kLayout, "rate_checksum");
    static constexpr FieldSpan kFiller = field_named(kLayout, "filler");
    static constexpr std::size_t kGroupCodeWidth = kGroupCodes.width;
    static constexpr std::size_t kRateChecksumOffset = kRateChecksum.offset;

    std::array<std::string, kDiscountGroups> group_codes;   // 5 characters each
    std::array<int, kDiscountGroups> settlement_days{};
    std::array<float, kDiscountGroups> scaled_rates{};      // per cent x 10000
    float rate_checksum = 0;                                 // as read
    std::string filler = std::string(kFiller.width, ' ');   // carried as read

    // As data set-up writes it: groups "A" to "J", "C.O.D", "C.W.O", no
    // settlement periods, no rates.
    static DiscountTable created();

    // Group g (1 to 12) in per cent, and setting it from per cent.
    double rate_percent(int group) const;
    void set_rate_percent(int group, double percent);
    // The single-precision sum of the twelve scaled rates in group order.
    float sum_of_rates() const;
    bool checksum_tallies() const { return sum_of_rates() == rate_checksum; }

    static DiscountTable decode(const Record& record);
    // The checksum written is always the sum of the rates written.
    Record encode() const;
};

// A rate in per cent as stored: 2.5 becomes 25000.
float scaled_rate_from_percent(double percent);

// With DISCTABL open: lock record 1 and read it; write it back and unlock.
DiscountTable read_discount_table(FileAccess& files, int file_number);
void write_discount_table(FileAccess& files, int file_number, const DiscountTable& table);

}  // namespace daybook
