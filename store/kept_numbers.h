// Writing a number back over the bytes it was read from. A stored double
// carries 56 mantissa bits, three more than the IEEE double the programs
// compute with, so a value read and written back unchanged would lose them;
// these leave the stored bytes alone when they already read as the value.
// Used by the codecs that encode into a record as read.
#pragma once
#include <cstddef>

#include "store/record_bytes.h"

namespace daybook {

inline void put_mbf_double_kept(Record& r, const FieldSpan& field, double value) {
    if (r.size() >= field.offset + 8 && get_mbf_double(r, field) == value) return;
    put_mbf_double(r, field, value);
}

// A single is held in an IEEE float, whose smallest numbers (below 2^-126)
// carry fewer bits than the stored ones: the comparison is made as the float
// the program was given, so such a number read and written back keeps its
// bytes too.
inline void put_mbf_single_kept(Record& r, const FieldSpan& field, double value) {
    if (r.size() >= field.offset + 4 && get_single(r, field) == static_cast<float>(value)) return;
    put_mbf_single(r, field, value);
}

}  // namespace daybook
