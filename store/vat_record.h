// The VAT file: one 256-byte record that gathers, by VAT code 1 to 6, the
// goods values of every posting run and the total input and output VAT, for
// the VAT memorandum. Ledger entry and invoice production add to it at the
// end of a run; the VAT memorandum shows it, zeroises it and sets the rates.
// Offsets are 0-based; code i (1 to 6) sits at the i-th slot of each row.
//
//   offset width form        field
//        0    24 6 x single  rates              fraction: 15 per cent is 0.15
//       24    48 6 x double  inputs             goods values of purchase postings
//       72    48 6 x double  outputs            goods values of sales postings
//      120     8 double      total_input_vat
//      128     8 double      total_output_vat
//      136   120 bytes       spare              carried unchanged
#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "store/file_access.h"
#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kVatRecordLength = 256;
inline constexpr long kVatRecord = 1;
inline constexpr int kVatCodes = 6;

struct VatRecord {
    static constexpr std::size_t kSingleWidth = 4, kDoubleWidth = 8;
    static constexpr std::size_t kRatesOffset = 0, kRatesWidth = kVatCodes * kSingleWidth;
    static constexpr std::size_t kInputsOffset = 24, kInputsWidth = kVatCodes * kDoubleWidth;
    static constexpr std::size_t kOutputsOffset = 72, kOutputsWidth = kVatCodes * kDoubleWidth;
    static constexpr std::size_t kTotalInputVatOffset = 120, kTotalInputVatWidth = 8;
    static constexpr std::size_t kTotalOutputVatOffset = 128, kTotalOutputVatWidth = 8;
    static constexpr std::size_t kSpareOffset = 136, kSpareWidth = 120;
    static_assert(kRatesWidth + kInputsWidth + kOutputsWidth + kTotalInputVatWidth + kTotalOutputVatWidth +
                      kSpareWidth ==
                  kVatRecordLength);
    static_assert(kSpareOffset + kSpareWidth == kVatRecordLength);

    // Offsets of code i (1 to 6) in each row.
    static constexpr std::size_t rate_offset(int code) { return kRatesOffset + kSingleWidth * (code - 1); }
    static constexpr std::size_t input_offset(int code) { return kInputsOffset + kDoubleWidth * (code - 1); }
    static constexpr std::size_t output_offset(int code) { return kOutputsOffset + kDoubleWidth * (code - 1); }

    std::array<float, kVatCodes> rates{};       // index 0 is code 1
    std::array<double, kVatCodes> inputs{};
    std::array<double, kVatCodes> outputs{};
    double total_input_vat = 0;
    double total_output_vat = 0;
    std::string spare = std::string(kSpareWidth, ' ');   // carried as read

    // A rate typed in per cent as it is kept: 17.5 becomes the single 0.175.
    static float rate_from_percent(double percent) { return static_cast<float>(percent / 100.0); }

    static VatRecord decode(const Record& record);
    // Over the record as read: a figure that reads back unchanged keeps its
    // stored bytes.
    void encode(Record& record) const;
    Record encode() const;
};

// With the VAT file open as `file_number`: lock record 1 and read it. A
// file shorter than its record is RunTimeError(kCorruptChain, "VAT record 1").
VatRecord read_vat(FileAccess& files, int file_number);
// Pack the figures over record 1 as it stands, write it and unlock it: one
// update, or part of the caller's.
void write_vat(FileAccess& files, int file_number, const VatRecord& vat);

}  // namespace daybook
