// Posting one ledger entry the moment its analysis is complete: the
// transaction appended to the account's chain, the account's balance record
// brought up to date, PTRAN2 for purchase invoice numbers, and the entry
// added into the run's nominal totals (nothing reaches the nominal files
// until the end of the run).
#pragma once
#include <array>
#include <vector>

#include "posting/posting_books.h"
#include "posting/ledger_entry_item.h"
#include "posting/nominal_run_totals.h"
#include "store/run_file.h"

namespace daybook {

// What a run gathers for its end.
struct LedgerRunTotals {
    explicit LedgerRunTotals(int nominal_account_count) : nominal(nominal_account_count) {}
    NominalRunTotals nominal;                        // per nominal account, debit positive
    std::array<double, kVatCodes> goods_by_code{};   // signed goods values by VAT code
    double control_total = 0;                        // sum of the signed gross totals
};

// Appends the signed entry to its account (chain, aged amount, turnover,
// open-item balance, date of last transaction, record 1) and, on the
// purchase ledger with PTRAN2 in use, writes "L" and the next purchase
// invoice number beside it, all in one update (joined to the caller's when
// one is open). Returns the new transaction's record number.
long post_entry(PostingBooks& books, const LedgerEntryItem& signed_item, const std::string& run_date);

// The entry's part of the run totals: the VAT account less the VAT, each
// line's account less its value, the control total plus the gross total,
// and the goods by VAT code.
void add_to_run_totals(LedgerRunTotals& run, const PostingBooks& books, const LedgerEntryItem& signed_item);

// What the run file keeps of the run beside the nominal totals, and the
// run back from the file: its figures and the account totals.
LedgerRunFigures run_figures(const LedgerRunTotals& run);
void restore_run_figures(LedgerRunTotals& run, const LedgerRunFigures& figures);
// The nominal accounts whose run totals an entry moves: the VAT account and
// each analysis line's account.
std::vector<int> accounts_moved(const PostingBooks& books, const LedgerEntryItem& signed_item);

}  // namespace daybook
