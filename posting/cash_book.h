// Cash book: receipts (sales ledger) or payments (purchase ledger) through
// one bank or cash account chosen at the start, each allocated to the open
// items of its account (on a balance-forward ledger written as a cash record
// of the account's own, without allocation) or posted straight to a nominal
// account, printed on the cash book list as it is made. "E" at the date posts the run to the
// nominal ledger and prints the summary; a purchase run may go on to the
// remittance advices.
#pragma once
#include <string>

#include "ui/station.h"

namespace daybook {

// Returns the program chained to: "LDGMAIN" or "LDG46LU", or "" when the
// suite was not started (start marker not "O.K.").
std::string cash_book(Station& station);

}  // namespace daybook
