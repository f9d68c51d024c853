// The VAT file: one 256-byte record that gathers, by VAT code 1 to 6, the
// goods values of every posting run and the total input and output VAT, for
// the VAT memorandum. Ledger entry and invoice production add to it at the
// end of a run; the VAT memorandum shows it, zeroises it and sets the rates.
// Offsets are 0-based; code i (1 to 6) sits at the i-th slot of each row
// (rate_i, input_i, output_i).
//
//   offset width form        field
//        0    24 6 x single  rate               fraction: 15 per cent is 0.15
//       24    48 6 x double  input              goods values of purchase postings
//       72    48 6 x double  output             goods values of sales postings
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
    // Each row holds codes 1 to 6 in turn; the dump names the slots rate_1 .. rate_6.
    static constexpr std::array<FieldSpan, 6> kLayout = {{
        {0, 4, FieldForm::kSingle, "rate", kVatCodes},
        {24, 8, FieldForm::kDouble, "input", kVatCodes},
        {72, 8, FieldForm::kDouble, "output", kVatCodes},
        {120, 8, FieldForm::kDouble, "total_input_vat"},
        {128, 8, FieldForm::kDouble, "total_output_vat"},
        {136, 120, FieldForm::kBytes, "spare"},
    }};
    static_assert(fields_tile(kLayout, kVatRecordLength));
    static constexpr FieldSpan kRates = field_named(kLayout, "rate");
    static constexpr FieldSpan kInputs = field_named(kLayout, "input");
    static constexpr FieldSpan kOutputs = field_named(kLayout, "output");
    static constexpr FieldSpan kTotalInputVat = field_named(kLayout, "total_input_vat");
    static constexpr FieldSpan kTotalOutputVat = field_named(kLayout, "total_output_vat");
    static constexpr FieldSpan kSpare = field_named(kLayout, "spare");
    static constexpr std::size_t kTotalOutputVatOffset = kTotalOutputVat.offset;
    static constexpr std::size_t kSpareOffset = kSpare.offset;

    // The field of code i (1 to 6) in each row, and its offset.
    static constexpr FieldSpan rate(int code) { return kRates.slot(static_cast<std::size_t>(code - 1)); }
    static constexpr FieldSpan input(int code) { return kInputs.slot(static_cast<std::size_t>(code - 1)); }
    static constexpr FieldSpan output(int code) { return kOutputs.slot(static_cast<std::size_t>(code - 1)); }
    static constexpr std::size_t rate_offset(int code) { return rate(code).offset; }
    static constexpr std::size_t input_offset(int code) { return input(code).offset; }
    static constexpr std::size_t output_offset(int code) { return output(code).offset; }

    std::array<float, kVatCodes> rates{};       // index 0 is code 1
    std::array<double, kVatCodes> inputs{};
    std::array<double, kVatCodes> outputs{};
    double total_input_vat = 0;
    double total_output_vat = 0;
    std::string spare = std::string(kSpare.width, ' ');   // carried as read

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
