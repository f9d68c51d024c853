// Encoding and decoding the account name, balance and extension records
//, their free states, and the total outstanding of an account.
#include "store/account_records.h"

#include "core/money.h"
#include "store/kept_numbers.h"

namespace daybook {

// --- account name ----------------------------------------------------------

AccountName AccountName::free() {
    // Only the name is set; the address lines, post code and telephone keep the blanks of their
    // member initialisers, so the encoded record is "UNUSED" and 122 spaces.
    AccountName n;
    n.account_name = std::string(kFreeAccountName);
    return n;
}

AccountName AccountName::decode(const Record& r) {
    AccountName n;
    n.account_name = get_text(r, kAccountName);
    n.address_line_1 = get_text(r, kAddressLine1);
    n.address_line_2 = get_text(r, kAddressLine2);
    n.address_line_3 = get_text(r, kAddressLine3);
    n.post_code = get_text(r, kPostCode);
    n.telephone = get_text(r, kTelephone);
    return n;
}

Record AccountName::encode() const {
    // The six fields cover bytes 0 to 127 without a gap, so nothing of this blank fill is meant to
    // carry data of its own.
    Record r(kAccountRecordLength, ' ');
    put_text(r, kAccountName, account_name);
    put_text(r, kAddressLine1, address_line_1);
    put_text(r, kAddressLine2, address_line_2);
    put_text(r, kAddressLine3, address_line_3);
    put_text(r, kPostCode, post_code);
    put_text(r, kTelephone, telephone);
    return r;
}

// Compares the full stored width: "UNUSED" with its padding trimmed off is 6 characters against 30
// and does not count as free. Pass the name as decoded, not a trimmed copy.
bool is_free_account(std::string_view account_name) { return account_name == kFreeAccountName; }

// --- account balance -------------------------------------------------------

AccountBalance AccountBalance::free(float last_transaction_date) {
    AccountBalance b;
    b.last_transaction_date = last_transaction_date;
    return b;
}

AccountBalance AccountBalance::decode(const Record& r) {
    AccountBalance b;
    b.first_transaction = get_le16(r, kFirstTransaction);
    b.last_transaction = get_le16(r, kLastTransaction);
    b.balance_brought_forward = get_mbf_double(r, kBalanceBroughtForward);
    b.current_month = get_mbf_double(r, kCurrentMonth);
    b.one_month = get_mbf_double(r, kOneMonth);
    b.two_months = get_mbf_double(r, kTwoMonths);
    b.three_months_plus = get_mbf_double(r, kThreeMonthsPlus);
    b.turnover_ytd = get_mbf_double(r, kTurnoverYtd);
    b.turnover_last_year = get_mbf_double(r, kTurnoverLastYear);
    b.credit_limit = get_mbf_double(r, kCreditLimit);
    b.terms_code = get_text(r, kTermsCode);
    b.reserved_at_73 = get_text(r, kReservedAt73);
    b.category = get_text(r, kCategory);
    b.unallocated_brought_forward = get_mbf_double(r, kUnallocatedBroughtForward);
    b.unallocated_cash = get_mbf_double(r, kUnallocatedCash);
    b.account_balance = get_mbf_double(r, kAccountBalance);
    b.last_transaction_date = get_single(r, kLastTransactionDate);
    b.turnover_this_month = get_mbf_double(r, kTurnoverThisMonth);
    b.reserved_at_113 = get_text(r, kReservedAt113);
    return b;
}

// With no record as read, the base is zero bytes, which is how a zero amount is stored in this
// number format.
Record AccountBalance::encode() const { return encode_over(Record(kAccountRecordLength, '\0')); }

// Starts from the stored bytes because different bytes can hold the same number: in Microsoft
// binary format an exponent byte of 0 means zero whatever the other bytes are. Integers and texts
// are written outright; amounts and the date go through the kept forms, which compare with what is
// already in r.
Record AccountBalance::encode_over(const Record& as_read) const {
    Record r = as_read;
    // A short or empty record is filled out with zero bytes and a longer one is cut, so every
    // field below lies inside the buffer.
    r.resize(kAccountRecordLength, '\0');
    put_le16(r, kFirstTransaction, first_transaction);
    put_le16(r, kLastTransaction, last_transaction);
    put_mbf_double_kept(r, kBalanceBroughtForward, balance_brought_forward);
    put_mbf_double_kept(r, kCurrentMonth, current_month);
    put_mbf_double_kept(r, kOneMonth, one_month);
    put_mbf_double_kept(r, kTwoMonths, two_months);
    put_mbf_double_kept(r, kThreeMonthsPlus, three_months_plus);
    put_mbf_double_kept(r, kTurnoverYtd, turnover_ytd);
    put_mbf_double_kept(r, kTurnoverLastYear, turnover_last_year);
    put_mbf_double_kept(r, kCreditLimit, credit_limit);
    put_text(r, kTermsCode, terms_code);
    // Decoding took these bytes into the struct, so writing them back carries them through unless
    // a caller changed the field.
    put_text(r, kReservedAt73, reserved_at_73);
    put_text(r, kCategory, category);
    put_mbf_double_kept(r, kUnallocatedBroughtForward, unallocated_brought_forward);
    put_mbf_double_kept(r, kUnallocatedCash, unallocated_cash);
    put_mbf_double_kept(r, kAccountBalance, account_balance);
    put_mbf_single_kept(r, kLastTransactionDate, last_transaction_date);
    put_mbf_double_kept(r, kTurnoverThisMonth, turnover_this_month);
    put_text(r, kReservedAt113, reserved_at_113);
    return r;
}

// Returns a reference into this object, so a caller can add to the bucket in place. For example,
// -1 and 0 both give current_month, and 3 and 12 both give three_months_plus.
double& AccountBalance::aged_amount(int months) {
    if (months <= 0) return current_month;
    if (months == 1) return one_month;
    if (months == 2) return two_months;
    return three_months_plus;
}

double AccountBalance::aged_amount(int months) const {
    // Borrows the non-const overload so that the choice of bucket is written once. That overload
    // only selects a field, and the result is copied out as a plain double, so the const object is
    // not changed.
    return const_cast<AccountBalance*>(this)->aged_amount(months);
}

double total_outstanding(const AccountBalance& b) {
    // Rounding each bucket before adding makes the total agree with the four amounts as shown in
    // pence: 10.004 and 10.004 add to 20.00, where rounding the sum would give 20.01.
    return round_money(b.current_month) + round_money(b.one_month) + round_money(b.two_months) +
           round_money(b.three_months_plus);
}

double balance_owed(const AccountBalance& b, bool open_item) {
    return open_item ? b.account_balance : total_outstanding(b);
}

// The size test comes first so that typed[0] is not reached for empty input. "a", "AB" and the
// single space of a free account's category are all refused.
bool is_account_category(std::string_view typed) { return typed.size() == 1 && typed[0] >= 'A' && typed[0] <= 'Z'; }

// --- account extension -----------------------------------------------------

AccountExtension AccountExtension::free() { return AccountExtension{}; }

AccountExtension AccountExtension::decode(const Record& r) {
    AccountExtension e;
    e.telex = get_text(r, kTelex);
    e.contact = get_text(r, kContact);
    e.post_code_tail = get_text(r, kPostCodeTail);
    e.head_office = get_le16(r, kHeadOffice);
    e.filler = get_text(r, kFiller);
    return e;
}

Record AccountExtension::encode() const {
    Record r(kAccountRecordLength, ' ');
    put_text(r, kTelex, telex);
    put_text(r, kContact, contact);
    put_text(r, kPostCodeTail, post_code_tail);
    // Must overwrite the blank fill even when there is no head office: two spaces left here would
    // read back as 8224 (hex 2020), not 0.
    put_le16(r, kHeadOffice, head_office);
    put_text(r, kFiller, filler);
    return r;
}

}  // namespace daybook
