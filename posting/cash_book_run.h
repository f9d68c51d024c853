// A cash book run without a screen: receipts (sales ledger) or payments
// (purchase ledger) through one bank or cash account, each allocated to its
// account's items or posted straight to a nominal account, one update each
// with its share of the run totals; the end of the run posts the totals
// ("CASH", dated by the last entry) and hands back what the cash book's
// posting summary prints. The cash book's screens drive it; the list prints
// what post() returns.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "posting/cash_book_allocation.h"
#include "posting/cash_book_entry.h"
#include "posting/cash_book_remittance.h"
#include "posting/cash_book_rules.h"
#include "posting/cash_book_summary.h"
#include "posting/cash_book_write_back.h"
#include "posting/posting_run.h"
#include "posting/settled_invoices.h"
#include "store/company_wide_files.h"
#include "store/run_file.h"

namespace daybook {

// The account numbers the totals post to.
struct CashBookAccounts {
    SummaryAccount bank_or_cash;
    int discount = 0;
    int vat = 0;   // "FC": the VAT in discounts taken under the prompt-payment rule "full"
    int debtors_control = 0;
    int creditors_control = 0;
};

// Told when an allocation's items were changed by another terminal while
// they were listed: nothing of the entry is written.
inline constexpr std::string_view kItemsChanged = "ITEMS CHANGED ON ANOTHER TERMINAL - ENTRY NOT POSTED";

// What post() did with an entry.
struct CashPosting {
    std::optional<Refusal> refusal;           // refused: nothing of it was written
    std::vector<WrittenRemittance> remittance;   // the REMINFO records of a payment
    PostedEntry entry;

    bool posted() const { return !refusal; }
};

// What the end of a run that printed something posted.
struct CashRunSummary {
    CashBookSummaryInput accounts;
    const CashBookTotals& totals;
};

class CashBookRun {
public:
    // The run of the common area's ledger and run date: stopped runs
    // completed and the run file kept (posting/posting_run.h); on the
    // purchase ledger REMINFO is opened for the payments.
    CashBookRun(PostingBooks& books, const CommonArea& common, const RunPrinting& printing);

    const CompletedRuns& completed() const { return run_.completed(); }
    // The names of the nominal accounts read for the run.
    NominalRunTotals& nominal_names() { return names_; }
    CashBookRules rules() { return CashBookRules(books_, names_, integrated_); }

    // Payments wait in REMINFO for their remittance advices (a purchase
    // run's file counts records past its first); never on the sales ledger.
    bool remittances_waiting() const;

    // The bank or cash account every entry of the run goes through.
    void post_through(const SummaryAccount& bank_or_cash) { accounts_.bank_or_cash = bank_or_cash; }

    // The entry by the cash book's rules, with its allocation for a ledger
    // entry on an open-item ledger (none on a balance-forward ledger);
    // nothing when it may be posted.
    std::optional<Refusal> check(const CashEntry& typed, const Allocation* allocation);
    // Checks the entry, then posts it as one update with its share of the
    // run totals: a ledger entry's allocation written back (REMINFO first
    // on the purchase ledger), or on a balance-forward ledger, where
    // nothing is allocated, its cash and discount written as records of
    // their own (posting/cash_book_balance_forward.h); a nominal entry
    // posted to its account at once. Refused with kItemsChanged when the
    // items are not as listed, and when an allocation would enlarge an item.
    CashPosting post(const CashEntry& typed, const Allocation* allocation);

    // After an entry is posted: `print` prints its list line (a cash book
    // entry that moved no money prints none), and the run counts it
    // printed (posting/posting_run.h).
    void print_entry(const std::function<void()>& print) { run_.print_entry(print); }
    // Whether the end of the run has anything to post: an entry was printed.
    bool anything_to_post() const { return totals_.printed; }
    // The totals' postings and the run file's ended mark as one update;
    // nothing when the run printed nothing.
    std::optional<CashRunSummary> end();
    // After the end: `print` prints the summary, and the run marks it
    // printed (posting/posting_run.h).
    void print_summary(const std::function<void()>& print) { run_.print_summary(print); }

private:
    // The discount of a ledger entry by VAT code with the VAT in it, under
    // the prompt-payment rule "full"; none otherwise.
    std::vector<EntryLine> discount_vat_of(const CashEntry& typed, const Allocation* allocation);

    PostingBooks& books_;
    bool integrated_ = false;
    NominalRunTotals names_;
    WriteBackSettings settings_;
    CashBookAccounts accounts_;
    CashBookTotals totals_;
    PostingRun run_;
    std::optional<RemittanceFile> remittances_;   // the purchase ledger's REMINFO
    // The prompt-payment rule "full": a discount taken carries its VAT.
    bool discount_carries_vat_ = false;
    SettledInvoices settled_;
};

// The postings of the run's totals, each non-zero one in the order bank or
// cash, discount, VAT, debtors control, creditors control, under the lock
// of the whole nominal account file, with the VAT in the discounts added to
// the VAT file's output (sales) or input (purchase) VAT, and
// `in_the_same_update` (a stopped run's file marked), as one update (joined
// to the caller's when one is open).
void post_cash_book_run(PostingBooks& books, const CashBookAccounts& accounts, const CashBookTotals& totals,
                        const std::function<void()>& in_the_same_update = {});
// What the run's end adds to the VAT file: the VAT in its discounts.
RunVat cash_book_run_vat(const CashBookTotals& totals);

// What the run file keeps of a cash book run, and the run back from it
// (the bank or cash account's name is read again by the caller).
CashRunFigures cash_run_figures(const CashBookTotals& totals, const CashBookAccounts& accounts);
void restore_cash_run(const CashRunFigures& figures, float last_date, CashBookTotals& totals,
                      CashBookAccounts& accounts);

// The summary's account lines and control account for the ledger.
CashBookSummaryInput summary_input(const CashBookAccounts& accounts, bool sales);

}  // namespace daybook
