// The end of a cash book run ("E" at the date): the run's totals posted to
// the nominal ledger as "CASH" postings dated by the last entry, the cash
// book's posting summary, and on the purchase ledger the remittance advice
// question. A run that printed nothing posts nothing and asks nothing.
#pragma once
#include <string>

#include "framework/console.h"
#include "posting/cash_book_entry.h"
#include "posting/cash_book_list.h"
#include "posting/cash_book_summary.h"
#include "posting/posting_books.h"

namespace daybook {

// The account numbers the totals post to.
struct CashBookAccounts {
    SummaryAccount bank_or_cash;
    int discount = 0;
    int debtors_control = 0;
    int creditors_control = 0;
};

// Returns the program chained to: "LDG46LU" when remittance advices are
// asked for, otherwise "LDGMAIN". Every file is closed.
std::string end_cash_book_run(Console& console, PostingBooks& books, const CashBookAccounts& accounts,
                              const CashBookTotals& totals, CashBookList& list);

}  // namespace daybook
