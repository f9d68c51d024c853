// The company's books as a plain-text double-entry journal that hledger and
// ledger read. Customers are sub-accounts of assets:debtors, suppliers of
// liabilities:creditors, each ledger item a transaction against the
// ledger's contra account (the ledgers are the memorandum of the control
// accounts held in the nominal summaries); the nominal accounts of the two
// summaries are nominal:sales:<name> and nominal:purchase:<name>, their
// postings grouped into transactions by date and reference. Amounts are
// whole pence, debit positive as stored.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "exchange/company_books.h"

namespace daybook {

inline constexpr std::string_view kDebtorsParent = "assets:debtors";
inline constexpr std::string_view kCreditorsParent = "liabilities:creditors";
inline constexpr std::string_view kSalesContra = "equity:ledger contra:sales ledger";
inline constexpr std::string_view kPurchaseContra = "equity:ledger contra:purchase ledger";
inline constexpr std::string_view kSalesNominalParent = "nominal:sales";
inline constexpr std::string_view kPurchaseNominalParent = "nominal:purchase";
inline constexpr std::string_view kOpeningBalances = "equity:opening balances";
inline constexpr std::string_view kNominalDifference = "equity:nominal difference";

struct Journal {
    std::string text;
    std::vector<std::string> warnings;   // what did not add up, one line each
};

// `fallback_date` (ISO 8601) dates what the books give no date for.
Journal build_journal(const CompanyBooks& books, const std::string& fallback_date);

// A stored name as one part of an hledger account name: UTF-8, runs of
// blanks made one, ":" (the separator of parts) made "-", trimmed.
std::string account_name_part(std::string_view stored);

// The balance of an account as the aged report shows it: its four aged
// amounts and its unallocated cash, each rounded to pence.
long long aged_balance(const AccountBalance& balance);

}  // namespace daybook
