// Encoding and decoding the account name, balance and extension records
//, their free states, and the total outstanding of an account.
#include "store/account_records.h"

#include "framework/money.h"
#include "store/kept_numbers.h"

namespace daybook {

// --- account name ----------------------------------------------------------

AccountName AccountName::free() {
    AccountName n;
    n.account_name = std::string(kFreeAccountName);
    return n;
}

AccountName AccountName::decode(const Record& r) {
    AccountName n;
    n.account_name = get_text(r, kAccountNameOffset, kAccountNameWidth);
    n.address_line_1 = get_text(r, kAddressLine1Offset, kAddressLineWidth);
    n.address_line_2 = get_text(r, kAddressLine2Offset, kAddressLineWidth);
    n.address_line_3 = get_text(r, kAddressLine3Offset, kAddressLineWidth);
    n.post_code = get_text(r, kPostCodeOffset, kPostCodeWidth);
    n.telephone = get_text(r, kTelephoneOffset, kTelephoneWidth);
    return n;
}

Record AccountName::encode() const {
    Record r(kAccountRecordLength, ' ');
    put_text(r, kAccountNameOffset, kAccountNameWidth, account_name);
    put_text(r, kAddressLine1Offset, kAddressLineWidth, address_line_1);
    put_text(r, kAddressLine2Offset, kAddressLineWidth, address_line_2);
    put_text(r, kAddressLine3Offset, kAddressLineWidth, address_line_3);
    put_text(r, kPostCodeOffset, kPostCodeWidth, post_code);
    put_text(r, kTelephoneOffset, kTelephoneWidth, telephone);
    return r;
}

bool is_free_account(std::string_view account_name) { return account_name == kFreeAccountName; }

// --- account balance -------------------------------------------------------

AccountBalance AccountBalance::free(float last_transaction_date) {
    AccountBalance b;
    b.last_transaction_date = last_transaction_date;
    return b;
}

AccountBalance AccountBalance::decode(const Record& r) {
    AccountBalance b;
    b.first_transaction = get_le16(r, kFirstTransactionOffset);
    b.last_transaction = get_le16(r, kLastTransactionOffset);
    b.balance_brought_forward = get_mbf_double(r, kBalanceBroughtForwardOffset);
    b.current_month = get_mbf_double(r, kCurrentMonthOffset);
    b.one_month = get_mbf_double(r, kOneMonthOffset);
    b.two_months = get_mbf_double(r, kTwoMonthsOffset);
    b.three_months_plus = get_mbf_double(r, kThreeMonthsPlusOffset);
    b.turnover_ytd = get_mbf_double(r, kTurnoverYtdOffset);
    b.turnover_last_year = get_mbf_double(r, kTurnoverLastYearOffset);
    b.credit_limit = get_mbf_double(r, kCreditLimitOffset);
    b.terms_code = get_text(r, kTermsCodeOffset, kTermsCodeWidth);
    b.reserved_at_73 = get_bytes(r, kReservedAt73Offset, kReservedAt73Width);
    b.category = get_text(r, kCategoryOffset, kCategoryWidth);
    b.unallocated_brought_forward = get_mbf_double(r, kUnallocatedBroughtForwardOffset);
    b.unallocated_cash = get_mbf_double(r, kUnallocatedCashOffset);
    b.account_balance = get_mbf_double(r, kAccountBalanceOffset);
    b.last_transaction_date = static_cast<float>(get_mbf_single(r, kLastTransactionDateOffset));
    b.turnover_this_month = get_mbf_double(r, kTurnoverThisMonthOffset);
    b.reserved_at_113 = get_bytes(r, kReservedAt113Offset, kReservedAt113Width);
    return b;
}

Record AccountBalance::encode() const { return encode_over(Record(kAccountRecordLength, '\0')); }

Record AccountBalance::encode_over(const Record& as_read) const {
    Record r = as_read;
    r.resize(kAccountRecordLength, '\0');
    put_le16(r, kFirstTransactionOffset, first_transaction);
    put_le16(r, kLastTransactionOffset, last_transaction);
    put_mbf_double_kept(r, kBalanceBroughtForwardOffset, balance_brought_forward);
    put_mbf_double_kept(r, kCurrentMonthOffset, current_month);
    put_mbf_double_kept(r, kOneMonthOffset, one_month);
    put_mbf_double_kept(r, kTwoMonthsOffset, two_months);
    put_mbf_double_kept(r, kThreeMonthsPlusOffset, three_months_plus);
    put_mbf_double_kept(r, kTurnoverYtdOffset, turnover_ytd);
    put_mbf_double_kept(r, kTurnoverLastYearOffset, turnover_last_year);
    put_mbf_double_kept(r, kCreditLimitOffset, credit_limit);
    put_text(r, kTermsCodeOffset, kTermsCodeWidth, terms_code);
    put_text(r, kReservedAt73Offset, kReservedAt73Width, reserved_at_73);
    put_text(r, kCategoryOffset, kCategoryWidth, category);
    put_mbf_double_kept(r, kUnallocatedBroughtForwardOffset, unallocated_brought_forward);
    put_mbf_double_kept(r, kUnallocatedCashOffset, unallocated_cash);
    put_mbf_double_kept(r, kAccountBalanceOffset, account_balance);
    put_mbf_single_kept(r, kLastTransactionDateOffset, last_transaction_date);
    put_mbf_double_kept(r, kTurnoverThisMonthOffset, turnover_this_month);
    put_text(r, kReservedAt113Offset, kReservedAt113Width, reserved_at_113);
    return r;
}

double& AccountBalance::aged_amount(int months) {
    if (months <= 0) return current_month;
    if (months == 1) return one_month;
    if (months == 2) return two_months;
    return three_months_plus;
}

double AccountBalance::aged_amount(int months) const {
    return const_cast<AccountBalance*>(this)->aged_amount(months);
}

double total_outstanding(const AccountBalance& b) {
    return round_money(b.current_month) + round_money(b.one_month) + round_money(b.two_months) +
           round_money(b.three_months_plus);
}

// --- account extension -----------------------------------------------------

AccountExtension AccountExtension::free() { return AccountExtension{}; }

AccountExtension AccountExtension::decode(const Record& r) {
    AccountExtension e;
    e.telex = get_text(r, kTelexOffset, kTelexWidth);
    e.contact = get_text(r, kContactOffset, kContactWidth);
    e.post_code_tail = get_text(r, kPostCodeTailOffset, kPostCodeTailWidth);
    e.head_office = get_le16(r, kHeadOfficeOffset);
    e.filler = get_bytes(r, kFillerOffset, kFillerWidth);
    return e;
}

Record AccountExtension::encode() const {
    Record r(kAccountRecordLength, ' ');
    put_text(r, kTelexOffset, kTelexWidth, telex);
    put_text(r, kContactOffset, kContactWidth, contact);
    put_text(r, kPostCodeTailOffset, kPostCodeTailWidth, post_code_tail);
    put_le16(r, kHeadOfficeOffset, head_office);
    put_text(r, kFillerOffset, kFillerWidth, filler);
    return r;
}

}  // namespace daybook
