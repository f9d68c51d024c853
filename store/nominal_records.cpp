// Encoding and decoding the nominal account, control and posting records.
#include "store/nominal_records.h"

#include "store/kept_numbers.h"
#include "store/mbf.h"

namespace daybook {

// --- nominal account --------------------------------------------------------

NominalAccount NominalAccount::created(std::string_view name) {
    NominalAccount a;
    // The name is cut at 30 bytes and then padded with blanks to exactly 30, the full-width form
    // that unused_exactly compares against.
    a.name = std::string(name.substr(0, kName.width));
    a.name.resize(kName.width, ' ');
    // encode returns four zero bytes for 0.0, so a new account holds a numeric 0 here, where
    // blank_spare would leave four spaces.
    const MbfSingle zero = mbf_single_from(0.0);
    a.spare_single = std::string(zero.begin(), zero.end());
    return a;
}

float NominalAccount::spare_single_value() const {
    // Once blanked, the four spaces are still a valid MBF number: exponent byte 32 and mantissa
    // A02020 hex give about 7.9E-30, not 0.
    return static_cast<float>(get_mbf_single(spare_single, 0));
}

bool NominalAccount::unused_exactly() const {
    // All 30 bytes must match, so a name such as "UNUSED 2" passes unused() but fails here.
    std::string blank_unused(kUnusedName);
    blank_unused.resize(kName.width, ' ');
    return name == blank_unused;
}

// The spare text is not read, because encode writes it blank whatever it held. A record shorter
// than 64 bytes does not fail: the missing bytes read as zero.
NominalAccount NominalAccount::decode(const Record& r) {
    NominalAccount a;
    a.name = get_text(r, kName);
    a.balance_brought_forward = get_mbf_double(r, kBalanceBroughtForward);
    a.current_balance = get_mbf_double(r, kCurrentBalance);
    a.first_transaction = get_le16(r, kFirstTransaction);
    a.last_transaction = get_le16(r, kLastTransaction);
    a.spare_single = get_text(r, kSpareSingle);
    return a;
}

void NominalAccount::encode(Record& r) const {
    if (r.size() < kNominalAccountRecordLength) r.resize(kNominalAccountRecordLength, ' ');
    put_text(r, kName, name);
    // An MBF double has a 56-bit mantissa and an IEEE double 53, so re-encoding a decoded balance
    // could change its lowest bits. The kept form needs the record as read in r to leave an
    // unchanged balance alone.
    put_mbf_double_kept(r, kBalanceBroughtForward, balance_brought_forward);
    put_mbf_double_kept(r, kCurrentBalance, current_balance);
    put_le16(r, kFirstTransaction, first_transaction);
    put_le16(r, kLastTransaction, last_transaction);
    put_text(r, kSpareSingle, spare_single);   // four bytes, blank padded
    put_text(r, kSpareText, "");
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
    // The control record itself counts as used, so the first posting goes to record 2.
    c.last_record_used = 1;
    c.account_count_copy = accounts;
    return c;
}

NominalControl NominalControl::decode(const Record& r) {
    NominalControl c;
    c.account_count = get_le16(r, kAccountCount);
    c.carried_integer = get_le16(r, kCarriedInteger);
    c.last_record_used = get_le16(r, kLastRecordUsed);
    c.account_count_copy = get_le16(r, kAccountCountCopy);
    c.carried_text = get_text(r, kCarriedText);
    return c;
}

Record NominalControl::encode() const {
    // The five fields cover all 32 bytes, so rebuilding the record from blanks loses nothing that
    // decode took in.
    Record r(kNominalTransactionRecordLength, ' ');
    put_le16(r, kAccountCount, account_count);
    put_le16(r, kCarriedInteger, carried_integer);
    put_le16(r, kLastRecordUsed, last_record_used);
    put_le16(r, kAccountCountCopy, account_count_copy);
    put_text(r, kCarriedText, carried_text);
    return r;
}

// --- postings ---------------------------------------------------------------

NominalPosting NominalPosting::decode(const Record& r) {
    NominalPosting p;
    p.date = get_single(r, kDate);
    p.reference = get_text(r, kReference);
    p.amount = get_mbf_double(r, kAmount);
    p.balance_after = get_mbf_double(r, kBalanceAfter);
    p.previous = get_le16(r, kPrevious);
    p.next = get_le16(r, kNext);
    return p;
}

Record NominalPosting::encode() const {
    // The filler at offset 26 is never put separately; its two blanks come from this initial fill.
    Record r(kNominalTransactionRecordLength, ' ');
    put_mbf_single(r, kDate, date);
    put_text(r, kReference, reference);
    put_mbf_double(r, kAmount, amount);
    put_mbf_double(r, kBalanceAfter, balance_after);
    put_le16(r, kPrevious, previous);
    put_le16(r, kNext, next);
    return r;
}

void NominalPosting::set_next(Record& r, int next) {
    // A short record grows with zero bytes, which is how its missing bytes already read. Blanks
    // would turn an absent previous pointer into 8224 (2020 hex).
    if (r.size() < kNominalTransactionRecordLength) r.resize(kNominalTransactionRecordLength, '\0');
    put_le16(r, kNext, next);
}

}  // namespace daybook
