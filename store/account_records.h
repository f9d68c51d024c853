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
#include <array>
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
    static constexpr std::array<FieldSpan, 6> kLayout = {{
        {0, 30, FieldForm::kText, "account_name"},
        {30, 25, FieldForm::kText, "address_line_1"},
        {55, 25, FieldForm::kText, "address_line_2"},
        {80, 25, FieldForm::kText, "address_line_3"},
        {105, 7, FieldForm::kText, "post_code"},
        {112, 16, FieldForm::kText, "telephone"},
    }};
    static_assert(fields_tile(kLayout, kAccountRecordLength));
    static constexpr FieldSpan kAccountName = field_named(kLayout, "account_name");
    static constexpr FieldSpan kAddressLine1 = field_named(kLayout, "address_line_1");
    static constexpr FieldSpan kAddressLine2 = field_named(kLayout, "address_line_2");
    static constexpr FieldSpan kAddressLine3 = field_named(kLayout, "address_line_3");
    static constexpr FieldSpan kPostCode = field_named(kLayout, "post_code");
    static constexpr FieldSpan kTelephone = field_named(kLayout, "telephone");
    static constexpr std::size_t kAccountNameWidth = kAccountName.width;
    static constexpr std::size_t kAddressLineWidth = kAddressLine1.width;
    static_assert(kAddressLine2.width == kAddressLineWidth && kAddressLine3.width == kAddressLineWidth);
    static constexpr std::size_t kPostCodeWidth = kPostCode.width;
    static constexpr std::size_t kTelephoneWidth = kTelephone.width;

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
    static constexpr std::array<FieldSpan, 19> kLayout = {{
        {0, 2, FieldForm::kInteger, "first_transaction"},
        {2, 2, FieldForm::kInteger, "last_transaction"},
        {4, 8, FieldForm::kDouble, "balance_brought_forward"},
        {12, 8, FieldForm::kDouble, "current_month"},
        {20, 8, FieldForm::kDouble, "one_month"},
        {28, 8, FieldForm::kDouble, "two_months"},
        {36, 8, FieldForm::kDouble, "three_months_plus"},
        {44, 8, FieldForm::kDouble, "turnover_ytd"},
        {52, 8, FieldForm::kDouble, "turnover_last_year"},
        {60, 8, FieldForm::kDouble, "credit_limit"},
        {68, 5, FieldForm::kText, "terms_code"},
        {73, 3, FieldForm::kBytes, "reserved_at_73"},
        {76, 1, FieldForm::kText, "category"},
        {77, 8, FieldForm::kDouble, "unallocated_brought_forward"},
        {85, 8, FieldForm::kDouble, "unallocated_cash"},
        {93, 8, FieldForm::kDouble, "account_balance"},
        {101, 4, FieldForm::kSingle, "last_transaction_date"},
        {105, 8, FieldForm::kDouble, "turnover_this_month"},
        {113, 15, FieldForm::kBytes, "reserved_at_113"},
    }};
    static_assert(fields_tile(kLayout, kAccountRecordLength));
    static constexpr FieldSpan kFirstTransaction = field_named(kLayout, "first_transaction");
    static constexpr FieldSpan kLastTransaction = field_named(kLayout, "last_transaction");
    static constexpr FieldSpan kBalanceBroughtForward = field_named(kLayout, "balance_brought_forward");
    static constexpr FieldSpan kCurrentMonth = field_named(kLayout, "current_month");
    static constexpr FieldSpan kOneMonth = field_named(kLayout, "one_month");
    static constexpr FieldSpan kTwoMonths = field_named(kLayout, "two_months");
    static constexpr FieldSpan kThreeMonthsPlus = field_named(kLayout, "three_months_plus");
    static constexpr FieldSpan kTurnoverYtd = field_named(kLayout, "turnover_ytd");
    static constexpr FieldSpan kTurnoverLastYear = field_named(kLayout, "turnover_last_year");
    static constexpr FieldSpan kCreditLimit = field_named(kLayout, "credit_limit");
    static constexpr FieldSpan kTermsCode = field_named(kLayout, "terms_code");
    static constexpr FieldSpan kReservedAt73 = field_named(kLayout, "reserved_at_73");
    static constexpr FieldSpan kCategory = field_named(kLayout, "category");
    static constexpr FieldSpan kUnallocatedBroughtForward = field_named(kLayout, "unallocated_brought_forward");
    static constexpr FieldSpan kUnallocatedCash = field_named(kLayout, "unallocated_cash");
    static constexpr FieldSpan kAccountBalance = field_named(kLayout, "account_balance");
    static constexpr FieldSpan kLastTransactionDate = field_named(kLayout, "last_transaction_date");
    static constexpr FieldSpan kTurnoverThisMonth = field_named(kLayout, "turnover_this_month");
    static constexpr FieldSpan kReservedAt113 = field_named(kLayout, "reserved_at_113");
    static constexpr std::size_t kCreditLimitOffset = kCreditLimit.offset;
    static constexpr std::size_t kTermsCodeWidth = kTermsCode.width;
    static constexpr std::size_t kCategoryOffset = kCategory.offset, kCategoryWidth = kCategory.width;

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
    std::string reserved_at_73 = std::string(kReservedAt73.width, ' ');     // carried as read
    std::string category = std::string(kCategoryWidth, ' ');
    double unallocated_brought_forward = 0;
    double unallocated_cash = 0;
    double account_balance = 0;
    float last_transaction_date = 0;   // YYMMDD
    double turnover_this_month = 0;
    std::string reserved_at_113 = std::string(kReservedAt113.width, ' ');   // carried as read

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

// What the account owes: on an open item ledger the account balance field,
// which only that method keeps; on a balance forward ledger the total
// outstanding. Not rounded again, so that an amount too large to show is
// still shown as too large.
double balance_owed(const AccountBalance& balance, bool open_item);

// An account category as typed where one is given or chosen: one capital
// letter "A" to "Z", so that what is chosen always matches what was stored.
bool is_account_category(std::string_view typed);

struct AccountExtension {
    static constexpr std::array<FieldSpan, 5> kLayout = {{
        {0, 20, FieldForm::kText, "telex"},
        {20, 25, FieldForm::kText, "contact"},
        {45, 3, FieldForm::kText, "post_code_tail"},
        {48, 2, FieldForm::kInteger, "head_office"},
        {50, 78, FieldForm::kBytes, "filler"},
    }};
    static_assert(fields_tile(kLayout, kAccountRecordLength));
    static constexpr FieldSpan kTelex = field_named(kLayout, "telex");
    static constexpr FieldSpan kContact = field_named(kLayout, "contact");
    static constexpr FieldSpan kPostCodeTail = field_named(kLayout, "post_code_tail");
    static constexpr FieldSpan kHeadOffice = field_named(kLayout, "head_office");
    static constexpr FieldSpan kFiller = field_named(kLayout, "filler");
    static constexpr std::size_t kTelexWidth = kTelex.width;
    static constexpr std::size_t kContactWidth = kContact.width;
    static constexpr std::size_t kPostCodeTailWidth = kPostCodeTail.width;
    static constexpr std::size_t kFillerWidth = kFiller.width;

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
