// The ledger transaction files, 32-byte records: STRAN / PTRAN
// (record 1 the ledger control record, records 2 onwards the transactions,
// chained per account), PTRAN2 (the purchase invoice number of each PTRAN
// record) and REMINFO (payments of a cash book run for the remittance
// advices). Used by the posting programs, account maintenance, month-end,
// statements and enquiries. Offsets are 0-based; counts bytes from 1.
//
// STRAN / PTRAN record 1, ledger control:
//   offset width form  field
//        0     2 int   capacity                  "MAXIMUM NO. OF ACCOUNTS = "
//        2     2 int   carried_integer           carried unchanged
//        4     2 int   last_record_used
//        6     2 int   highest_account           "LAST ACCOUNT IN CURRENT USE IS "
//        8     2 int   purchase_invoice_counter  last purchase invoice number issued
//       10    22 bytes carried_text              carried unchanged
//
// STRAN / PTRAN records 2 onwards, transactions:
//   offset width form   field
//        0     4 single date              YYMMDD
//        4     1 text   type              "1" invoice, "2" credit note, "3" cash
//        5     6 text   reference
//       11     8 double amount            signed gross (debit of the account positive)
//       19     8 double paid_or_balance   open item: paid this month; balance forward: balance after
//       27     1 text   status            " "/"0", "4", "5", "8", "9"
//       28     2 int    previous          0 for the first (account number after month-end)
//       30     2 int    next              0 for the last
//
// PTRAN2, record n beside PTRAN record n:
//   offset width form  field
//        0     1 text  source            "L" when written by ledger entry
//        1    12 text  invoice_number    right-aligned in its first 6 characters
//       13    19 bytes spare             carried unchanged
//
// REMINFO record 1, remittance header:
//   offset width form  field
//        0     1 bytes spare_at_0
//        1     2 int   last_record_written
//        3     8 text  run_date          DD.MM.YY of the cash book run
//       11    21 bytes spare_at_11
//
// REMINFO records 2 onwards, remittance records:
//   offset width form   field
//        0     1 text   record_kind "H" payment header, "D" allocation detail, "U" unallocated
//        1     2 int    number      H: supplier account; D: PTRAN record paid; U: 0
//        3     8 double amount      H: discount; D: amount allocated; U: amount unallocated
//       11     6 text   reference   H: payment reference; otherwise as the record before
//       17    15 bytes  spare
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kTransactionRecordLength = 32;   // STRAN, PTRAN, PTRAN2, REMINFO
inline constexpr long kLedgerControlRecord = 1;

// --- STRAN / PTRAN record 1 ------------------------------------------------

struct LedgerControl {
    static constexpr std::array<FieldSpan, 6> kLayout = {{
        {0, 2, FieldForm::kInteger, "capacity"},
        {2, 2, FieldForm::kInteger, "carried_integer"},
        {4, 2, FieldForm::kInteger, "last_record_used"},
        {6, 2, FieldForm::kInteger, "highest_account"},
        {8, 2, FieldForm::kInteger, "purchase_invoice_counter"},
        {10, 22, FieldForm::kBytes, "carried_text"},
    }};
    static_assert(fields_tile(kLayout, kTransactionRecordLength));
    static constexpr FieldSpan kCapacity = field_named(kLayout, "capacity");
    static constexpr FieldSpan kCarriedInteger = field_named(kLayout, "carried_integer");
    static constexpr FieldSpan kLastRecordUsed = field_named(kLayout, "last_record_used");
    static constexpr FieldSpan kHighestAccount = field_named(kLayout, "highest_account");
    static constexpr FieldSpan kPurchaseInvoiceCounter = field_named(kLayout, "purchase_invoice_counter");
    static constexpr FieldSpan kCarriedText = field_named(kLayout, "carried_text");
    static constexpr std::size_t kHighestAccountOffset = kHighestAccount.offset;

    int capacity = 0;
    int carried_integer = 0;
    int last_record_used = 0;
    int highest_account = 0;
    int purchase_invoice_counter = 0;
    std::string carried_text = std::string(kCarriedText.width, ' ');

    // Record 1 as data set-up writes it: the integers N, N, 1, 0 and then 24
    // spaces. The first two of those spaces are the purchase invoice counter,
    // which therefore reads as 8224 (hex 2020) in a new file.
    static LedgerControl created(int accounts);
    static LedgerControl decode(const Record& record);
    Record encode() const;
};

// The purchase invoice counter after one more invoice: one more, except
// that from 32700 (or above) it restarts at 1.
inline constexpr int kPurchaseInvoiceCounterLimit = 32700;
int next_purchase_invoice_number(int counter);

// --- STRAN / PTRAN records 2 onwards ----------------------------------------

inline constexpr char kInvoiceType = '1';
inline constexpr char kCreditNoteType = '2';
inline constexpr char kCashType = '3';

inline constexpr char kOrdinaryStatus = ' ';   // "0" is ordinary too
inline constexpr char kBroughtForwardStatus = '4';
inline constexpr char kJournalStatus = '5';
inline constexpr char kBroughtForwardHeldStatus = '8';
inline constexpr char kHeldStatus = '9';

struct LedgerTransaction {
    static constexpr std::array<FieldSpan, 8> kLayout = {{
        {0, 4, FieldForm::kSingle, "date"},
        {4, 1, FieldForm::kText, "type"},
        {5, 6, FieldForm::kText, "reference"},
        {11, 8, FieldForm::kDouble, "amount"},
        {19, 8, FieldForm::kDouble, "paid_or_balance"},
        {27, 1, FieldForm::kText, "status"},
        {28, 2, FieldForm::kInteger, "previous"},
        {30, 2, FieldForm::kInteger, "next"},
    }};
    static_assert(fields_tile(kLayout, kTransactionRecordLength));
    static constexpr FieldSpan kDate = field_named(kLayout, "date");
    static constexpr FieldSpan kType = field_named(kLayout, "type");
    static constexpr FieldSpan kReference = field_named(kLayout, "reference");
    static constexpr FieldSpan kAmount = field_named(kLayout, "amount");
    static constexpr FieldSpan kPaidOrBalance = field_named(kLayout, "paid_or_balance");
    static constexpr FieldSpan kStatus = field_named(kLayout, "status");
    static constexpr FieldSpan kPrevious = field_named(kLayout, "previous");
    static constexpr FieldSpan kNext = field_named(kLayout, "next");
    static constexpr std::size_t kReferenceWidth = kReference.width;

    float date = 0;                                      // YYMMDD
    char type = ' ';
    std::string reference = std::string(kReference.width, ' ');
    double amount = 0;
    double paid_or_balance = 0;
    char status = kOrdinaryStatus;
    int previous = 0;
    int next = 0;

    // Of a record, or of its bytes in a file read whole.
    static LedgerTransaction decode(std::string_view record);
    Record encode() const;
    // Encodes over the record as read, keeping the stored bytes of the date
    // and amounts whose value is unchanged (store/kept_numbers.h).
    Record encode_over(Record as_read) const;
};

// Display names of a transaction type: "INVOICE", "CR/NOTE", "CASH   " (7
// characters, the enquiry's list) and "Invoice", "Cr/Note", "Cash   " (the
// statements' mixed-case lines); any other code shows 7 blanks.
std::string_view transaction_type_name(char type);
std::string_view transaction_type_name_mixed(char type);
// The type column of the cash book allocation list: "Credit" for a credit
// note ("Cr" with PTRAN2 in use), blank otherwise.
std::string_view allocation_type_name(char type, bool ptran2_in_use);

// Display name of a status, found by the numeric value of the status
// character in a table of ten names (a blank or any non-digit counts as 0):
// "Bal B/F", "Journal", "Bal Held", "Held", or the short names "B/F", "Jnl",
// "B.H", "Hld" of the purchase ledger with PTRAN2 in use; blank otherwise.
std::string_view status_name(char status, bool ptran2_in_use = false);
// A held item ("8" or "9") cannot receive an allocation.
bool is_held_status(char status);

// --- PTRAN2 -----------------------------------------------------------------

struct Ptran2Record {
    static constexpr std::array<FieldSpan, 3> kLayout = {{
        {0, 1, FieldForm::kText, "source"},
        {1, 12, FieldForm::kText, "invoice_number"},
        {13, 19, FieldForm::kBytes, "spare"},
    }};
    static_assert(fields_tile(kLayout, kTransactionRecordLength));
    static constexpr FieldSpan kSource = field_named(kLayout, "source");
    static constexpr FieldSpan kInvoiceNumber = field_named(kLayout, "invoice_number");
    static constexpr FieldSpan kSpare = field_named(kLayout, "spare");

    std::string source = std::string(kSource.width, ' ');
    std::string invoice_number = std::string(kInvoiceNumber.width, ' ');
    std::string spare = std::string(kSpare.width, ' ');   // carried as read

    // As ledger entry sets it over the record read: "L" and the number,
    // right-aligned in 6 characters, then blanks; the spare bytes are kept.
    void set_ledger_invoice(int number);
    // The number's 6 characters as the cash book shows them after "/".
    std::string invoice_number_text() const { return invoice_number.substr(0, 6); }

    static Ptran2Record decode(const Record& record);
    Record encode() const;
};

// RIGHT$ of 5 blanks + the number's text, 6 characters: " 12345", "     7".
std::string purchase_invoice_number_text(int number);

// --- REMINFO ----------------------------------------------------------------

inline constexpr long kRemittanceHeaderRecord = 1;

struct RemittanceHeader {
    static constexpr std::array<FieldSpan, 4> kLayout = {{
        {0, 1, FieldForm::kBytes, "spare_at_0"},
        {1, 2, FieldForm::kInteger, "last_record_written"},
        {3, 8, FieldForm::kText, "run_date"},
        {11, 21, FieldForm::kBytes, "spare_at_11"},
    }};
    static_assert(fields_tile(kLayout, kTransactionRecordLength));
    static constexpr FieldSpan kSpareAt0 = field_named(kLayout, "spare_at_0");
    static constexpr FieldSpan kLastRecordWritten = field_named(kLayout, "last_record_written");
    static constexpr FieldSpan kRunDate = field_named(kLayout, "run_date");
    static constexpr FieldSpan kSpareAt11 = field_named(kLayout, "spare_at_11");

    std::string spare_at_0 = std::string(kSpareAt0.width, ' ');     // carried as read
    int last_record_written = 1;
    std::string run_date = std::string(kRunDate.width, ' ');
    std::string spare_at_11 = std::string(kSpareAt11.width, ' ');   // carried as read

    // Record 1 as data set-up writes it: " ", integer 1, 29 spaces.
    static RemittanceHeader created() { return RemittanceHeader{}; }
    static RemittanceHeader decode(const Record& record);
    Record encode() const;
};

inline constexpr char kRemittancePayment = 'H';
inline constexpr char kRemittanceDetail = 'D';
inline constexpr char kRemittanceUnallocated = 'U';

struct RemittanceRecord {
    static constexpr std::array<FieldSpan, 5> kLayout = {{
        {0, 1, FieldForm::kText, "record_kind"},
        {1, 2, FieldForm::kInteger, "number"},
        {3, 8, FieldForm::kDouble, "amount"},
        {11, 6, FieldForm::kText, "reference"},
        {17, 15, FieldForm::kBytes, "spare"},
    }};
    static_assert(fields_tile(kLayout, kTransactionRecordLength));
    static constexpr FieldSpan kRecordKind = field_named(kLayout, "record_kind");
    static constexpr FieldSpan kNumber = field_named(kLayout, "number");
    static constexpr FieldSpan kAmount = field_named(kLayout, "amount");
    static constexpr FieldSpan kReference = field_named(kLayout, "reference");
    static constexpr FieldSpan kSpare = field_named(kLayout, "spare");

    char record_kind = ' ';
    int number = 0;
    double amount = 0;
    std::string reference = std::string(kReference.width, ' ');
    std::string spare = std::string(kSpare.width, ' ');   // carried as read

    // A record as data set-up writes it: " ", integer 0, double 0, 21 spaces.
    static RemittanceRecord blank() { return RemittanceRecord{}; }
    static RemittanceRecord decode(const Record& record);
    Record encode() const;
    // Encodes over the record as read, keeping the stored bytes of an
    // unchanged amount (store/kept_numbers.h).
    Record encode_over(const Record& as_read) const;
};

}  // namespace daybook
