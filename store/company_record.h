// The NAME file: two 128-byte records with the company's name,
// address, telephone and VAT number. Data set-up writes both; every program
// that prints the company's heading or address reads record 1, and those
// that print the full post code also read record 2.
//
// Record 1, company details:
//   offset width form  field
//        0    30 text  company_name
//       30    20 text  address_line_1
//       50    20 text  address_line_2
//       70    20 text  address_line_3
//       90     7 text  post_code        characters 1-7 of the post code
//       97    15 text  telephone
//      112    11 text  vat_number
//      123     5 bytes reserved         written by data set-up, carried
//
// Record 2, company extra:
//   offset width form  field
//        0     3 text  post_code_tail   characters 8-10 of the post code
//        3     2 int   record_integer   1
//        5    32 bytes set_up_texts     four 8-character texts nobody reads
//       37    91 bytes filler           spaces
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kCompanyRecordLength = 128;
inline constexpr long kCompanyDetailsRecord = 1;
inline constexpr long kCompanyExtraRecord = 2;

struct CompanyDetails {
    static constexpr std::array<FieldSpan, 8> kLayout = {{
        {0, 30, FieldForm::kText, "company_name"},
        {30, 20, FieldForm::kText, "address_line_1"},
        {50, 20, FieldForm::kText, "address_line_2"},
        {70, 20, FieldForm::kText, "address_line_3"},
        {90, 7, FieldForm::kText, "post_code"},
        {97, 15, FieldForm::kText, "telephone"},
        {112, 11, FieldForm::kText, "vat_number"},
        {123, 5, FieldForm::kBytes, "reserved"},
    }};
    static_assert(fields_tile(kLayout, kCompanyRecordLength));
    static constexpr FieldSpan kCompanyName = field_named(kLayout, "company_name");
    static constexpr FieldSpan kAddressLine1 = field_named(kLayout, "address_line_1");
    static constexpr FieldSpan kAddressLine2 = field_named(kLayout, "address_line_2");
    static constexpr FieldSpan kAddressLine3 = field_named(kLayout, "address_line_3");
    static constexpr FieldSpan kPostCode = field_named(kLayout, "post_code");
    static constexpr FieldSpan kTelephone = field_named(kLayout, "telephone");
    static constexpr FieldSpan kVatNumber = field_named(kLayout, "vat_number");
    static constexpr FieldSpan kReserved = field_named(kLayout, "reserved");
    static constexpr std::size_t kCompanyNameWidth = kCompanyName.width;
    static constexpr std::size_t kAddressLineWidth = kAddressLine1.width;
    static_assert(kAddressLine2.width == kAddressLineWidth && kAddressLine3.width == kAddressLineWidth);
    static constexpr std::size_t kPostCodeWidth = kPostCode.width;
    static constexpr std::size_t kTelephoneWidth = kTelephone.width;
    static constexpr std::size_t kVatNumberWidth = kVatNumber.width;

    // Texts as stored, blank padded to their widths.
    std::string company_name = std::string(kCompanyNameWidth, ' ');
    std::string address_line_1 = std::string(kAddressLineWidth, ' ');
    std::string address_line_2 = std::string(kAddressLineWidth, ' ');
    std::string address_line_3 = std::string(kAddressLineWidth, ' ');
    std::string post_code = std::string(kPostCodeWidth, ' ');
    std::string telephone = std::string(kTelephoneWidth, ' ');
    std::string vat_number = std::string(kVatNumberWidth, ' ');
    std::string reserved = std::string(kReserved.width, ' ');   // spaces as data set-up writes them

    static CompanyDetails decode(const Record& record);
    Record encode() const;
};

struct CompanyExtra {
    static constexpr std::array<FieldSpan, 4> kLayout = {{
        {0, 3, FieldForm::kText, "post_code_tail"},
        {3, 2, FieldForm::kInteger, "record_integer"},
        {5, 32, FieldForm::kBytes, "set_up_texts"},
        {37, 91, FieldForm::kBytes, "filler"},
    }};
    static_assert(fields_tile(kLayout, kCompanyRecordLength));
    static constexpr FieldSpan kPostCodeTail = field_named(kLayout, "post_code_tail");
    static constexpr FieldSpan kRecordInteger = field_named(kLayout, "record_integer");
    static constexpr FieldSpan kSetUpTexts = field_named(kLayout, "set_up_texts");
    static constexpr FieldSpan kFiller = field_named(kLayout, "filler");
    static constexpr std::size_t kSetUpTextWidth = 8, kSetUpTextCount = 4;
    static_assert(kSetUpTextWidth * kSetUpTextCount == kSetUpTexts.width);

    // The fixed 8-character text data set-up writes four times.
    static constexpr std::string_view kSetUpText = "DAYBOOK1";
    static_assert(kSetUpText.size() == kSetUpTextWidth);

    std::string post_code_tail = std::string(kPostCodeTail.width, ' ');
    int record_integer = 1;
    std::string set_up_texts = std::string(kSetUpTexts.width, ' ');   // carried as read
    std::string filler = std::string(kFiller.width, ' ');             // carried as read

    // Record 2 as data set-up creates it for a post code tail.
    static CompanyExtra created(std::string_view post_code_tail);
    static CompanyExtra decode(const Record& record);
    Record encode() const;
};

// The 10-character post code split 7 + 3 between the two parts that hold
// it (NAME records 1 and 2; an account's name and extension records).
struct PostCodeParts {
    std::string head;   // characters 1-7, blank padded
    std::string tail;   // characters 8-10, blank padded; blank for a code of 7 or fewer
};
PostCodeParts split_post_code(std::string_view post_code);
// The 7 characters followed by the 3, as the programs print it (10 characters).
std::string full_post_code(std::string_view head, std::string_view tail);
inline std::string full_post_code(const CompanyDetails& details, const CompanyExtra& extra) {
    return full_post_code(details.post_code, extra.post_code_tail);
}

}  // namespace daybook
