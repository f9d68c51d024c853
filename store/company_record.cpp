// Encoding and decoding the two NAME records.
#include "store/company_record.h"

#include "store/fixed_text.h"

namespace daybook {

CompanyDetails CompanyDetails::decode(const Record& r) {
    CompanyDetails d;
    d.company_name = get_text(r, kCompanyNameOffset, kCompanyNameWidth);
    d.address_line_1 = get_text(r, kAddressLine1Offset, kAddressLineWidth);
    d.address_line_2 = get_text(r, kAddressLine2Offset, kAddressLineWidth);
    d.address_line_3 = get_text(r, kAddressLine3Offset, kAddressLineWidth);
    d.post_code = get_text(r, kPostCodeOffset, kPostCodeWidth);
    d.telephone = get_text(r, kTelephoneOffset, kTelephoneWidth);
    d.vat_number = get_text(r, kVatNumberOffset, kVatNumberWidth);
    d.reserved = get_bytes(r, kReservedOffset, kReservedWidth);
    return d;
}

Record CompanyDetails::encode() const {
    Record r(kCompanyRecordLength, ' ');
    put_text(r, kCompanyNameOffset, kCompanyNameWidth, company_name);
    put_text(r, kAddressLine1Offset, kAddressLineWidth, address_line_1);
    put_text(r, kAddressLine2Offset, kAddressLineWidth, address_line_2);
    put_text(r, kAddressLine3Offset, kAddressLineWidth, address_line_3);
    put_text(r, kPostCodeOffset, kPostCodeWidth, post_code);
    put_text(r, kTelephoneOffset, kTelephoneWidth, telephone);
    put_text(r, kVatNumberOffset, kVatNumberWidth, vat_number);
    put_text(r, kReservedOffset, kReservedWidth, reserved);
    return r;
}

CompanyExtra CompanyExtra::created(std::string_view post_code_tail) {
    CompanyExtra e;
    e.post_code_tail = fixed_text(post_code_tail, kPostCodeTailWidth);
    e.record_integer = 1;
    e.set_up_texts.clear();
    for (std::size_t i = 0; i < kSetUpTextCount; ++i) e.set_up_texts += kSetUpText;
    return e;
}

CompanyExtra CompanyExtra::decode(const Record& r) {
    CompanyExtra e;
    e.post_code_tail = get_text(r, kPostCodeTailOffset, kPostCodeTailWidth);
    e.record_integer = get_le16(r, kRecordIntegerOffset);
    e.set_up_texts = get_bytes(r, kSetUpTextsOffset, kSetUpTextsWidth);
    e.filler = get_bytes(r, kFillerOffset, kFillerWidth);
    return e;
}

Record CompanyExtra::encode() const {
    Record r(kCompanyRecordLength, ' ');
    put_text(r, kPostCodeTailOffset, kPostCodeTailWidth, post_code_tail);
    put_le16(r, kRecordIntegerOffset, record_integer);
    put_text(r, kSetUpTextsOffset, kSetUpTextsWidth, set_up_texts);
    put_text(r, kFillerOffset, kFillerWidth, filler);
    return r;
}

PostCodeParts split_post_code(std::string_view post_code) {
    PostCodeParts parts;
    parts.head = fixed_text(post_code, 7);
    parts.tail = fixed_text(post_code.size() > 7 ? post_code.substr(7) : std::string_view(), 3);
    return parts;
}

std::string full_post_code(std::string_view head, std::string_view tail) {
    return fixed_text(head, 7) + fixed_text(tail, 3);
}

}  // namespace daybook
