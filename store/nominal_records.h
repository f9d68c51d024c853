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
//       54    10 text   spare_text                always written blank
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
//       26     2 text   filler                    blanks
//       28     2 int    previous                  previous posting of the account (0 = first)
//       30     2 int    next                      next posting of the account (0 = last)
#pragma once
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
    static constexpr std::size_t kNameOffset = 0, kNameWidth = 30;
    static constexpr std::size_t kBroughtForwardOffset = 30, kBroughtForwardWidth = 8;
    static constexpr std::size_t kCurrentBalanceOffset = 38, kCurrentBalanceWidth = 8;
    static constexpr std::size_t kFirstOffset = 46, kFirstWidth = 2;
    static constexpr std::size_t kLastOffset = 48, kLastWidth = 2;
    static constexpr std::size_t kSpareSingleOffset = 50, kSpareSingleWidth = 4;
    static constexpr std::size_t kSpareTextOffset = 54, kSpareTextWidth = 10;
    static_assert(kNameWidth + kBroughtForwardWidth + kCurrentBalanceWidth + kFirstWidth + kLastWidth +
                      kSpareSingleWidth + kSpareTextWidth ==
                  kNominalAccountRecordLength);
    static_assert(kSpareTextOffset + kSpareTextWidth == kNominalAccountRecordLength);

    std::string name = std::string(kNameWidth, ' ');
    double balance_brought_forward = 0;
    double current_balance = 0;
    int first_transaction = 0;
    int last_transaction = 0;
    // The four bytes as stored: the reports and daybook totals carry them as
    // a single, the posting programs blank them.
    std::string spare_single = std::string(kSpareSingleWidth, ' ');

    // An account as data set-up writes it: the name, zero balances and
    // pointers, a single 0 in the spare single.
    static NominalAccount created(std::string_view name);
    float spare_single_value() const;
    void blank_spare() { spare_single = std::string(kSpareSingleWidth, ' '); }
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
    static constexpr std::size_t kAccountCountOffset = 0;
    static constexpr std::size_t kCarriedIntegerOffset = 2;
    static constexpr std::size_t kLastRecordUsedOffset = 4;
    static constexpr std::size_t kAccountCountCopyOffset = 6;
    static constexpr std::size_t kIntegerWidth = 2;
    static constexpr std::size_t kCarriedTextOffset = 8, kCarriedTextWidth = 24;
    static_assert(4 * kIntegerWidth + kCarriedTextWidth == kNominalTransactionRecordLength);
    static_assert(kCarriedTextOffset + kCarriedTextWidth == kNominalTransactionRecordLength);

    int account_count = 0;
    int carried_integer = 0;
    int last_record_used = 1;
    int account_count_copy = 0;
    std::string carried_text = std::string(kCarriedTextWidth, ' ');   // carried as read

    // Record 1 as data set-up writes it: N, 200, 1, N and blanks.
    static NominalControl created(int accounts);
    static NominalControl decode(const Record& record);
    Record encode() const;
};

struct NominalPosting {
    static constexpr std::size_t kDateOffset = 0, kDateWidth = 4;
    static constexpr std::size_t kReferenceOffset = 4, kReferenceWidth = 6;
    static constexpr std::size_t kAmountOffset = 10, kAmountWidth = 8;
    static constexpr std::size_t kBalanceAfterOffset = 18, kBalanceAfterWidth = 8;
    static constexpr std::size_t kFillerOffset = 26, kFillerWidth = 2;
    static constexpr std::size_t kPreviousOffset = 28, kPreviousWidth = 2;
    static constexpr std::size_t kNextOffset = 30, kNextWidth = 2;
    static_assert(kDateWidth + kReferenceWidth + kAmountWidth + kBalanceAfterWidth + kFillerWidth +
                      kPreviousWidth + kNextWidth ==
                  kNominalTransactionRecordLength);
    static_assert(kNextOffset + kNextWidth == kNominalTransactionRecordLength);

    float date = 0;   // YYMMDD
    std::string reference = std::string(kReferenceWidth, ' ');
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
