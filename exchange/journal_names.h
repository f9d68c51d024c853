// The journal's name for every account of a company's books, valid for
// hledger and ledger and, once ledger2beancount has capitalised it, for
// Beancount:
//
//   a nominal account   ROOT:GROUP:NAME, the root from its category code
//                       (account_roots.h), GROUP the description of the
//                       code's group in the posting table ("CURRENT ASSETS")
//   the same account in both summaries (a bank, V.A.T.)
//                       ROOT:GROUP:NAME:sales daybook and ...:purchase
//                       daybook, so the parent is the business's account
//   a customer          under the sales summary's debtors control account
//   a supplier          under the purchase summary's creditors control
//
// Each ledger is the memorandum of its control account, so its customers
// or suppliers are the control account's sub-accounts and each ledger item
// is a transfer between the control account and the customer's: the
// control account with its sub-accounts comes to the control account's
// balance, and the debtors and creditors count once on the balance sheet.
// Two accounts whose names would be one (in hledger, or in Beancount once
// ledger2beancount has turned them into its form) carry their numbers:
// "SMITH (12)".
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/company_books.h"

namespace daybook {

// Where the items of a ledger with no control account stand (a company
// without its posting tables): the memorandum beside nothing.
inline constexpr std::string_view kDebtorsParent = "assets:debtors";
inline constexpr std::string_view kCreditorsParent = "liabilities:creditors";
inline constexpr std::string_view kSalesContra = "equity:ledger contra:sales ledger";
inline constexpr std::string_view kPurchaseContra = "equity:ledger contra:purchase ledger";
// Where an account stands whose category code no row of the table places.
inline constexpr std::string_view kNotPlaced = "equity:not placed";

struct LedgerNames {
    std::map<int, std::string> nominal;    // the summary's accounts in the journal, by number
    std::map<int, std::string> accounts;   // the customers or suppliers, by number
    std::string contra;                    // the other side of every ledger item: the control account
};

struct JournalNames {
    LedgerNames sales, purchase;
    std::vector<std::string> warnings;     // accounts placed under no root by the posting table
    const LedgerNames& of(char ledger) const { return ledger == 'S' ? sales : purchase; }
};

JournalNames journal_names(const CompanyBooks& books);

// A stored name as one part of an account name: UTF-8, runs of blanks made
// one, ":" (the separator of parts) made "-", trimmed; a first character
// that Beancount takes in a name but not at its start (ª º ⁿ ² ¼ ½) in
// ASCII ("1/2 PRICE").
std::string account_name_part(std::string_view stored);

// The account name as ledger2beancount turns it into Beancount's form: in
// each part a first lower-case letter capitalised, a first character that
// is neither letter nor digit made "X", every other character that is
// neither (nor "-") made "-". "assets:=SUM(A1-A9)" is "Assets:XSUM-A1-A9-".
std::string beancount_form(std::string_view account);

// The daybook summary's name in a shared account: "sales daybook".
std::string_view daybook_part(char ledger);

}  // namespace daybook
