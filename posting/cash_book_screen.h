// Cash book's screens before the allocation: the choice of the bank or cash
// account the run posts to, and the entry form of rows 4 to 6 (date,
// reference, ledger or nominal, account, amount, discount, skip). A refused
// value rings the bell and is asked again in place; "C" abandons the entry
// and the form is drawn afresh; "E" at the date ends the run.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "posting/cash_book_entry.h"
#include "posting/cash_book_rules.h"
#include "posting/cash_book_summary.h"
#include "posting/nominal_run_totals.h"
#include "posting/posting_books.h"
#include "posting/stopped_runs.h"
#include "ui/console.h"

namespace daybook {

class CashBookScreen {
public:
    CashBookScreen(Console& console, PostingBooks& books, NominalRunTotals& names);

    // The bank or cash account of the run, or nothing when "E" is typed at
    // the bank or cash question.
    // `completed`: stopped runs posted as this run started, told of on the
    // bottom row under the first heading.
    std::optional<SummaryAccount> choose_posting_account(const CompletedRuns& completed = {});

    enum class Outcome { kEntry, kEndOfRun };
    // One complete entry (amounts as typed), or kEndOfRun at "E".
    Outcome ask(CashEntry& entry);

    // The heading and the field labels of the entry form.
    void draw();

private:
    enum class Step { kNext, kCancel };
    Step ask_reference(CashEntry& entry);
    Step ask_ledger_or_nominal(CashEntry& entry);
    Step ask_ledger_account(CashEntry& entry);
    Step ask_nominal_account(CashEntry& entry);
    Step ask_amount(CashEntry& entry);
    Step ask_discount(CashEntry& entry);
    Step ask_skip(CashEntry& entry);
    std::vector<SummaryAccount> accounts_of(std::string_view category);
    std::string title() const;

    Console& console_;
    PostingBooks& books_;
    NominalRunTotals& names_;
    bool integrated_ = false;
    int last_account_ = 0;          // 0: none yet in this run
    std::string last_reference_;    // "": none yet
};

}  // namespace daybook
