// A large generated company for the benchmarks: made by data set-up's own
// code with the shipped posting tables, customers "CUSTOMER 1" to
// "CUSTOMER n" live and the ledger header's highest account n, the common
// area filled for the sales ledger on 15.03.87.
#pragma once
#include <string>

#include "tests/support/workstation.h"

namespace daybook::testing {

void generate_customers_company(Workstation& ws, const std::string& name, int customers);

// The same company trading: `transactions` invoices and credit notes (one
// in seven) of 10.00 to about 380.00, appended account after account in
// turn so that each account's chain runs through the whole of STRAN, as a
// year of postings leaves it; dated over the four months the aged balances
// hold (the current month to three months and over); a third of the
// invoices settled, a third part paid (5.00), a third owing. Each account's
// aged amounts and balance are the sum of its items outstanding, its
// categories A to D and credit limits spread, and the debtors control
// account holds the ledger total: the books validate. The shipped
// statement and invoice layouts are beside them.
void generate_trading_company(Workstation& ws, const std::string& name, int customers, int transactions);

}  // namespace daybook::testing
