// The rules of an invoice or credit note entered into a ledger, as pure
// checks: each field as typed (ledger entry's screen asks by them, the
// invoice import reads its columns by them), and the whole entry as the
// posting run checks it before it posts. Each gives the value, or the
// refusal with its reason.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/money.h"
#include "posting/ledger_entry_item.h"
#include "posting/nominal_run_totals.h"
#include "posting/posting_books.h"
#include "posting/refusal.h"

namespace daybook {

inline constexpr double kLargestEntryTotal = 10000000.0;
inline constexpr double kLargestEntryVat = 1500000.0;
// The analysis may come to this much over the net before a line is refused.
inline constexpr double kAnalysisTolerance = 0.001;

// The messages ledger entry shows beside an account number it refuses.
std::string over_capacity_message(int capacity);   // "MAXIMUM NO. OF ACCOUNTS = 40"
std::string over_highest_message(int highest);     // "LAST ACCOUNT IN CURRENT USE IS 12"

// Enter, "1" or "I": an invoice ("1"); "2": a credit note.
Checked<char> check_entry_type(std::string_view typed);
// An amount from 0 to 10,000,000.
Checked<AmountCheck> check_entry_total(std::string_view typed);
// Enter: 0; otherwise an amount from 0 to 1,500,000, no larger than the total.
Checked<AmountCheck> check_entry_vat(std::string_view typed, double total);
// An amount, not 0, that takes the lines analysed so far no more than
// kAnalysisTolerance over the net.
Checked<AmountCheck> check_line_value(std::string_view typed, double analysed, double net);
// Enter: 1; otherwise one digit 1 to 6.
Checked<int> check_line_vat_code(std::string_view typed);

// The rules that look at the ledger: its accounts, as they stood when the
// books were opened for the run, and its nominal accounts (their names are
// read once and kept in `names`).
class LedgerEntryRules {
public:
    LedgerEntryRules(PostingBooks& books, NominalRunTotals& names) : books_(books), names_(names) {}

    // 1 to the ledger's capacity, not above the highest account in use, and
    // not free; its name as stored.
    Checked<std::string> check_account(int account) const;
    // Enter: the ledger's default analysis account; otherwise digits naming
    // a nominal account in one of the ledger's analysis ranges, not UNUSED.
    Checked<int> check_analysis_account(std::string_view typed);
    Checked<int> check_analysis_account(int account);

    // The whole entry, amounts as typed (unsigned): date, account, type,
    // reference, total, VAT and the analysis lines, as the screen asks them
    // one after another (each line taken while some of the net is left,
    // nine at most, until it is all analysed). Nothing when it may be posted.
    std::optional<Refusal> check(const LedgerEntryItem& typed);

private:
    PostingBooks& books_;
    NominalRunTotals& names_;
};

}  // namespace daybook
