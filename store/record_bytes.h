// Field accessors for record buffers: every codec reads and writes its
// fields through these, at the offsets of its layout.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace daybook {

using Record = std::string;   // the raw bytes of one record

int get_le16(const Record& r, std::size_t offset);
// A value outside -32768 to 32767 is run-time error 6 "Overflow".
void put_le16(Record& r, std::size_t offset, int value);
// The text as stored, padding included.
std::string get_text(const Record& r, std::size_t offset, std::size_t width);
// Left-aligned, padded with blanks, cut to the width.
void put_text(Record& r, std::size_t offset, std::size_t width, std::string_view text);
// Raw bytes, kept exactly (for fields carried unchanged).
std::string get_bytes(const Record& r, std::size_t offset, std::size_t width);
void put_bytes(Record& r, std::size_t offset, std::string_view bytes);
double get_mbf_single(const Record& r, std::size_t offset);
void put_mbf_single(Record& r, std::size_t offset, double value);
double get_mbf_double(const Record& r, std::size_t offset);
void put_mbf_double(Record& r, std::size_t offset, double value);

// A text without its trailing blanks.
std::string trim_right(std::string_view text);

}  // namespace daybook
