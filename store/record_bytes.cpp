// Little-endian integers, fixed texts and MBF numbers inside record buffers.
#include "store/record_bytes.h"

#include <cstring>

#include "platform/run_time_error.h"
#include "store/mbf.h"

namespace daybook {

namespace {
// The checks below are made on every field of every record; what they
// throw is built apart, so that the checks themselves stay a compare.
[[noreturn, gnu::noinline, gnu::cold]] void outside(const Record& r, std::size_t offset, std::size_t width) {
    // Carries the offset, the width and the record's size into the message, so a wrong layout or a
    // short record shows from the text alone.
    throw std::out_of_range("field at offset " + std::to_string(offset) + " of " + std::to_string(width) +
                            " bytes lies past the end of a " + std::to_string(r.size()) + "-byte record");
}
// A logic_error, unlike the out_of_range of a short record: the caller named the wrong field or
// did not take a slot, whatever the record holds.
[[noreturn, gnu::noinline, gnu::cold]] void misused(const FieldSpan& f) {
    throw std::logic_error("field " + std::string(f.name) + " used as another form or as a whole row");
}

// A write must lie inside the record as it stands.
void check_inside(const Record& r, std::size_t offset, std::size_t width) {
    // The offset is compared first because the sizes are unsigned: with offset beyond the size,
    // the subtraction would wrap to a huge number and let the write through. In a 32-byte record,
    // 8 bytes at offset 26 are refused, since only 6 remain.
    if (offset > r.size() || width > r.size() - offset) [[unlikely]] outside(r, offset, width);
}
std::uint8_t byte_at(std::string_view r, std::size_t i) {
    // The cast to unsigned keeps a byte such as 0xFF at 255; a signed char would widen to -1 and
    // spoil the high bits when get_le16 joins two bytes.
    return i < r.size() ? static_cast<std::uint8_t>(r[i]) : 0;
}
// A field used as the accessor expects: one slot of one of the forms given.
void check_form(const FieldSpan& f, FieldForm form, FieldForm other = FieldForm::kText) {
    // The second form counts only when the first is kText. Left at its default it adds nothing, so
    // get_char and put_char take text fields alone, while get_text and put_text pass kBytes as
    // well.
    const bool form_fits = f.form == form || (form == FieldForm::kText && f.form == other);
    // A row has to be narrowed with slot(i) first; its own offset would reach only the first slot.
    if (!form_fits || f.count != 1) [[unlikely]] misused(f);
}
}  // namespace

int get_le16(std::string_view r, std::size_t offset) {
    // Low byte first: C8 00 gives 200. If the record ends between the two bytes, the high one
    // counts as 0.
    auto v = static_cast<std::uint16_t>(byte_at(r, offset) | (byte_at(r, offset + 1) << 8));
    // Values from 32768 up become negative here: FF FF is 65535 unsigned and comes back as -1.
    return static_cast<std::int16_t>(v);
}

void put_le16(Record& r, std::size_t offset, int value) {
    // A stored integer is 16 bits; a value outside them would come back as
    // another number, so it is the run time's Overflow instead.
    if (value < -32768 || value > 32767) throw RunTimeError(kOverflow, "integer " + std::to_string(value));
    // Both refusals come before the first byte is stored, so a failed put never leaves half an
    // integer.
    check_inside(r, offset, 2);
    // A negative value wraps modulo 65536, which get_le16 undoes: -2 becomes 65534, stored as FE
    // FF.
    auto v = static_cast<std::uint16_t>(value);
    r[offset] = static_cast<char>(v & 0xFF);
    r[offset + 1] = static_cast<char>(v >> 8);
}

std::string get_text(std::string_view r, std::size_t offset, std::size_t width) {
    // Nothing is trimmed, and a text reaching past the record's end is filled with NULs, not
    // blanks.
    return get_bytes(r, offset, width);
}

void put_text(Record& r, std::size_t offset, std::size_t width, std::string_view text) {
    check_inside(r, offset, width);
    // "AB" put in a 6-byte field becomes "AB" and four blanks, so no bytes of a longer old text
    // survive.
    for (std::size_t i = 0; i < width; ++i) r[offset + i] = i < text.size() ? text[i] : ' ';
}

std::string get_bytes(std::string_view r, std::size_t offset, std::size_t width) {
    // The usual case is one copy; only a field running past the end goes byte by byte below. Width
    // 4 at offset 3 of a 5-byte record gives two stored bytes and two NULs.
    if (offset <= r.size() && width <= r.size() - offset) return std::string(r.substr(offset, width));
    std::string out(width, '\0');
    for (std::size_t i = 0; i < width; ++i) out[i] = static_cast<char>(byte_at(r, offset + i));
    return out;
}

void put_bytes(Record& r, std::size_t offset, std::string_view bytes) {
    // The length written is that of the bytes given, with no padding: a shorter value leaves the
    // rest of the field as it was.
    check_inside(r, offset, bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) r[offset + i] = bytes[i];
}

// The N bytes from `offset`; NUL past the record's end.
template <std::size_t N>
std::array<std::uint8_t, N> bytes_at(std::string_view r, std::size_t offset) {
    std::array<std::uint8_t, N> b{};
    if (offset <= r.size() && N <= r.size() - offset) {
        std::memcpy(b.data(), r.data() + offset, N);
    } else {
        for (std::size_t i = 0; i < N; ++i) b[i] = byte_at(r, offset + i);
    }
    return b;
}

double get_mbf_single(std::string_view r, std::size_t offset) { return mbf_single_to_double(bytes_at<4>(r, offset)); }

void put_mbf_single(Record& r, std::size_t offset, double value) {
    check_inside(r, offset, 4);
    // Converted into a local before the record is touched, so the old four bytes stay whole until
    // the new ones are ready.
    MbfSingle b = mbf_single_from(value);
    for (std::size_t i = 0; i < b.size(); ++i) r[offset + i] = static_cast<char>(b[i]);
}

double get_mbf_double(std::string_view r, std::size_t offset) { return mbf_double_to_double(bytes_at<8>(r, offset)); }

void put_mbf_double(Record& r, std::size_t offset, double value) {
    check_inside(r, offset, 8);
    MbfDouble b = mbf_double_from(value);
    for (std::size_t i = 0; i < b.size(); ++i) r[offset + i] = static_cast<char>(b[i]);
}

// --- by field ---------------------------------------------------------------

int get_le16(std::string_view r, const FieldSpan& f) {
    check_form(f, FieldForm::kInteger);
    return get_le16(r, f.offset);
}

void put_le16(Record& r, const FieldSpan& f, int value) {
    check_form(f, FieldForm::kInteger);
    put_le16(r, f.offset, value);
}

std::string get_text(std::string_view r, const FieldSpan& f) {
    // Bytes fields are let in because the dump's add_field fetches them through here before
    // showing them in hex.
    check_form(f, FieldForm::kText, FieldForm::kBytes);
    return get_text(r, f.offset, f.width);
}

void put_text(Record& r, const FieldSpan& f, std::string_view text) {
    check_form(f, FieldForm::kText, FieldForm::kBytes);
    put_text(r, f.offset, f.width, text);
}

char get_char(std::string_view r, const FieldSpan& f) {
    check_form(f, FieldForm::kText);
    if (f.width != 1) throw std::logic_error("field " + std::string(f.name) + " is not one character");
    // Past the record's end this is NUL, which one_of refuses whatever set it is given.
    return static_cast<char>(byte_at(r, f.offset));
}

void put_char(Record& r, const FieldSpan& f, char c) {
    check_form(f, FieldForm::kText);
    if (f.width != 1) throw std::logic_error("field " + std::string(f.name) + " is not one character");
    put_bytes(r, f.offset, std::string_view(&c, 1));
}

float get_single(std::string_view r, const FieldSpan& f) {
    check_form(f, FieldForm::kSingle);
    // The dump's single_shown looks for the shortest decimal that reads back as this float, which
    // is how 0.175 appears as such.
    return static_cast<float>(get_mbf_single(r, f.offset));
}

void put_mbf_single(Record& r, const FieldSpan& f, double value) {
    check_form(f, FieldForm::kSingle);
    put_mbf_single(r, f.offset, value);
}

double get_mbf_double(std::string_view r, const FieldSpan& f) {
    check_form(f, FieldForm::kDouble);
    return get_mbf_double(r, f.offset);
}

void put_mbf_double(Record& r, const FieldSpan& f, double value) {
    check_form(f, FieldForm::kDouble);
    put_mbf_double(r, f.offset, value);
}

}  // namespace daybook
