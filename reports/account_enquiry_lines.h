// The account enquiry's rows, built column by column over a blank line as
// the screen shows them: the summary row (balance, credit limit and
// unallocated cash) and one transaction line with its running balance.
// Pure: the enquiry prints them and rings the bell for each SIZE ERROR.
#pragma once
#include <string>
#include <string_view>

#include "core/money.h"
#include "reports/counted_money.h"
#include "store/account_records.h"
#include "store/transaction_records.h"

namespace daybook {

inline constexpr int kEnquiryLineWidth = 79;

// Only the unusual side of an account is marked: a credit on the sales
// ledger, a debit on the purchase ledger.
inline const SignSuffix kEnquirySalesSuffix = {" Cr", "   ", "   "};
inline const SignSuffix kEnquiryPurchaseSuffix = {"   ", "   ", " Dr"};

struct EnquiryStyle {
    SignSuffix suffix = kEnquirySalesSuffix;
    // Purchase ledger with PTRAN2 in use: the reference carries the purchase
    // invoice number and the status names are the short ones.
    bool purchase_numbers = false;
    // "O": the account balance field is kept; otherwise (balance forward)
    // what the account owes is its aged total.
    bool open_item = true;
};
EnquiryStyle enquiry_style(bool sales, bool ptran2_in_use, bool open_item);

// Amounts as the enquiry shows them: SIZE ERROR from 10,000,000.
inline CountedMoney enquiry_money() { return CountedMoney(kReportMoneyLimit); }

// A list amount: the signed text, or 13 blanks when it shows as 0.00.
std::string enquiry_list_amount(double amount, const SignSuffix& suffix, CountedMoney& money);

// "Current balance :" and what the account owes (balance_owed) from column
// 1, "Cr Lim :" and the limit from column 30 over the balance's last
// character, "[Unallocated :" and the cash with "]" from column 50; 80
// characters.
std::string enquiry_summary_line(const AccountBalance& balance, const EnquiryStyle& style, CountedMoney& money);

// The running balance after an item: open item, R - second amount (paid) +
// amount, rounded to pence; balance forward, the second amount itself, the
// account's balance after the item as the posting wrote it (R - balance +
// amount would mean nothing there). Rounded as every balance is (to
// 100,000,000), not by the display's 10,000,000 limit, so that a balance
// shown as SIZE ERROR does not drop back to 0 for the items after it.
double enquiry_running_balance(double running, const LedgerTransaction& item, bool open_item);

// Status names by the value of the status character (a blank is 0); codes
// 1, 2, 3, 6 and 7 have none.
std::string_view enquiry_status_name(char status, bool short_names);

// One item: date, type, reference, amount, second amount, status, then on
// the purchase ledger with PTRAN2 the reference with "/" and the invoice
// number field (columns 20 to 37, short of the amount) and the status again,
// and the running balance; 79 characters.
std::string enquiry_transaction_line(const LedgerTransaction& item, std::string_view invoice_number,
                                     double running, const EnquiryStyle& style, CountedMoney& money);

}  // namespace daybook
