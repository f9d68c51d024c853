// Encoding and decoding the nominal account, control and posting records.
#include "store/nominal_records.h"

#include "store/kept_numbers.h"
#include "store/mbf.h"

namespace daybook {

// --- nominal account --------------------------------------------------------

NominalAccount NominalAccount::created(std::string_view name) {
    NominalAccount a;
    a.name = std::string(name.substr(0, kNameWidth));
    a.name.resize(kNameWidth, ' ');
    const MbfSingle zero = mbf_single_from(0.0);
    a.spare_single = std::string(zero.begin(), zero.end());
    return a;
}

float NominalAccount::spare_single_value() const {
    return static_cast<float>(get_mbf_single(spare_single, 0));
}

bool NominalAccount::unused_exactly() const {
    std::string blank_unused(kUnusedName);
    blank_unused.resize(kNameWidth, ' ');
    return name == blank_unused;
}

NominalAccount NominalAccount::decode(const Record& r) {
    NominalAccount a;
    a.name = get_text(r, kNameOffset, kNameWidth);
    a.balance_brought_forward = get_mbf_double(r, kBroughtForwardOffset);
    a.current_balance = get_mbf_double(r, kCurrentBalanceOffset);
    a.first_transaction = get_le16(r, kFirstOffset);
    a.last_transaction = get_le16(r, kLastOffset);
    a.spare_single = get_bytes(r, kSpareSingleOffset, kSpareSingleWidth);
    return a;
}

void NominalAccount::encode(Record& r) const {
    if (r.size() < kNominalAccountRecordLength) r.resize(kNominalAccountRecordLength, ' ');
    put_text(r, kNameOffset, kNameWidth, name);
    put_mbf_double_kept(r, kBroughtForwardOffset, balance_brought_forward);
    put_mbf_double_kept(r, kCurrentBalanceOffset, current_balance);
    put_le16(r, kFirstOffset, first_transaction);
    put_le16(r, kLastOffset, last_transaction);
    std::string single = spare_single;
    single.resize(kSpareSingleWidth, ' ');
    put_bytes(r, kSpareSingleOffset, single);
    put_text(r, kSpareTextOffset, kSpareTextWidth, "");
}

Record NominalAccount::encode() const {
    Record r(kNominalAccountRecordLength, ' ');
    encode(r);
    return r;
}

// --- nominal control --------------------------------------------------------

NominalControl NominalControl::created(int accounts) {
    NominalControl c;
    c.account_count = accounts;
    c.carried_integer = 200;
    c.last_record_used = 1;
    c.account_count_copy = accounts;
    return c;
}

NominalControl NominalControl::decode(const Record& r) {
    NominalControl c;
    c.account_count = get_le16(r, kAccountCountOffset);
    c.carried_integer = get_le16(r, kCarriedIntegerOffset);
    c.last_record_used = get_le16(r, kLastRecordUsedOffset);
    c.account_count_copy = get_le16(r, kAccountCountCopyOffset);
    c.carried_text = get_bytes(r, kCarriedTextOffset, kCarriedTextWidth);
    return c;
}

Record NominalControl::encode() const {
    Record r(kNominalTransactionRecordLength, ' ');
    put_le16(r, kAccountCountOffset, account_count);
    put_le16(r, kCarriedIntegerOffset, carried_integer);
    put_le16(r, kLastRecordUsedOffset, last_record_used);
    put_le16(r, kAccountCountCopyOffset, account_count_copy);
    std::string text = carried_text;
    text.resize(kCarriedTextWidth, ' ');
    put_bytes(r, kCarriedTextOffset, text);
    return r;
}

// --- postings ---------------------------------------------------------------

NominalPosting NominalPosting::decode(const Record& r) {
    NominalPosting p;
    p.date = static_cast<float>(get_mbf_single(r, kDateOffset));
    p.reference = get_text(r, kReferenceOffset, kReferenceWidth);
    p.amount = get_mbf_double(r, kAmountOffset);
    p.balance_after = get_mbf_double(r, kBalanceAfterOffset);
    p.previous = get_le16(r, kPreviousOffset);
    p.next = get_le16(r, kNextOffset);
    return p;
}

Record NominalPosting::encode() const {
    Record r(kNominalTransactionRecordLength, ' ');
    put_mbf_single(r, kDateOffset, date);
    put_text(r, kReferenceOffset, kReferenceWidth, reference);
    put_mbf_double(r, kAmountOffset, amount);
    put_mbf_double(r, kBalanceAfterOffset, balance_after);
    put_le16(r, kPreviousOffset, previous);
    put_le16(r, kNextOffset, next);
    return r;
}

void NominalPosting::set_next(Record& r, int next) {
    if (r.size() < kNominalTransactionRecordLength) r.resize(kNominalTransactionRecordLength, '\0');
    put_le16(r, kNextOffset, next);
}

}  // namespace daybook
