// The JSON builder of the record dump, the layouts of the nominal, VAT,
// stock, units and discount files, and the lookup over every family.
#include "store/record_dump.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "store/nominal_records.h"
#include "store/stock_records.h"
#include "store/vat_record.h"

namespace daybook {

// --- JsonFields -------------------------------------------------------------

void JsonFields::key(std::string_view name) {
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
    std::array<char, 400> out{};
    const double magnitude = std::fabs(value);
    const auto form = (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) ? std::chars_format::fixed
                                                                                   : std::chars_format::scientific;
    auto result = std::to_chars(out.data(), out.data() + out.size(), value, form);
    body_.append(out.data(), result.ptr);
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

// --- the nominal family -----------------------------------------------------

namespace {

// A single shown by the shortest decimal that reads back as the same
// single (0.175, not the 0.17499999701976776 of its exact value).
double single_shown(float value) {
    std::array<char, 64> out{};
    auto result = std::to_chars(out.data(), out.data() + out.size(), value);
    *result.ptr = '\0';
    return std::strtod(out.data(), nullptr);
}

std::string nominal_account_json(const Record& r, long) {
    const NominalAccount a = NominalAccount::decode(r);
    JsonFields f;
    f.text("name", a.name)
        .number("balance_brought_forward", a.balance_brought_forward)
        .number("current_balance", a.current_balance)
        .integer("first_transaction", a.first_transaction)
        .integer("last_transaction", a.last_transaction)
        .bytes("spare_single", a.spare_single)
        .bytes("spare_text", get_bytes(r, NominalAccount::kSpareTextOffset, NominalAccount::kSpareTextWidth));
    return f.str();
}

std::string nominal_transaction_json(const Record& r, long n) {
    JsonFields f;
    if (n == kNominalControlRecord) {
        const NominalControl c = NominalControl::decode(r);
        f.text("kind", "control")
            .integer("account_count", c.account_count)
            .integer("carried_integer", c.carried_integer)
            .integer("last_record_used", c.last_record_used)
            .integer("account_count_copy", c.account_count_copy)
            .bytes("carried_text", c.carried_text);
    } else {
        const NominalPosting p = NominalPosting::decode(r);
        f.text("kind", "posting")
            .number("date", single_shown(p.date))
            .text("reference", p.reference)
            .number("amount", p.amount)
            .number("balance_after", p.balance_after)
            .bytes("filler", get_bytes(r, NominalPosting::kFillerOffset, NominalPosting::kFillerWidth))
            .integer("previous", p.previous)
            .integer("next", p.next);
    }
    return f.str();
}

std::string vat_json(const Record& r, long) {
    const VatRecord v = VatRecord::decode(r);
    JsonFields f;
    for (int code = 1; code <= kVatCodes; ++code) {
        f.number("rate_" + std::to_string(code), single_shown(v.rates[static_cast<std::size_t>(code - 1)]));
    }
    for (int code = 1; code <= kVatCodes; ++code) {
        f.number("input_" + std::to_string(code), v.inputs[static_cast<std::size_t>(code - 1)]);
    }
    for (int code = 1; code <= kVatCodes; ++code) {
        f.number("output_" + std::to_string(code), v.outputs[static_cast<std::size_t>(code - 1)]);
    }
    f.number("total_input_vat", v.total_input_vat).number("total_output_vat", v.total_output_vat).bytes("spare", v.spare);
    return f.str();
}

void add_field(JsonFields& f, const Record& r, const FieldSpan& span) {
    switch (span.form) {
        case FieldForm::kText: f.text(span.name, get_text(r, span.offset, span.width)); break;
        case FieldForm::kInteger: f.integer(span.name, get_le16(r, span.offset)); break;
        case FieldForm::kSingle:
            f.number(span.name, single_shown(static_cast<float>(get_mbf_single(r, span.offset))));
            break;
        case FieldForm::kDouble: f.number(span.name, get_mbf_double(r, span.offset)); break;
    }
}

std::string stock_json(const Record& r, long n) {
    JsonFields f;
    if (n == kStockControlRecord) {
        const StockControl c = StockControl::decode(r);
        f.text("kind", "control")
            .number("document_counter", c.document_counter)
            .number("wrap_value", c.wrap_value)
            .integer("category_count", c.category_count)
            .bytes("filler", c.filler);
    } else if (n == kStockCodesRecord || n == kStockSizesRecord) {
        const StockCategories t = StockCategories::decode(r, r);
        const bool codes = n == kStockCodesRecord;
        f.text("kind", codes ? "category_codes" : "category_sizes");
        for (std::size_t k = 0; k < kStockCategorySlots; ++k) {
            const std::string key = (codes ? "code_" : "size_") + std::to_string(k + 1);
            if (codes) f.text(key, t.codes[k]);
            else f.integer(key, t.sizes[k]);
        }
        f.bytes("filler", codes ? t.codes_tail : t.sizes_tail);
    } else {
        f.text("kind", "item");
        for (const FieldSpan& span : StockItem::kLayout) add_field(f, r, span);
    }
    return f.str();
}

std::string units_json(const Record& line, long) {
    JsonFields f;
    f.text("unit_name", line);
    return f.str();
}

std::string discount_json(const Record& r, long) {
    const DiscountTable t = DiscountTable::decode(r);
    JsonFields f;
    for (std::size_t g = 0; g < kDiscountGroups; ++g) f.text("group_codes_" + std::to_string(g + 1), t.group_codes[g]);
    for (std::size_t g = 0; g < kDiscountGroups; ++g) {
        f.integer("settlement_days_" + std::to_string(g + 1), t.settlement_days[g]);
    }
    for (std::size_t g = 0; g < kDiscountGroups; ++g) {
        f.number("scaled_rates_" + std::to_string(g + 1), single_shown(t.scaled_rates[g]));
    }
    f.number("rate_checksum", single_shown(t.rate_checksum)).bytes("filler", t.filler);
    return f.str();
}

}  // namespace

// UNITS is a text file: its record length 0 means one record per line.
std::vector<DumpLayout> nominal_dump_layouts() {
    return {
        {"SDBSUMM", kNominalAccountRecordLength, nominal_account_json},
        {"PDBSUMM", kNominalAccountRecordLength, nominal_account_json},
        {"NOMINAL", kNominalAccountRecordLength, nominal_account_json},
        {"SDBTRANS", kNominalTransactionRecordLength, nominal_transaction_json},
        {"PDBTRANS", kNominalTransactionRecordLength, nominal_transaction_json},
        {"NOMTRANS", kNominalTransactionRecordLength, nominal_transaction_json},
        {"VAT", kVatRecordLength, vat_json},
        {"STOCK", kStockRecordLength, stock_json},
        {"UNITS", 0, units_json},
        {"DISCTABL", kDiscountRecordLength, discount_json},
    };
}

const DumpLayout* find_dump_layout(std::string_view file_name) {
    static const std::vector<DumpLayout> all = [] {
        std::vector<DumpLayout> layouts = ledger_dump_layouts();
        for (DumpLayout& layout : nominal_dump_layouts()) layouts.push_back(std::move(layout));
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
