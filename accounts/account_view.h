// The read-only layout of one account, used by display and by delete
// before it asks for confirmation: name and address on the left, credit
// limit, total outstanding, the aged amounts and turnover on the right,
// with the contact, telex and head office when extension files are in use.
#pragma once
#include "accounts/discount_terms.h"
#include "store/ledger_books.h"
#include "ui/console.h"

namespace daybook {

// Draws the label lines on rows 8 to 18, a rule of 80 "-" on `rule_row`
// and the account's values. A head office above `highest_account` is not
// shown. A terms code missing from the discount table shows
// "  INVALID TERMS FIELD  " in reverse video, with the bell.
void show_account_view(Console& console, const DiscountTerms& terms, const AccountRecords& account,
                       int highest_account, int rule_row);

// The account number right-aligned in 4 characters, as the titles show it.
std::string account_number_text(int account);

}  // namespace daybook
