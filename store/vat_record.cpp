// Packing and unpacking the VAT record by position.
#include "store/vat_record.h"

#include "store/kept_numbers.h"
#include "store/update.h"

namespace daybook {

VatRecord VatRecord::decode(const Record& r) {
    VatRecord v;
    for (int code = 1; code <= kVatCodes; ++code) {
        const auto i = static_cast<std::size_t>(code - 1);
        v.rates[i] = static_cast<float>(get_mbf_single(r, rate_offset(code)));
        v.inputs[i] = get_mbf_double(r, input_offset(code));
        v.outputs[i] = get_mbf_double(r, output_offset(code));
    }
    v.total_input_vat = get_mbf_double(r, kTotalInputVatOffset);
    v.total_output_vat = get_mbf_double(r, kTotalOutputVatOffset);
    v.spare = get_bytes(r, kSpareOffset, kSpareWidth);
    return v;
}

void VatRecord::encode(Record& r) const {
    if (r.size() < kVatRecordLength) r.resize(kVatRecordLength, ' ');
    for (int code = 1; code <= kVatCodes; ++code) {
        const auto i = static_cast<std::size_t>(code - 1);
        put_mbf_single_kept(r, rate_offset(code), rates[i]);
        put_mbf_double_kept(r, input_offset(code), inputs[i]);
        put_mbf_double_kept(r, output_offset(code), outputs[i]);
    }
    put_mbf_double_kept(r, kTotalInputVatOffset, total_input_vat);
    put_mbf_double_kept(r, kTotalOutputVatOffset, total_output_vat);
    std::string carried = spare;
    carried.resize(kSpareWidth, ' ');
    put_bytes(r, kSpareOffset, carried);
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
    Record r = files.read_existing(file_number, kVatRecord);
    vat.encode(r);
    files.write(file_number, kVatRecord, r);
    files.unlock_record(file_number, kVatRecord);
    update.commit();
}

}  // namespace daybook
