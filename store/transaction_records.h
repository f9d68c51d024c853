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
#include <cstddef>
#include <string>
#include <string_view>

#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kTransactionRecordLength = 32;   // STRAN, PTRAN, PTRAN2, REMINFO
inline constexpr long kLedgerControlRecord = 1;

// --- STRAN / PTRAN record 1 ------------------------------------------------

struct LedgerControl {
    static constexpr std::size_t kCapacityOffset = 0;
    static constexpr std::size_t kCarriedIntegerOffset = 2;
    static constexpr std::size_t kLastRecordUsedOffset = 4;
    static constexpr std::size_t kHighestAccountOffset = 6;
    static constexpr std::size_t kPurchaseInvoiceCounterOffset = 8;
    static constexpr std::size_t kCarriedTextOffset = 10, kCarriedTextWidth = 22;
    static constexpr std::size_t kIntegerWidth = 2;
    static_assert(5 * kIntegerWidth + kCarriedTextWidth == kTransactionRecordLength);
    static_assert(kCarriedTextOffset + kCarriedTextWidth == kTransactionRecordLength);

    int capacity = 0;
    int carried_integer = 0;
    int last_record_used = 0;
    int highest_account = 0;
    int purchase_invoice_counter = 0;
    std::string carried_text = std::string(kCarriedTextWidth, ' ');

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
    static constexpr std::size_t kDateOffset = 0, kDateWidth = 4;
    static constexpr std::size_t kTypeOffset = 4, kTypeWidth = 1;
    static constexpr std::size_t kReferenceOffset = 5, kReferenceWidth = 6;
    static constexpr std::size_t kAmountOffset = 11, kAmountWidth = 8;
    static constexpr std::size_t kPaidOrBalanceOffset = 19, kPaidOrBalanceWidth = 8;
    static constexpr std::size_t kStatusOffset = 27, kStatusWidth = 1;
    static constexpr std::size_t kPreviousOffset = 28, kPreviousWidth = 2;
    static constexpr std::size_t kNextOffset = 30, kNextWidth = 2;
    static_assert(kDateWidth + kTypeWidth + kReferenceWidth + kAmountWidth + kPaidOrBalanceWidth +
                      kStatusWidth + kPreviousWidth + kNextWidth ==
                  kTransactionRecordLength);
    static_assert(kNextOffset + kNextWidth == kTransactionRecordLength);

    float date = 0;                                      // YYMMDD
    char type = ' ';
    std::string reference = std::string(kReferenceWidth, ' ');
    double amount = 0;
    double paid_or_balance = 0;
    char status = kOrdinaryStatus;
    int previous = 0;
    int next = 0;

    static LedgerTransaction decode(const Record& record);
    Record encode() const;
    // Encodes over the record as read, keeping the stored bytes of the date
    // and amounts whose value is unchanged (store/kept_numbers.h).
    Record encode_over(const Record& as_read) const;
};

// Display names of a transaction type: "INVOICE", "CR/NOTE", "CASH   " (7
// characters, enquiry and statement lists) and "Invoice", "Cr/Note" (the
// mixed-case lists); any other code shows 7 blanks.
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
    static constexpr std::size_t kSourceOffset = 0, kSourceWidth = 1;
    static constexpr std::size_t kInvoiceNumberOffset = 1, kInvoiceNumberWidth = 12;
    static constexpr std::size_t kSpareOffset = 13, kSpareWidth = 19;
    static_assert(kSourceWidth + kInvoiceNumberWidth + kSpareWidth == kTransactionRecordLength);

    std::string source = std::string(kSourceWidth, ' ');
    std::string invoice_number = std::string(kInvoiceNumberWidth, ' ');
    std::string spare = std::string(kSpareWidth, ' ');   // carried as read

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
    static constexpr std::size_t kSpareAt0Offset = 0, kSpareAt0Width = 1;
    static constexpr std::size_t kLastRecordWrittenOffset = 1, kLastRecordWrittenWidth = 2;
    static constexpr std::size_t kRunDateOffset = 3, kRunDateWidth = 8;
    static constexpr std::size_t kSpareAt11Offset = 11, kSpareAt11Width = 21;
    static_assert(kSpareAt0Width + kLastRecordWrittenWidth + kRunDateWidth + kSpareAt11Width ==
                  kTransactionRecordLength);

    std::string spare_at_0 = std::string(kSpareAt0Width, ' ');     // carried as read
    int last_record_written = 1;
    std::string run_date = std::string(kRunDateWidth, ' ');
    std::string spare_at_11 = std::string(kSpareAt11Width, ' ');   // carried as read

    // Record 1 as data set-up writes it: " ", integer 1, 29 spaces.
    static RemittanceHeader created() { return RemittanceHeader{}; }
    static RemittanceHeader decode(const Record& record);
    Record encode() const;
};

inline constexpr char kRemittancePayment = 'H';
inline constexpr char kRemittanceDetail = 'D';
inline constexpr char kRemittanceUnallocated = 'U';

struct RemittanceRecord {
    static constexpr std::size_t kKindOffset = 0, kKindWidth = 1;
    static constexpr std::size_t kNumberOffset = 1, kNumberWidth = 2;
    static constexpr std::size_t kAmountOffset = 3, kAmountWidth = 8;
    static constexpr std::size_t kReferenceOffset = 11, kReferenceWidth = 6;
    static constexpr std::size_t kSpareOffset = 17, kSpareWidth = 15;
    static_assert(kKindWidth + kNumberWidth + kAmountWidth + kReferenceWidth + kSpareWidth ==
                  kTransactionRecordLength);

    char record_kind = ' ';
    int number = 0;
    double amount = 0;
    std::string reference = std::string(kReferenceWidth, ' ');
    std::string spare = std::string(kSpareWidth, ' ');   // carried as read

    // A record as data set-up writes it: " ", integer 0, double 0, 21 spaces.
    static RemittanceRecord blank() { return RemittanceRecord{}; }
    static RemittanceRecord decode(const Record& record);
    Record encode() const;
    // Encodes over the record as read, keeping the stored bytes of an
    // unchanged amount (store/kept_numbers.h).
    Record encode_over(const Record& as_read) const;
};

}  // namespace daybook
