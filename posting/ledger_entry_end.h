// The end of a ledger entry run ("E" at the date): the run totals posted to
// the nominal ledger, the goods and VAT of the run added to the VAT file,
// and the daybook totals and posting summary printed.
#pragma once
#include "framework/console.h"
#include "posting/ledger_daybook.h"
#include "posting/posting_books.h"
#include "posting/ledger_entry_posting.h"

namespace daybook {

// The daybook reference of the ledger's nominal postings.
inline constexpr std::string_view kSalesDaybookReference = "S.D.B.";
inline constexpr std::string_view kPurchaseDaybookReference = "P.D.B.";

void end_ledger_entry_run(Console& console, PostingBooks& books, LedgerRunTotals& run, LedgerDaybook& daybook);

}  // namespace daybook
