// Encoding and decoding the STRAN / PTRAN, PTRAN2 and REMINFO records
//, and the display-name tables of transaction types and statuses.
#include "store/transaction_records.h"

#include <array>

#include "core/text.h"
#include "store/kept_numbers.h"

namespace daybook {

// --- ledger control ---------------------------------------------------------

LedgerControl LedgerControl::created(int accounts) {
    LedgerControl c;
    c.capacity = accounts;
    c.carried_integer = accounts;
    // Record 1 is itself in use, so the first transaction appended goes to record 2.
    // append_transaction treats a value below 1 here as damage.
    c.last_record_used = 1;
    c.highest_account = 0;
    // Stored low byte first, this is two blank bytes. It is a working counter all the same: 8224
    // is below the limit, so the first step in a new file gives 8225.
    c.purchase_invoice_counter = 0x2020;   // two of the 24 spaces
    c.carried_text = std::string(kCarriedText.width, ' ');
    return c;
}

LedgerControl LedgerControl::decode(const Record& r) {
    LedgerControl c;
    c.capacity = get_le16(r, kCapacity);
    c.carried_integer = get_le16(r, kCarriedInteger);
    c.last_record_used = get_le16(r, kLastRecordUsed);
    c.highest_account = get_le16(r, kHighestAccount);
    c.purchase_invoice_counter = get_le16(r, kPurchaseInvoiceCounter);
    c.carried_text = get_text(r, kCarriedText);
    return c;
}

Record LedgerControl::encode() const {
    // This record holds no floating-point fields, so it is built afresh instead of over the bytes
    // read. The layout's fields cover all 32 bytes, so each starting blank is replaced.
    Record r(kTransactionRecordLength, ' ');
    put_le16(r, kCapacity, capacity);
    put_le16(r, kCarriedInteger, carried_integer);
    put_le16(r, kLastRecordUsed, last_record_used);
    put_le16(r, kHighestAccount, highest_account);
    put_le16(r, kPurchaseInvoiceCounter, purchase_invoice_counter);
    put_text(r, kCarriedText, carried_text);
    return r;
}

int next_purchase_invoice_number(int counter) {
    // 32699 gives 32700, and 32700 gives 1. Testing with >= also restarts a stored counter that is
    // already above the limit, so the result stays within the 2-byte field.
    return counter >= kPurchaseInvoiceCounterLimit ? 1 : counter + 1;
}

// --- transactions -----------------------------------------------------------

LedgerTransaction LedgerTransaction::decode(std::string_view r) {
    LedgerTransaction t;
    t.date = get_single(r, kDate);
    t.type = get_char(r, kType);
    t.reference = get_text(r, kReference);
    t.amount = get_mbf_double(r, kAmount);
    t.paid_or_balance = get_mbf_double(r, kPaidOrBalance);
    t.status = get_char(r, kStatus);
    t.previous = get_le16(r, kPrevious);
    t.next = get_le16(r, kNext);
    return t;
}

// A new record has no stored bytes to preserve, so it is laid over NULs.
Record LedgerTransaction::encode() const { return encode_over(Record(kTransactionRecordLength, '\0')); }

Record LedgerTransaction::encode_over(Record r) const {
    // A short record is filled out with NULs and a long one cut, so every put below lands inside
    // 32 bytes. The parameter is a copy, which leaves the caller's record as it was read.
    r.resize(kTransactionRecordLength, '\0');
    // When append_transaction changes only the next link of the former last transaction, the date
    // and both amounts keep their stored bytes this way, with no rounding from a second
    // conversion.
    put_mbf_single_kept(r, kDate, date);
    put_char(r, kType, type);
    put_text(r, kReference, reference);
    put_mbf_double_kept(r, kAmount, amount);
    put_mbf_double_kept(r, kPaidOrBalance, paid_or_balance);
    put_char(r, kStatus, status);
    put_le16(r, kPrevious, previous);
    put_le16(r, kNext, next);
    return r;
}

std::string_view transaction_type_name(char type) {
    switch (type) {
        case kInvoiceType: return "INVOICE";
        case kCreditNoteType: return "CR/NOTE";
        case kCashType: return "CASH   ";
        default: return "       ";
    }
}

std::string_view transaction_type_name_mixed(char type) {
    switch (type) {
        case kInvoiceType: return "Invoice";
        case kCreditNoteType: return "Cr/Note";
        case kCashType: return "Cash   ";
        default: return "       ";
    }
}

std::string_view allocation_type_name(char type, bool ptran2_in_use) {
    // Invoices and cash give an empty string here, not the seven blanks of the type names above,
    // so a caller needing a fixed column must pad it.
    if (type != kCreditNoteType) return "";
    return ptran2_in_use ? "Cr" : "Credit";
}

namespace {
// Index = numeric value of the status character.
constexpr std::array<std::string_view, 10> kStatusNames = {
    "", "", "", "", "Bal B/F", "Journal", "", "", "Bal Held", "Held"};
// Positions must match kStatusNames, because status_name uses one index for both tables.
constexpr std::array<std::string_view, 10> kShortStatusNames = {
    "", "", "", "", "B/F", "Jnl", "", "", "B.H", "Hld"};
}  // namespace

std::string_view status_name(char status, bool ptran2_in_use) {
    // As VAL of the character: a digit is its value, anything else 0.
    std::size_t index = status >= '0' && status <= '9' ? static_cast<std::size_t>(status - '0') : 0;
    // The index is 0 to 9 for any character, so neither table is overrun: '8' gives "Bal Held" or
    // "B.H", and a blank gives entry 0, which is empty.
    return ptran2_in_use ? kShortStatusNames[index] : kStatusNames[index];
}

bool is_held_status(char status) { return status == kBroughtForwardHeldStatus || status == kHeldStatus; }

// --- PTRAN2 -----------------------------------------------------------------

std::string purchase_invoice_number_text(int number) {
    std::string text = "     " + std::to_string(number);
    // Five blanks and at least one digit make six characters or more, so the subtraction cannot
    // wrap. 12345 makes ten characters and is cut from position 4, giving " 12345"; a seven-digit
    // number would lose its first digit.
    return text.substr(text.size() - 6);
}

void Ptran2Record::set_ledger_invoice(int number) {
    source = "L";
    // The number sits in the first six characters, which is where invoice_number_text takes it
    // from.
    invoice_number = fixed_text(purchase_invoice_number_text(number), kInvoiceNumber.width);
}

Ptran2Record Ptran2Record::decode(const Record& r) {
    Ptran2Record p;
    p.source = get_text(r, kSource);
    p.invoice_number = get_text(r, kInvoiceNumber);
    p.spare = get_text(r, kSpare);
    return p;
}

Record Ptran2Record::encode() const {
    Record r(kTransactionRecordLength, ' ');
    put_text(r, kSource, source);
    put_text(r, kInvoiceNumber, invoice_number);
    put_text(r, kSpare, spare);
    return r;
}

// --- REMINFO ----------------------------------------------------------------

RemittanceHeader RemittanceHeader::decode(const Record& r) {
    RemittanceHeader h;
    h.spare_at_0 = get_text(r, kSpareAt0);
    h.last_record_written = get_le16(r, kLastRecordWritten);
    h.run_date = get_text(r, kRunDate);
    h.spare_at_11 = get_text(r, kSpareAt11);
    return h;
}

Record RemittanceHeader::encode() const {
    Record r(kTransactionRecordLength, ' ');
    put_text(r, kSpareAt0, spare_at_0);
    put_le16(r, kLastRecordWritten, last_record_written);
    put_text(r, kRunDate, run_date);
    put_text(r, kSpareAt11, spare_at_11);
    return r;
}

RemittanceRecord RemittanceRecord::decode(const Record& r) {
    RemittanceRecord m;
    m.record_kind = get_char(r, kRecordKind);
    // The kind is not checked here. Callers must look at record_kind before using the number,
    // which is an account under "H" but a PTRAN record under "D".
    m.number = get_le16(r, kNumber);
    m.amount = get_mbf_double(r, kAmount);
    m.reference = get_text(r, kReference);
    m.spare = get_text(r, kSpare);
    return m;
}

Record RemittanceRecord::encode() const { return encode_over(Record(kTransactionRecordLength, '\0')); }

Record RemittanceRecord::encode_over(const Record& as_read) const {
    Record r = as_read;
    r.resize(kTransactionRecordLength, '\0');
    put_char(r, kRecordKind, record_kind);
    put_le16(r, kNumber, number);
    // Needs the bytes as read still in place at this field, which is why the record starts as a
    // copy of them.
    put_mbf_double_kept(r, kAmount, amount);
    put_text(r, kReference, reference);
    put_text(r, kSpare, spare);
    return r;
}

}  // namespace daybook
