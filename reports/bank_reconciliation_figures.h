// The reconciliation of a bank account at a date: the bank's balance, less
// the payments in the books that the bank has not yet paid (unpresented),
// plus the receipts in the books it has not yet been paid (outstanding),
// against the books' balance of the account. The difference left is what
// the statement holds that no book does (bank charges, interest, direct
// debits), for the user to post through the cash book's nominal entry,
// after which those lines match and the difference is 0.00.
//
// As at a date D, only the statement lines and book movements dated D or
// before count, and a match counts as made only when everything in it is
// dated D or before: a payment the bank paid after D was unpresented at D.
// The books' balance is every movement through the account in the entries
// files dated D or before (both summaries: the receipts of the sales cash
// book in, the payments of the purchase cash book out). The bank's balance
// is its own figure: the balance of its latest statement (its last balance
// column value, OFX's ledger balance, or the opening given plus the
// lines), less the lines dated after D, plus any dated after that
// statement and by D. All sums are in whole pence.
#pragma once
#include <string>
#include <vector>

#include "reports/bank_movements.h"
#include "store/bank_statement_file.h"

namespace daybook {

struct ReconciliationItem {
    char side = 'B';           // 'B' the books, 'S' the statement
    float date = 0;            // YYMMDD
    std::string reference;
    std::string description;
    double amount = 0;         // money in positive
    bool matched = false;      // as at the date
    long line = 0;             // a statement line's record
    MovementId movement;       // a book movement's identity
};

struct Reconciliation {
    float as_at = 0;
    double statement_balance = 0;
    double book_balance = 0;
    double unpresented_payments = 0;        // positive: book payments not through the bank
    double outstanding_receipts = 0;        // positive: book receipts not through the bank
    double unmatched_statement_lines = 0;   // money in positive: in no book
    double difference = 0;                  // statement - unpresented + outstanding - books
    std::vector<ReconciliationItem> book_items;        // every movement dated by the date, in order posted
    std::vector<ReconciliationItem> statement_items;   // every line dated by the date, in order imported

    std::vector<const ReconciliationItem*> unpresented() const;
    std::vector<const ReconciliationItem*> outstanding() const;
    std::vector<const ReconciliationItem*> in_no_book() const;
};

Reconciliation reconcile(const BankStatement& statement, const std::vector<BookMovement>& movements, float as_at);

// The bank's balance as at the date, by the rule above; 0 with no statement.
double statement_balance_at(const BankStatement& statement, float as_at);

// The money through each of the business's bank and cash accounts as at a
// date, from the entries files: what the sales cash book brought in (net of
// its nominal entries), what the purchase cash book took out, and the two
// together: the business's position in each account.
struct AccountPosition {
    BusinessAccount account;
    double sales = 0;       // money in positive
    double purchase = 0;
    double position = 0;
};
std::vector<AccountPosition> account_positions(const BusinessSummaries& summaries, const BusinessEntries& entries,
                                               float as_at);

}  // namespace daybook
