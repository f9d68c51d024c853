// The descriptive details of one account as the account screen edits them,
// and their place in the name, balance and extension records. Balances,
// turnover and transaction links are never part of them.
#pragma once
#include <array>
#include <string>

#include "store/ledger_books.h"

namespace daybook {

struct AccountDetails {
    std::string name;                       // as typed; empty until a name is given
    std::array<std::string, 3> address;
    std::string post_code;                  // 7 characters, or 10 with extension files
    std::string telephone;
    double credit_limit = 0;                // as the user sees it, never negative
    std::string terms = "     ";            // a 5-character group code or blanks
    std::string category;
    std::string telex;
    std::string contact;
    int head_office = 0;                    // 0 = none
};

// The details held in an account's records. A supplier's credit limit is
// held negated, so it is turned back here.
AccountDetails details_from_records(const AccountRecords& records, bool sales);

// Puts the details into the records: the whole name record, the credit
// limit (negated for a supplier), terms and category of the balance record,
// and the extension record's telex, contact, post code tail and head office
// with its filler blank.
void put_details(const AccountDetails& details, bool sales, AccountRecords& records);

// The highest credit limit the account screen takes (and the lowest is 0).
inline constexpr double kHighestCreditLimit = 10000000.0;

// The credit limit as stored for the ledger.
double stored_credit_limit(double shown, bool sales);

}  // namespace daybook
