// Packing and unpacking the VAT record by position.
#include "store/vat_record.h"

#include "store/kept_numbers.h"
#include "store/update.h"

namespace daybook {

// Turns the single VAT record into a struct and back, finding each figure by its VAT code through
// the spans of the layout. read_vat leaves the record locked and write_vat unlocks it, so a caller
// that adds to the totals calls them in that order on the same file number.
VatRecord VatRecord::decode(const Record& r) {
    VatRecord v;
    for (int code = 1; code <= kVatCodes; ++code) {
        const auto i = static_cast<std::size_t>(code - 1);
        v.rates[i] = get_single(r, rate(code));
        v.inputs[i] = get_mbf_double(r, input(code));
        v.outputs[i] = get_mbf_double(r, output(code));
    }
    v.total_input_vat = get_mbf_double(r, kTotalInputVat);
    v.total_output_vat = get_mbf_double(r, kTotalOutputVat);
    v.spare = get_text(r, kSpare);
    return v;
}

void VatRecord::encode(Record& r) const {
    // A shorter record is padded with blanks to 256 bytes first, so every span lies inside it; a
    // longer one keeps its extra bytes.
    if (r.size() < kVatRecordLength) r.resize(kVatRecordLength, ' ');
    for (int code = 1; code <= kVatCodes; ++code) {
        const auto i = static_cast<std::size_t>(code - 1);
        put_mbf_single_kept(r, rate(code), rates[i]);
        put_mbf_double_kept(r, input(code), inputs[i]);
        put_mbf_double_kept(r, output(code), outputs[i]);
    }
    put_mbf_double_kept(r, kTotalInputVat, total_input_vat);
    put_mbf_double_kept(r, kTotalOutputVat, total_output_vat);
    put_text(r, kSpare, spare);
}

Record VatRecord::encode() const {
    Record r(kVatRecordLength, ' ');
    encode(r);
    return r;
}

VatRecord read_vat(FileAccess& files, int file_number) {
    files.lock_record(file_number, kVatRecord);
    // A VAT file shorter than its record is damage: read as zeros and
    // written back, it would lose every rate and total.
    return VatRecord::decode(files.read_existing(file_number, kVatRecord));
}

void write_vat(FileAccess& files, int file_number, const VatRecord& vat) {
    Update update(files);
    // Read afresh so that encode packs over the bytes now stored; over a blank record there would
    // be no old figures to keep.
    Record r = files.read_existing(file_number, kVatRecord);
    vat.encode(r);
    files.write(file_number, kVatRecord, r);
    files.unlock_record(file_number, kVatRecord);
    update.commit();
}

}  // namespace daybook
