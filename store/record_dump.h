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

// Builds one JSON object: fields in the order they are added.
class JsonFields {
public:
    JsonFields& text(std::string_view name, std::string_view value);   // CP437 bytes escaped as \u00XX above 126
    JsonFields& number(std::string_view name, double value);          // shortest text that reads back the same
    JsonFields& integer(std::string_view name, long value);
    JsonFields& bytes(std::string_view name, std::string_view raw);    // hex, for spare bytes
    std::string str() const { return "{" + body_ + "}"; }

private:
    void key(std::string_view name);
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
// name_2, ...): texts as stored, bytes in hex, numbers as read.
std::string record_json(const Record& record, const RecordKind& kind);

struct DumpLayout {
    std::string_view file_name;    // upper-case file name, "CUSTCTRL"
    std::size_t record_length;
    // Record numbers start at 1; a file may hold several record kinds.
    std::function<std::string(const Record&, long record_number)> to_json;
};

// A file whose records are all of one kind, and one whose kind follows from
// the record number.
DumpLayout table_layout(std::string_view file_name, std::size_t record_length, std::span<const FieldSpan> fields);
DumpLayout table_layout(std::string_view file_name, std::size_t record_length, RecordKind (*kind_of)(long));

// Every layout known to the dump: each family's list joined.
std::vector<DumpLayout> ledger_dump_layouts();    // NAME, accounts, transactions
std::vector<DumpLayout> nominal_dump_layouts();   // nominal, VAT, stock, units, discount
const DumpLayout* find_dump_layout(std::string_view file_name);

}  // namespace daybook
