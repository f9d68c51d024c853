// The tables data set-up writes into a new company's files: the default
// chart of accounts of the full nominal ledger, the sales and purchase
// daybook analysis accounts. An account's number is the record its name is
// written into. (The units and the discount groups come with their codecs.)
#pragma once
#include <span>
#include <string_view>

namespace daybook {

struct DefaultAccount {
    int number;
    std::string_view name;
};

std::span<const DefaultAccount> default_nominal_accounts();    // NOMINAL, 95 names
std::span<const DefaultAccount> default_sales_accounts();      // SDBSUMM, 26 names
std::span<const DefaultAccount> default_purchase_accounts();   // PDBSUMM, 41 names

}  // namespace daybook
