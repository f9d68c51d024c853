// Encoding and decoding the two NAME records.
#include "store/company_record.h"

#include "core/text.h"

namespace daybook {

// Uses the same spans as encode, so a field added to kLayout needs a line in both, or rewriting a
// record that was read would blank its bytes.
CompanyDetails CompanyDetails::decode(const Record& r) {
    CompanyDetails d;
    d.company_name = get_text(r, kCompanyName);
    d.address_line_1 = get_text(r, kAddressLine1);
    d.address_line_2 = get_text(r, kAddressLine2);
    d.address_line_3 = get_text(r, kAddressLine3);
    d.post_code = get_text(r, kPostCode);
    d.telephone = get_text(r, kTelephone);
    d.vat_number = get_text(r, kVatNumber);
    d.reserved = get_text(r, kReserved);
    return d;
}

Record CompanyDetails::encode() const {
    Record r(kCompanyRecordLength, ' ');
    put_text(r, kCompanyName, company_name);
    put_text(r, kAddressLine1, address_line_1);
    put_text(r, kAddressLine2, address_line_2);
    put_text(r, kAddressLine3, address_line_3);
    put_text(r, kPostCode, post_code);
    put_text(r, kTelephone, telephone);
    put_text(r, kVatNumber, vat_number);
    put_text(r, kReserved, reserved);
    return r;
}

CompanyExtra CompanyExtra::created(std::string_view post_code_tail) {
    CompanyExtra e;
    e.post_code_tail = fixed_text(post_code_tail, kPostCodeTail.width);
    e.record_integer = 1;
    // The member starts as 32 spaces; without this clear the four 8-character texts would follow
    // them and make 64 characters for a 32-byte field.
    e.set_up_texts.clear();
    for (std::size_t i = 0; i < kSetUpTextCount; ++i) e.set_up_texts += kSetUpText;
    return e;
}

CompanyExtra CompanyExtra::decode(const Record& r) {
    CompanyExtra e;
    e.post_code_tail = get_text(r, kPostCodeTail);
    e.record_integer = get_le16(r, kRecordInteger);
    e.set_up_texts = get_text(r, kSetUpTexts);
    e.filler = get_text(r, kFiller);
    return e;
}

Record CompanyExtra::encode() const {
    // Starts from spaces, so a span with no put below is stored as blanks.
    Record r(kCompanyRecordLength, ' ');
    put_text(r, kPostCodeTail, post_code_tail);
    put_le16(r, kRecordInteger, record_integer);
    put_text(r, kSetUpTexts, set_up_texts);
    put_text(r, kFiller, filler);
    return r;
}

PostCodeParts split_post_code(std::string_view post_code) {
    PostCodeParts parts;
    parts.head = fixed_text(post_code, 7);
    // The length test is needed because substr throws when its start lies past the end. "AB12 3CD"
    // splits into "AB12 3C" and "D" plus two blanks.
    parts.tail = fixed_text(post_code.size() > 7 ? post_code.substr(7) : std::string_view(), 3);
    return parts;
}

std::string full_post_code(std::string_view head, std::string_view tail) {
    // Padding the head to 7 keeps the tail at character 8 even when a caller passes a trimmed
    // head.
    return fixed_text(head, 7) + fixed_text(tail, 3);
}

}  // namespace daybook
