// One of the business's bank accounts as its reconciliation works on it:
// the account in both summaries, the book movements through it from the
// entries files, and its bank statement file; every change to the file
// (an import, the automatic matches, a match or unmatch by hand) made as
// one update, with the file held and read afresh inside it, so that what
// another terminal wrote meanwhile is seen before anything is decided.
// Used by the bank reconciliation program, the import and the export.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/drives.h"
#include "reports/bank_movements.h"
#include "reports/bank_reconciliation_figures.h"
#include "reports/business_summaries.h"
#include "store/bank_statement_file.h"
#include "store/file_access.h"

namespace daybook {

// Bank account n of the business (1 the first, as the cash book numbers
// them), or nothing when the posting tables have no such account.
std::optional<BusinessAccount> business_bank_account(const BusinessSummaries& summaries, int number);

// The installation's matching window (SETTINGS), or the suite's 3 days.
int bank_matching_days(const Drives& drives);

// Who made a record of the bank statement file, and when.
struct BankStamp {
    std::string made;   // YYYYMMDDHHMMSS
    std::string host;
    long process = 0;
};
BankStamp bank_stamp(const Clock* clock);

class BankBooks {
public:
    static constexpr int kBankFile = 1;

    // The books of the account under the data files' prefix ("C:"), read.
    BankBooks(const Drives& drives, std::string prefix, const BusinessSummaries& summaries, BusinessAccount account,
              const Clock* clock = nullptr);
    BankBooks(const BankBooks&) = delete;
    BankBooks& operator=(const BankBooks&) = delete;

    const BusinessAccount& account() const { return account_; }
    const BusinessSummaries& summaries() const { return summaries_; }
    const BusinessEntries& entries() const { return entries_; }
    const BankStatement& statement() const { return statement_; }
    const std::vector<BookMovement>& movements() const { return movements_; }
    std::string file_name() const { return bank_statement_file_name(account_.number); }

    // The entries files and the statement file read again.
    void refresh();

    // One update: `change` is handed the file as it stands under its hold
    // and writes through the writer; the file is made first when
    // `create` and there is none. Then the books are read again.
    void change(const std::function<void(BankStatementWriter&, const BankStatement&)>& change, bool create = false);

    // The automatic matching (reports/bank_matching.h) of what is unmatched,
    // its matches recorded in one update; how many it made.
    int match_automatically(int window_days);
    // Lines and movements matched by hand, in one update; "" when matched,
    // or why not (the amounts differ, or one is matched already, perhaps on
    // another terminal just now).
    std::string match_by_hand(const std::vector<long>& lines, const std::vector<MovementId>& movements);
    // The match ended, in one update; "" when ended, or why not.
    std::string unmatch(long match);

    Reconciliation reconciliation(float as_at) const { return reconcile(statement_, movements_, as_at); }
    const BookMovement* movement(const MovementId& id) const;

private:
    const Drives& drives_;
    std::string prefix_;
    const BusinessSummaries& summaries_;
    BusinessAccount account_;
    const Clock* clock_;
    BusinessEntries entries_;
    BankStatement statement_;
    std::vector<BookMovement> movements_;
};

}  // namespace daybook
