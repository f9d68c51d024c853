// A large generated company for the benchmarks: made by data set-up's own
// code with the shipped posting tables, customers "CUSTOMER 1" to
// "CUSTOMER n" live and the ledger header's highest account n, the common
// area filled for the sales ledger on 15.03.87.
#pragma once
#include <string>

#include "tests/support/workstation.h"

namespace daybook::testing {

void generate_customers_company(Workstation& ws, const std::string& name, int customers);

// A year's trading on the sales ledger: `accounts` live customers in four
// categories (name, telephone, credit limit) and `transactions` invoices
// and credit notes appended account after account in turn by the store's
// own append, dated over four months, each added to the aged amount its
// age chooses (the nominal ledger is not posted). Made without syncing.
void generate_trading_company(Workstation& ws, int accounts, int transactions);

}  // namespace daybook::testing
