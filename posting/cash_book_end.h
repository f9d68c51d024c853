// The end of a cash book run ("E" at the date): the run's totals posted to
// the nominal ledger as "CASH" postings dated by the last entry, the cash
// book's posting summary, and on the purchase ledger the remittance advice
// question. A run that printed nothing posts nothing and asks nothing.
#pragma once
#include <functional>
#include <string>

#include "framework/console.h"
#include "posting/cash_book_entry.h"
#include "posting/cash_book_list.h"
#include "posting/cash_book_summary.h"
#include "posting/kept_run.h"
#include "posting/posting_books.h"
#include "store/run_file.h"

namespace daybook {

// The account numbers the totals post to.
struct CashBookAccounts {
    SummaryAccount bank_or_cash;
    int discount = 0;
    int debtors_control = 0;
    int creditors_control = 0;
};

// Returns the program chained to: "LDG46LU" when remittance advices are
// asked for, otherwise "LDGMAIN". Every file is closed. `kept`, when
// given, is the run's file: marked ended in the same update as the postings.
std::string end_cash_book_run(Console& console, PostingBooks& books, const CashBookAccounts& accounts,
                              const CashBookTotals& totals, CashBookList& list, KeptRun* kept = nullptr);

// The postings of the run's totals, each non-zero one in the order bank or
// cash, discount, debtors control, creditors control, under the lock of the
// whole nominal account file, with `in_the_same_update` (the run file
// marked) as one update.
void post_cash_book_run(PostingBooks& books, const CashBookAccounts& accounts, const CashBookTotals& totals,
                        const std::function<void()>& in_the_same_update);

// What the run file keeps of a cash book run, and the run back from it
// (the bank or cash account's name is read again by the caller).
CashRunFigures cash_run_figures(const CashBookTotals& totals, const CashBookAccounts& accounts);
void restore_cash_run(const CashRunFigures& figures, float last_date, CashBookTotals& totals,
                      CashBookAccounts& accounts);

// The summary's account lines and control account for the ledger.
CashBookSummaryInput summary_input(const CashBookAccounts& accounts, bool sales);

}  // namespace daybook
