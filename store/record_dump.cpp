// The JSON builder of the record dump, the layouts of the nominal, VAT,
// stock, units and discount files, and the lookup over every family.
#include "store/record_dump.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/money.h"
#include "platform/cp437.h"
#include "store/nominal_records.h"
#include "store/stock_records.h"
#include "store/suite_settings.h"
#include "store/vat_record.h"

namespace daybook {

// --- JsonFields -------------------------------------------------------------

void JsonFields::key(std::string_view name) {
    // The body is kept without its outer braces, which str() adds, so an empty body means this is
    // the first field and needs no comma. The name goes in unescaped, so it must hold no quote,
    // backslash or control byte.
    if (!body_.empty()) body_ += ',';
    body_ += '"';
    body_ += name;
    body_ += "\":";
}

JsonFields& JsonFields::text(std::string_view name, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    key(name);
    body_ += '"';
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            body_ += '\\';
            body_ += ch;
        } else if (form_ == DumpForm::kReadable && c > 127) {
            body_ += cp437_to_utf8(std::string_view(&ch, 1));
        } else if (c < 0x20 || c > 126) {
            body_ += "\\u00";
            body_ += kHex[c >> 4];
            body_ += kHex[c & 0xF];
        } else {
            body_ += ch;
        }
    }
    body_ += '"';
    return *this;
}

JsonFields& JsonFields::number(std::string_view name, double value) {
    key(name);
    // The fixed form is used only below 1e21, so neither form comes near 400 characters and
    // to_chars cannot run out of room.
    std::array<char, 400> out{};
    const double magnitude = std::fabs(value);
    // Values of ordinary size are written out in full, 0.175 as 0.175, and the rest with an
    // exponent, 1e21 as 1e+21. Zero has its own test because it lies below 1e-6 and would
    // otherwise show as 0e+00.
    const auto form = (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) ? std::chars_format::fixed
                                                                                   : std::chars_format::scientific;
    auto result = std::to_chars(out.data(), out.data() + out.size(), value, form);
    body_.append(out.data(), result.ptr);
    return *this;
}

JsonFields& JsonFields::amount(std::string_view name, double value) {
    if (form_ == DumpForm::kRaw) return number(name, value);
    key(name);
    std::array<char, 400> out{};
    if (std::fabs(value) < kReportMoneyLimit) {
        // As the suite rounds it (pence_of, as its reports and the exports
        // have it): whole pence, then pounds and pence.
        const long long pence = pence_of(value);
        std::snprintf(out.data(), out.size(), "%s%lld.%02lld", pence < 0 ? "-" : "", std::llabs(pence) / 100,
                      std::llabs(pence) % 100);
    } else {
        // Where the suite's ten characters no longer hold the pence (or it
        // shows "SIZE ERROR"): to the nearest penny.
        std::snprintf(out.data(), out.size(), "%.2f", value);
    }
    body_ += out.data();
    return *this;
}

JsonFields& JsonFields::integer(std::string_view name, long value) {
    key(name);
    body_ += std::to_string(value);
    return *this;
}

JsonFields& JsonFields::bytes(std::string_view name, std::string_view raw) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    key(name);
    body_ += '"';
    for (char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        body_ += kHex[c >> 4];
        body_ += kHex[c & 0xF];
    }
    body_ += '"';
    return *this;
}

// --- the tables -------------------------------------------------------------

namespace {

// A single shown by the shortest decimal that reads back as the same
// single (0.175, not the 0.17499999701976776 of its exact value).
double single_shown(float value) {
    std::array<char, 64> out{};
    // The float overload picks the digits, so value must not be widened to double first. One byte
    // is held back for the NUL, which to_chars does not write and strtod needs.
    auto result = std::to_chars(out.data(), out.data() + out.size() - 1, value);
    *result.ptr = '\0';
    return std::strtod(out.data(), nullptr);
}

// The doubles that hold no money: the invoice counter and the value it
// wraps at (whole numbers), and the stock item's doubles that no program
// here interprets ("carried_..."). Every other double is an amount of
// money, or a stock quantity, which the suite keeps to two places too.
constexpr std::string_view kDoublesNotMoney[] = {"document_counter", "wrap_value"};

void add_field(JsonFields& f, const Record& r, std::string_view name, const FieldSpan& span) {
    switch (span.form) {
        case FieldForm::kText: f.text(name, get_text(r, span)); break;
        case FieldForm::kBytes: f.bytes(name, get_text(r, span)); break;
        case FieldForm::kInteger: f.integer(name, get_le16(r, span)); break;
        case FieldForm::kSingle: f.number(name, single_shown(get_single(r, span))); break;
        case FieldForm::kDouble:
            if (is_money_field(span)) f.amount(name, get_mbf_double(r, span));
            else f.number(name, get_mbf_double(r, span));
            break;
    }
}

}  // namespace

bool is_money_field(const FieldSpan& field) {
    if (field.form != FieldForm::kDouble || field.name.starts_with("carried_")) return false;
    for (std::string_view name : kDoublesNotMoney) {
        if (field.name == name) return false;
    }
    return true;
}

std::string record_json(const Record& r, const RecordKind& kind, DumpForm form) {
    JsonFields f(form);
    if (!kind.name.empty()) f.text("kind", kind.name);
    for (const FieldSpan& field : kind.fields) {
        if (field.count == 1) {
            add_field(f, r, field.name, field);
            continue;
        }
        for (std::size_t i = 0; i < field.count; ++i) {
            add_field(f, r, std::string(field.name) + "_" + std::to_string(i + 1), field.slot(i));
        }
    }
    return f.str();
}

DumpLayout table_layout(std::string_view file_name, std::size_t record_length, std::span<const FieldSpan> fields) {
    return {file_name, record_length,
            [fields](const Record& r, long, DumpForm form) { return record_json(r, {"", fields}, form); }};
}

DumpLayout table_layout(std::string_view file_name, std::size_t record_length, RecordKind (*kind_of)(long)) {
    return {file_name, record_length,
            [kind_of](const Record& r, long n, DumpForm form) { return record_json(r, kind_of(n), form); }};
}

// --- the nominal family -----------------------------------------------------

namespace {

RecordKind nominal_transaction_kind(long n) {
    if (n == kNominalControlRecord) return {"control", NominalControl::kLayout};
    return {"posting", NominalPosting::kLayout};
}

// The codes and the sizes of the categories lie in two records with a table each, so they are
// dumped as two objects although StockCategories decodes them together.
RecordKind stock_kind(long n) {
    if (n == kStockControlRecord) return {"control", StockControl::kLayout};
    if (n == kStockCodesRecord) return {"category_codes", StockCategories::kCodesLayout};
    if (n == kStockSizesRecord) return {"category_sizes", StockCategories::kSizesLayout};
    return {"item", StockItem::kLayout};
}

std::string units_json(const Record& line, long, DumpForm form) {
    JsonFields f(form);
    f.text("unit_name", line);
    return f.str();
}

}  // namespace

// UNITS is a text file: its record length 0 means one record per line.
std::vector<DumpLayout> nominal_dump_layouts() {
    return {
        table_layout("SDBSUMM", kNominalAccountRecordLength, NominalAccount::kLayout),
        table_layout("PDBSUMM", kNominalAccountRecordLength, NominalAccount::kLayout),
        table_layout("NOMINAL", kNominalAccountRecordLength, NominalAccount::kLayout),
        table_layout("SDBTRANS", kNominalTransactionRecordLength, nominal_transaction_kind),
        table_layout("PDBTRANS", kNominalTransactionRecordLength, nominal_transaction_kind),
        table_layout("NOMTRANS", kNominalTransactionRecordLength, nominal_transaction_kind),
        table_layout("VAT", kVatRecordLength, VatRecord::kLayout),
        table_layout("STOCK", kStockRecordLength, stock_kind),
        {"UNITS", 0, units_json},
        table_layout("DISCTABL", kDiscountRecordLength, DiscountTable::kLayout),
    };
}

const DumpLayout* find_dump_layout(std::string_view file_name) {
    static const std::vector<DumpLayout> all = [] {
        std::vector<DumpLayout> layouts = ledger_dump_layouts();
        for (DumpLayout& layout : nominal_dump_layouts()) layouts.push_back(std::move(layout));
        for (DumpLayout& layout : bank_dump_layouts()) layouts.push_back(std::move(layout));
        layouts.push_back(table_layout(kSuiteSettingsFile, kSuiteSettingsRecordLength, SuiteSettings::kLayout));
        return layouts;
    }();
    std::string wanted(file_name);
    for (char& c : wanted) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const DumpLayout& layout : all) {
        if (layout.file_name == wanted) return &layout;
    }
    return nullptr;
}

}  // namespace daybook
