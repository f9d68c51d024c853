// Field accessors for record buffers, and the tables that give each layout
// its fields: every codec reads and writes its fields through these, at the
// offsets of its layout's table, and the dump walks the same tables.
#pragma once
#include <array>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text.h"

namespace daybook {

using Record = std::string;   // the raw bytes of one record

// --- layout tables ----------------------------------------------------------

// How a field's bytes are read: a text shown as stored, bytes carried (and
// shown in hex), a 2-byte integer, an MBF single or an MBF double.
enum class FieldForm { kText, kBytes, kInteger, kSingle, kDouble };

// One field of a layout: `count` slots of `width` bytes each from `offset`
// (a row such as the six VAT rates is one field of six slots).
struct FieldSpan {
    std::size_t offset;
    std::size_t width;
    FieldForm form;
    std::string_view name;
    std::size_t count = 1;

    constexpr std::size_t end() const { return offset + width * count; }
    // Slot i (from 0) of a row, as a field of its own.
    constexpr FieldSpan slot(std::size_t i) const { return {offset + i * width, width, form, name, 1}; }
};

// True when the fields follow each other from offset 0 without gap or
// overlap and end at `length`.
constexpr bool fields_tile(std::span<const FieldSpan> fields, std::size_t length) {
    std::size_t at = 0;
    for (const FieldSpan& f : fields) {
        if (f.offset != at || f.width == 0 || f.count == 0) return false;
        at = f.end();
    }
    return at == length;
}
template <std::size_t N>
constexpr bool fields_tile(const std::array<FieldSpan, N>& fields, std::size_t length) {
    return fields_tile(std::span<const FieldSpan>(fields), length);
}

// The field of that name; a name the table does not hold stops the build
// where this is evaluated at compile time.
template <std::size_t N>
constexpr FieldSpan field_named(const std::array<FieldSpan, N>& fields, std::string_view name) {
    for (const FieldSpan& f : fields) {
        if (f.name == name) return f;
    }
    throw std::logic_error("no field of that name in the layout");
}

// --- accessors by offset ----------------------------------------------------

// Every put writes inside the record as it is: a field that would reach past
// its end is std::out_of_range and the record is left as it was, so a wrong
// offset can never make a longer record. A get past the end reads zeros.
int get_le16(std::string_view r, std::size_t offset);   // of a record, or of a file read whole
// A value outside -32768 to 32767 is run-time error 6 "Overflow".
void put_le16(Record& r, std::size_t offset, int value);
// The text as stored, padding included.
std::string get_text(std::string_view r, std::size_t offset, std::size_t width);
// Left-aligned, padded with blanks, cut to the width.
void put_text(Record& r, std::size_t offset, std::size_t width, std::string_view text);
// Raw bytes, kept exactly (for fields carried unchanged).
std::string get_bytes(std::string_view r, std::size_t offset, std::size_t width);
void put_bytes(Record& r, std::size_t offset, std::string_view bytes);
double get_mbf_single(std::string_view r, std::size_t offset);
void put_mbf_single(Record& r, std::size_t offset, double value);
double get_mbf_double(std::string_view r, std::size_t offset);
void put_mbf_double(Record& r, std::size_t offset, double value);

// --- accessors by field -----------------------------------------------------

// The same through a field of a table. A field of another form, or a whole
// row rather than one slot of it, is std::logic_error.
int get_le16(std::string_view r, const FieldSpan& field);
void put_le16(Record& r, const FieldSpan& field, int value);
std::string get_text(std::string_view r, const FieldSpan& field);                   // text or bytes
void put_text(Record& r, const FieldSpan& field, std::string_view text);         // text or bytes
char get_char(std::string_view r, const FieldSpan& field);                          // a 1-byte text
void put_char(Record& r, const FieldSpan& field, char c);
float get_single(std::string_view r, const FieldSpan& field);
void put_mbf_single(Record& r, const FieldSpan& field, double value);
double get_mbf_double(std::string_view r, const FieldSpan& field);
void put_mbf_double(Record& r, const FieldSpan& field, double value);

// The checks a decoder makes of a field before trusting it.
// A character that is one of `allowed` (never NUL).
inline bool one_of(char c, std::string_view allowed) { return c != '\0' && allowed.find(c) != std::string_view::npos; }

// A whole number a single holds exactly (record numbers, process numbers),
// or none.
inline std::optional<long> whole_count(double value) {
    constexpr double kLargestSingleCount = 16777216.0;
    if (!(value >= 0 && value <= kLargestSingleCount) || value != std::floor(value)) return std::nullopt;
    return static_cast<long>(value);
}

}  // namespace daybook
