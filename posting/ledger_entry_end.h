// The end of a ledger entry run ("E" at the date): the run totals posted to
// the nominal ledger, the goods and VAT of the run added to the VAT file,
// and the daybook totals and posting summary printed.
#pragma once
#include <functional>
#include <string_view>

#include "framework/console.h"
#include "posting/kept_run.h"
#include "posting/ledger_daybook.h"
#include "posting/posting_books.h"
#include "posting/ledger_entry_posting.h"

namespace daybook {

// The daybook reference of the ledger's nominal postings.
inline constexpr std::string_view kSalesDaybookReference = "S.D.B.";
inline constexpr std::string_view kPurchaseDaybookReference = "P.D.B.";

// `kept`, when given, is the run's file: marked ended in the same update
// as the nominal postings.
void end_ledger_entry_run(Console& console, PostingBooks& books, LedgerRunTotals& run, LedgerDaybook& daybook,
                          KeptRun* kept = nullptr);

// The nominal run of a ledger run as one update: the control account
// takes the control total, every account with a run total gets its posting
// dated `date` with `reference`, the run's goods and VAT go to the VAT
// file, and `in_the_same_update` (the run file marked) is written with
// them. The names of the accounts posted, and the control account's, are
// remembered in the run totals for the summary.
void post_ledger_run(PostingBooks& books, LedgerRunTotals& run, float date, std::string_view reference,
                     const std::function<void()>& in_the_same_update);

}  // namespace daybook
