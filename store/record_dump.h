// Decoding any record of the suite's data files into named fields, one JSON
// object per record, for the dump tool and for tests that read what a
// program wrote. Each layout family registers its files in its own source,
// and every binary record is shown by walking its codec's layout table.
#pragma once
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_bytes.h"

namespace daybook {

// How a record is shown. Readable: texts in UTF-8 (control bytes escaped),
// amounts of money rounded to pence as the suite shows them. Raw: every
// text byte above 126 escaped as \u00XX (the byte's value), and every
// number as the stored value, to the last digit that reads back the same.
enum class DumpForm { kReadable, kRaw };

// Builds one JSON object: fields in the order they are added.
class JsonFields {
public:
    explicit JsonFields(DumpForm form = DumpForm::kRaw) : form_(form) {}
    // Raw: CP437 bytes escaped as \u00XX above 126. Readable: UTF-8, with
    // the control bytes (below 32, and 127) escaped as \u00XX.
    JsonFields& text(std::string_view name, std::string_view value);
    JsonFields& number(std::string_view name, double value);          // shortest text that reads back the same
    // Money: readable, to two decimals as the suite rounds it ("-16851.33");
    // raw, as number().
    JsonFields& amount(std::string_view name, double value);
    JsonFields& integer(std::string_view name, long value);
    JsonFields& bytes(std::string_view name, std::string_view raw);    // hex, for spare bytes
    std::string str() const { return "{" + body_ + "}"; }

private:
    void key(std::string_view name);
    DumpForm form_;
    std::string body_;
};

// One kind of record: its layout table, and its name given first as "kind"
// when a file holds several kinds (empty when it holds one).
struct RecordKind {
    std::string_view name;
    std::span<const FieldSpan> fields;
};

// The record as one JSON object: "kind" when named, then each field of the
// table in offset order under its name (the slots of a row as name_1,
// name_2, ...): texts as stored, bytes in hex, numbers as read (readable:
// the doubles that are money to two decimals, see is_money_field).
std::string record_json(const Record& record, const RecordKind& kind, DumpForm form = DumpForm::kRaw);

// True for the fields the readable dump rounds to pence: every double of a
// layout but the few that hold no money (record_dump.cpp lists them).
bool is_money_field(const FieldSpan& field);

struct DumpLayout {
    std::string_view file_name;    // upper-case file name, "CUSTCTRL"
    std::size_t record_length;
    // Record numbers start at 1; a file may hold several record kinds.
    std::function<std::string(const Record&, long record_number, DumpForm)> json;
    std::string to_json(const Record& record, long record_number, DumpForm form = DumpForm::kRaw) const {
        return json(record, record_number, form);
    }
};

// A file whose records are all of one kind, and one whose kind follows from
// the record number.
DumpLayout table_layout(std::string_view file_name, std::size_t record_length, std::span<const FieldSpan> fields);
DumpLayout table_layout(std::string_view file_name, std::size_t record_length, RecordKind (*kind_of)(long));

// Every layout known to the dump: each family's list joined.
std::vector<DumpLayout> ledger_dump_layouts();    // NAME, accounts, transactions
std::vector<DumpLayout> nominal_dump_layouts();   // nominal, VAT, stock, units, discount
std::vector<DumpLayout> bank_dump_layouts();      // the bank statement files, BANK1 ...
const DumpLayout* find_dump_layout(std::string_view file_name);

}  // namespace daybook
