// The three parallel account files of a ledger, 128-byte records,
// record n = account n: the name file (CUSTNA / SUPPNA), the balance file
// (CUSTCTRL / SUPPCTRL) and the extension file (CUSTEXT / SUPPEXT). Used by
// data set-up, account maintenance, the posting programs, month-end and the
// reports.
//
// Account name record (CUSTNA / SUPPNA):
//   offset width form  field
//        0    30 text  account_name     "UNUSED" + 24 spaces = free account
//       30    25 text  address_line_1
//       55    25 text  address_line_2
//       80    25 text  address_line_3
//      105     7 text  post_code        characters 1-7 of the post code
//      112    16 text  telephone
//
// Account balance record (CUSTCTRL / SUPPCTRL):
//   offset width form   field
//        0     2 int    first_transaction
//        2     2 int    last_transaction
//        4     8 double balance_brought_forward
//       12     8 double current_month
//       20     8 double one_month
//       28     8 double two_months
//       36     8 double three_months_plus
//       44     8 double turnover_ytd
//       52     8 double turnover_last_year
//       60     8 double credit_limit
//       68     5 text   terms_code
//       73     3 bytes  reserved_at_73              spaces, carried
//       76     1 text   category
//       77     8 double unallocated_brought_forward
//       85     8 double unallocated_cash
//       93     8 double account_balance
//      101     4 single last_transaction_date       YYMMDD
//      105     8 double turnover_this_month
//      113    15 bytes  reserved_at_113             spaces, carried
//
// Account extension record (CUSTEXT / SUPPEXT):
//   offset width form  field
//        0    20 text  telex
//       20    25 text  contact
//       45     3 text  post_code_tail   characters 8-10 of the post code
//       48     2 int   head_office      0 = none
//       50    78 bytes filler           spaces, carried
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kAccountRecordLength = 128;

// "UNUSED" followed by 24 spaces: the name of a free account.
inline constexpr std::string_view kFreeAccountName = "UNUSED                        ";
static_assert(kFreeAccountName.size() == 30);

struct AccountName {
    static constexpr std::size_t kAccountNameOffset = 0, kAccountNameWidth = 30;
    static constexpr std::size_t kAddressLine1Offset = 30, kAddressLine2Offset = 55, kAddressLine3Offset = 80;
    static constexpr std::size_t kAddressLineWidth = 25;
    static constexpr std::size_t kPostCodeOffset = 105, kPostCodeWidth = 7;
    static constexpr std::size_t kTelephoneOffset = 112, kTelephoneWidth = 16;
    static_assert(kAccountNameWidth + 3 * kAddressLineWidth + kPostCodeWidth + kTelephoneWidth ==
                  kAccountRecordLength);
    static_assert(kTelephoneOffset + kTelephoneWidth == kAccountRecordLength);

    // Texts as stored, blank padded to their widths.
    std::string account_name = std::string(kAccountNameWidth, ' ');
    std::string address_line_1 = std::string(kAddressLineWidth, ' ');
    std::string address_line_2 = std::string(kAddressLineWidth, ' ');
    std::string address_line_3 = std::string(kAddressLineWidth, ' ');
    std::string post_code = std::string(kPostCodeWidth, ' ');
    std::string telephone = std::string(kTelephoneWidth, ' ');

    // The free record data set-up writes and deletion restores: "UNUSED" and spaces.
    static AccountName free();
    static AccountName decode(const Record& record);
    Record encode() const;
};

// True exactly when the name is "UNUSED" followed by 24 spaces.
bool is_free_account(std::string_view account_name);
inline bool is_free_account(const AccountName& name) { return is_free_account(name.account_name); }

struct AccountBalance {
    static constexpr std::size_t kFirstTransactionOffset = 0;
    static constexpr std::size_t kLastTransactionOffset = 2;
    static constexpr std::size_t kBalanceBroughtForwardOffset = 4;
    static constexpr std::size_t kCurrentMonthOffset = 12;
    static constexpr std::size_t kOneMonthOffset = 20;
    static constexpr std::size_t kTwoMonthsOffset = 28;
    static constexpr std::size_t kThreeMonthsPlusOffset = 36;
    static constexpr std::size_t kTurnoverYtdOffset = 44;
    static constexpr std::size_t kTurnoverLastYearOffset = 52;
    static constexpr std::size_t kCreditLimitOffset = 60;
    static constexpr std::size_t kTermsCodeOffset = 68, kTermsCodeWidth = 5;
    static constexpr std::size_t kReservedAt73Offset = 73, kReservedAt73Width = 3;
    static constexpr std::size_t kCategoryOffset = 76, kCategoryWidth = 1;
    static constexpr std::size_t kUnallocatedBroughtForwardOffset = 77;
    static constexpr std::size_t kUnallocatedCashOffset = 85;
    static constexpr std::size_t kAccountBalanceOffset = 93;
    static constexpr std::size_t kLastTransactionDateOffset = 101;
    static constexpr std::size_t kTurnoverThisMonthOffset = 105;
    static constexpr std::size_t kReservedAt113Offset = 113, kReservedAt113Width = 15;
    static constexpr std::size_t kIntegerWidth = 2, kDoubleWidth = 8, kSingleWidth = 4;
    static_assert(2 * kIntegerWidth + 12 * kDoubleWidth + kSingleWidth + kTermsCodeWidth +
                      kReservedAt73Width + kCategoryWidth + kReservedAt113Width ==
                  kAccountRecordLength);
    static_assert(kReservedAt113Offset + kReservedAt113Width == kAccountRecordLength);

    int first_transaction = 0;
    int last_transaction = 0;
    double balance_brought_forward = 0;
    double current_month = 0;
    double one_month = 0;
    double two_months = 0;
    double three_months_plus = 0;
    double turnover_ytd = 0;
    double turnover_last_year = 0;
    double credit_limit = 0;
    std::string terms_code = std::string(kTermsCodeWidth, ' ');
    std::string reserved_at_73 = std::string(kReservedAt73Width, ' ');     // carried as read
    std::string category = std::string(kCategoryWidth, ' ');
    double unallocated_brought_forward = 0;
    double unallocated_cash = 0;
    double account_balance = 0;
    float last_transaction_date = 0;   // YYMMDD
    double turnover_this_month = 0;
    std::string reserved_at_113 = std::string(kReservedAt113Width, ' ');   // carried as read

    // The free record: integers and amounts 0, texts and reserved bytes
    // blank, and the date given (0 at data set-up, the run date number when
    // account deletion clears the record).
    static AccountBalance free(float last_transaction_date = 0);
    static AccountBalance decode(const Record& record);
    Record encode() const;
    // Encodes over the record as read, keeping the stored bytes of every
    // amount and date whose value is unchanged (store/kept_numbers.h): a
    // rewrite disturbs only what changed.
    Record encode_over(const Record& as_read) const;

    // The aged amount of a bucket: 0 current_month, 1 one_month, 2
    // two_months, 3 (and above) three_months_plus; below 0 counts as 0.
    double& aged_amount(int months);
    double aged_amount(int months) const;
};

// current_month + one_month + two_months + three_months_plus, each first
// rounded to pence by round_money. The brought-forward
// balance, turnover and unallocated cash take no part.
double total_outstanding(const AccountBalance& balance);

struct AccountExtension {
    static constexpr std::size_t kTelexOffset = 0, kTelexWidth = 20;
    static constexpr std::size_t kContactOffset = 20, kContactWidth = 25;
    static constexpr std::size_t kPostCodeTailOffset = 45, kPostCodeTailWidth = 3;
    static constexpr std::size_t kHeadOfficeOffset = 48, kHeadOfficeWidth = 2;
    static constexpr std::size_t kFillerOffset = 50, kFillerWidth = 78;
    static_assert(kTelexWidth + kContactWidth + kPostCodeTailWidth + kHeadOfficeWidth + kFillerWidth ==
                  kAccountRecordLength);
    static_assert(kFillerOffset + kFillerWidth == kAccountRecordLength);

    std::string telex = std::string(kTelexWidth, ' ');
    std::string contact = std::string(kContactWidth, ' ');
    std::string post_code_tail = std::string(kPostCodeTailWidth, ' ');
    int head_office = 0;
    std::string filler = std::string(kFillerWidth, ' ');   // carried as read

    // The record data set-up writes: 48 spaces, integer 0, 78 spaces.
    static AccountExtension free();
    static AccountExtension decode(const Record& record);
    Record encode() const;
};

}  // namespace daybook
