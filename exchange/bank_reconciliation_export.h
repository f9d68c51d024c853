// The reconciliation of one of the business's bank accounts as CSV (as the
// other exports: a header row, RFC 4180 with CR LF, UTF-8, ISO dates, two
// decimals): one row per item dated by the date, the books' movements
// through the account and then the statement's lines,
//   side,date,reference,description,amount,matched
// (`side` book or statement, `amount` money in positive, `matched` yes or
// no as at the date), then a name and value row each for
// statement_balance, book_balance, unpresented_payments,
// outstanding_receipts, unmatched_statement_lines and difference
// (reports/bank_reconciliation_figures.h). The automatic matching of what
// is unmatched runs first, and its matches are recorded, as before every
// reconciliation.
#pragma once
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/drives.h"

namespace daybook {

inline constexpr std::string_view kReconciliationColumns[] = {"side", "date", "reference", "description", "amount",
                                                              "matched"};

struct ReconciliationExport {
    std::string csv;     // the rows, when made
    std::string error;   // why not: no such bank account, no statement imported
};

// As at `as_at` (YYMMDD), or the date of the bank's latest balance when none.
ReconciliationExport export_bank_reconciliation(const Drives& drives, int bank_account, std::optional<float> as_at,
                                                const Clock* clock = nullptr);

}  // namespace daybook
