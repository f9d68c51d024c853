// The nominal ledger's two random files: the nominal account file (SDBSUMM,
// PDBSUMM or NOMINAL; record n is nominal account n) and the nominal
// transaction file (SDBTRANS, PDBTRANS or NOMTRANS; record 1 the control
// record, then one posting each, chained per account). Used by the posting
// programs, daybook totals, validation and the nominal reports.
// Offsets are 0-based.
//
// Nominal account, 64 bytes:
//   offset width form   field
//        0    30 text   name                      "UNUSED" + blanks when not in use
//       30     8 double balance_brought_forward   carried unchanged by posting
//       38     8 double current_balance           sum of all postings, debit positive
//       46     2 int    first_transaction         first posting's record (0 = none)
//       48     2 int    last_transaction          last posting's record
//       50     4 bytes  spare_single              a single 0 as set up; blanks after a posting
//       54    10 bytes  spare_text                always written blank
//
// Nominal transaction file record 1, control, 32 bytes:
//   offset width form   field
//        0     2 int    account_count             29 sales, 134 purchase, 247 full ledger
//        2     2 int    carried_integer           200 as set up; carried unchanged
//        4     2 int    last_record_used          1 when empty
//        6     2 int    account_count_copy        the account count again; carried unchanged
//        8    24 bytes  carried_text              blanks as set up; carried unchanged
//
// Nominal transaction file records 2 onwards, postings, 32 bytes:
//   offset width form   field
//        0     4 single date                      YYMMDD of the posting run
//        4     6 text   reference                 "S.D.B.", "P.D.B." or the cash book's text
//       10     8 double amount                    debit positive
//       18     8 double balance_after             the account's current balance after it
//       26     2 bytes  filler                    blanks
//       28     2 int    previous                  previous posting of the account (0 = first)
//       30     2 int    next                      next posting of the account (0 = last)
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kNominalAccountRecordLength = 64;
inline constexpr std::size_t kNominalTransactionRecordLength = 32;
inline constexpr long kNominalControlRecord = 1;
inline constexpr std::string_view kUnusedName = "UNUSED";

struct NominalAccount {
    static constexpr std::array<FieldSpan, 7> kLayout = {{
        {0, 30, FieldForm::kText, "name"},
        {30, 8, FieldForm::kDouble, "balance_brought_forward"},
        {38, 8, FieldForm::kDouble, "current_balance"},
        {46, 2, FieldForm::kInteger, "first_transaction"},
        {48, 2, FieldForm::kInteger, "last_transaction"},
        {50, 4, FieldForm::kBytes, "spare_single"},
        {54, 10, FieldForm::kBytes, "spare_text"},
    }};
    static_assert(fields_tile(kLayout, kNominalAccountRecordLength));
    static constexpr FieldSpan kName = field_named(kLayout, "name");
    static constexpr FieldSpan kBalanceBroughtForward = field_named(kLayout, "balance_brought_forward");
    static constexpr FieldSpan kCurrentBalance = field_named(kLayout, "current_balance");
    static constexpr FieldSpan kFirstTransaction = field_named(kLayout, "first_transaction");
    static constexpr FieldSpan kLastTransaction = field_named(kLayout, "last_transaction");
    static constexpr FieldSpan kSpareSingle = field_named(kLayout, "spare_single");
    static constexpr FieldSpan kSpareText = field_named(kLayout, "spare_text");

    std::string name = std::string(kName.width, ' ');
    double balance_brought_forward = 0;
    double current_balance = 0;
    int first_transaction = 0;
    int last_transaction = 0;
    // The four bytes as stored: the reports and daybook totals carry them as
    // a single, the posting programs blank them.
    std::string spare_single = std::string(kSpareSingle.width, ' ');

    // An account as data set-up writes it: the name, zero balances and
    // pointers, a single 0 in the spare single.
    static NominalAccount created(std::string_view name);
    float spare_single_value() const;
    void blank_spare() { spare_single = std::string(kSpareSingle.width, ' '); }
    // The name begins "UNUSED".
    bool unused() const { return name.starts_with(kUnusedName); }
    // The name is "UNUSED" followed by blanks to its full width.
    bool unused_exactly() const;

    static NominalAccount decode(const Record& record);
    // Over the record as read: a balance that reads back unchanged keeps its
    // stored bytes; the spare text is written blank.
    void encode(Record& record) const;
    Record encode() const;
};

struct NominalControl {
    static constexpr std::array<FieldSpan, 5> kLayout = {{
        {0, 2, FieldForm::kInteger, "account_count"},
        {2, 2, FieldForm::kInteger, "carried_integer"},
        {4, 2, FieldForm::kInteger, "last_record_used"},
        {6, 2, FieldForm::kInteger, "account_count_copy"},
        {8, 24, FieldForm::kBytes, "carried_text"},
    }};
    static_assert(fields_tile(kLayout, kNominalTransactionRecordLength));
    static constexpr FieldSpan kAccountCount = field_named(kLayout, "account_count");
    static constexpr FieldSpan kCarriedInteger = field_named(kLayout, "carried_integer");
    static constexpr FieldSpan kLastRecordUsed = field_named(kLayout, "last_record_used");
    static constexpr FieldSpan kAccountCountCopy = field_named(kLayout, "account_count_copy");
    static constexpr FieldSpan kCarriedText = field_named(kLayout, "carried_text");

    int account_count = 0;
    int carried_integer = 0;
    int last_record_used = 1;
    int account_count_copy = 0;
    std::string carried_text = std::string(kCarriedText.width, ' ');   // carried as read

    // Record 1 as data set-up writes it: N, 200, 1, N and blanks.
    static NominalControl created(int accounts);
    static NominalControl decode(const Record& record);
    Record encode() const;
};

struct NominalPosting {
    static constexpr std::array<FieldSpan, 7> kLayout = {{
        {0, 4, FieldForm::kSingle, "date"},
        {4, 6, FieldForm::kText, "reference"},
        {10, 8, FieldForm::kDouble, "amount"},
        {18, 8, FieldForm::kDouble, "balance_after"},
        {26, 2, FieldForm::kBytes, "filler"},
        {28, 2, FieldForm::kInteger, "previous"},
        {30, 2, FieldForm::kInteger, "next"},
    }};
    static_assert(fields_tile(kLayout, kNominalTransactionRecordLength));
    static constexpr FieldSpan kDate = field_named(kLayout, "date");
    static constexpr FieldSpan kReference = field_named(kLayout, "reference");
    static constexpr FieldSpan kAmount = field_named(kLayout, "amount");
    static constexpr FieldSpan kBalanceAfter = field_named(kLayout, "balance_after");
    static constexpr FieldSpan kFiller = field_named(kLayout, "filler");
    static constexpr FieldSpan kPrevious = field_named(kLayout, "previous");
    static constexpr FieldSpan kNext = field_named(kLayout, "next");

    float date = 0;   // YYMMDD
    std::string reference = std::string(kReference.width, ' ');
    double amount = 0;
    double balance_after = 0;
    int previous = 0;
    int next = 0;

    static NominalPosting decode(const Record& record);
    Record encode() const;   // the filler written blank
    // Relinks a posting as read, touching only its next pointer.
    static void set_next(Record& record, int next);
};

}  // namespace daybook
