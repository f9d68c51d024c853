// The account question of the nominal display, the name amend and the
// ledger sheets: Enter takes the account after the last one (account 1
// again after the last account, and the first time), shown where the
// program shows it; otherwise digits from 1 to the number of accounts.
#pragma once
#include <string>
#include <string_view>

#include "store/nominal_books.h"
#include "ui/console.h"
#include "ui/prompt.h"

namespace daybook {

// Where the account Enter stepped to is shown: its number's text (with the
// leading blank) and `after` from (row, column).
struct SteppedAccountSpot {
    int row = 0;
    int column = 0;
    std::string_view after;
};

Answer<int> nominal_account_answer(Console& console, const NominalBooks& books, const std::string& typed,
                                   int last, const SteppedAccountSpot& shown);

}  // namespace daybook
