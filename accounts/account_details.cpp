// Moving an account's descriptive details between the screen and its records.
#include "accounts/account_details.h"

#include "core/text.h"

namespace daybook {

// The same sign change works in both directions, so it serves for reading and for storing: a
// supplier's 500 is stored as -500 and comes back as 500. Zero is passed through because negating
// it would give a minus zero.
double stored_credit_limit(double shown, bool sales) { return sales || shown == 0 ? shown : -shown; }

AccountDetails details_from_records(const AccountRecords& records, bool sales) {
    AccountDetails d;
    d.name = records.name.account_name;
    d.address = {records.name.address_line_1, records.name.address_line_2, records.name.address_line_3};
    // The post code is split over two records; the join is right only while the first part keeps
    // its full width, blanks included.
    d.post_code = records.name.post_code + records.extension.post_code_tail;
    d.telephone = records.name.telephone;
    d.credit_limit = stored_credit_limit(records.balance.credit_limit, sales);
    d.terms = records.balance.terms_code;
    d.category = records.balance.category;
    d.telex = records.extension.telex;
    d.contact = records.extension.contact;
    d.head_office = records.extension.head_office;
    return d;
}

// Fields not assigned here keep the caller's values, so the balances in records pass through
// untouched. The extension part is always filled in; the callers decide whether it is written.
void put_details(const AccountDetails& d, bool sales, AccountRecords& records) {
    AccountName& n = records.name;
    n.account_name = fixed_text(d.name, AccountName::kAccountNameWidth);
    n.address_line_1 = fixed_text(d.address[0], AccountName::kAddressLineWidth);
    n.address_line_2 = fixed_text(d.address[1], AccountName::kAddressLineWidth);
    n.address_line_3 = fixed_text(d.address[2], AccountName::kAddressLineWidth);
    // Brought to the joint width before it is cut, so that both substr calls stay within the
    // string even for a blank code. Of 10 characters, the first 7 go to the name record and the
    // last 3 to the extension.
    const std::string post_code = fixed_text(d.post_code, AccountName::kPostCodeWidth + AccountExtension::kPostCodeTailWidth);
    n.post_code = post_code.substr(0, AccountName::kPostCodeWidth);
    n.telephone = fixed_text(d.telephone, AccountName::kTelephoneWidth);

    AccountBalance& b = records.balance;
    b.credit_limit = stored_credit_limit(d.credit_limit, sales);
    b.terms_code = fixed_text(d.terms, AccountBalance::kTermsCodeWidth);
    b.category = fixed_text(d.category, AccountBalance::kCategoryWidth);

    AccountExtension& e = records.extension;
    e.telex = fixed_text(d.telex, AccountExtension::kTelexWidth);
    e.contact = fixed_text(d.contact, AccountExtension::kContactWidth);
    e.post_code_tail = post_code.substr(AccountName::kPostCodeWidth);
    e.head_office = d.head_office;
    e.filler = std::string(AccountExtension::kFillerWidth, ' ');
}

}  // namespace daybook
