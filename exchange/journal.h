// The company's books as a plain-text double-entry journal that hledger and
// ledger read, and ledger2beancount turns into Beancount: the nominal
// accounts of the two summaries under the five roots by their groups in
// the posting tables, the customers and suppliers as sub-accounts of their
// control accounts (journal_names.h), each ledger item a transaction
// between the customer's or supplier's account and the control account
// (the ledgers are the memorandum of the control accounts), the nominal
// postings grouped into transactions by date and reference. Amounts are
// whole pence, debit positive as stored.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "exchange/company_books.h"
#include "exchange/journal_names.h"

namespace daybook {

inline constexpr std::string_view kOpeningBalances = "equity:opening balances";
inline constexpr std::string_view kNominalDifference = "equity:nominal difference";

struct Journal {
    std::string text;
    std::vector<std::string> warnings;   // what did not add up, one line each
};

// `fallback_date` (ISO 8601) dates what the books give no date for.
Journal build_journal(const CompanyBooks& books, const std::string& fallback_date);

// The balance of an account as the aged report shows it: its four aged
// amounts and its unallocated cash, each rounded to pence.
long long aged_balance(const AccountBalance& balance);

}  // namespace daybook
