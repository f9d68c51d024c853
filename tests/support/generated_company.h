// A large generated company for the benchmarks: made by data set-up's own
// code with the shipped posting tables, customers "CUSTOMER 1" to
// "CUSTOMER n" live and the ledger header's highest account n, the common
// area filled for the sales ledger on 15.03.87.
#pragma once
#include <string>

#include "tests/support/workstation.h"

namespace daybook::testing {

void generate_customers_company(Workstation& ws, const std::string& name, int customers);

}  // namespace daybook::testing
