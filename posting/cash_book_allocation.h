// The allocation arithmetic of one cash book receipt or payment: the list of
// the account's open items with line 0 for unallocated cash, the cash still
// to allocate, and the rules that decide what Enter, a typed amount or "*"
// puts on a line. Pure: the screen asks, these functions decide, and every
// figure is kept to the penny with round_money after each step.
//
// Amounts here are in the list's sign: on the purchase ledger every stored
// amount is negated as it is read (list_sign -1), so invoices show positive
// on both ledgers; stored_amount turns a list amount back.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "store/account_records.h"
#include "store/transaction_records.h"

namespace daybook {

// The most items one list holds; "Skip ? " reaches later ones.
inline constexpr int kMostAllocationItems = 80;
inline constexpr double kLargestCashAmount = 10000000.0;

struct AllocationLine {
    // Line 0 has no item: record 0.
    long record = 0;
    LedgerTransaction item;      // as read (stored signs)
    std::string invoice_number;  // PTRAN2's number text, "" when not in use
    char status = ' ';           // as it stands now (hold, release, journal)
    double brought_forward = 0;  // the item's amount; line 0: unallocated brought forward
    double paid = 0;             // paid this month
    double remaining = 0;        // brought forward - paid
    double this_posting = 0;     // allocated to the line in this entry
    double paid_as_read = 0;

    bool is_item() const { return record != 0; }
    bool credit_note() const { return is_item() && item.type == kCreditNoteType; }
    bool held() const { return is_item() && is_held_status(status); }
    // The item must be rewritten: its paid amount or its status moved.
    bool changed() const { return is_item() && (paid != paid_as_read || status != item.status); }
};

struct Allocation {
    std::vector<AllocationLine> lines;   // line 0 first, then the items in chain order
    double cash_remaining = 0;           // R
    double allocated = 0;

    int last_line() const { return static_cast<int>(lines.size()) - 1; }
};

// +1 on the sales ledger, -1 on the purchase ledger.
inline double list_sign(bool sales) { return sales ? 1.0 : -1.0; }
inline double stored_amount(double list_amount, bool sales) { return list_amount * list_sign(sales); }

// Line 0 from the account's control record.
AllocationLine unallocated_line(const AccountBalance& balance, bool sales);
// An item line from its transaction record as read.
AllocationLine item_line(long record, const Record& as_read, bool sales);

// A new allocation of amount + discount over the lines (line 0 first).
Allocation start_allocation(std::vector<AllocationLine> lines, double amount, double discount);

// Enter at a line's amount: the item's remaining amount when it is strictly
// below the cash remaining, otherwise the cash remaining. Nothing (the bell)
// on line 0, a credit note, a held item, with no cash remaining, or when
// that amount would enlarge the item (a refund on an unpaid invoice).
std::optional<double> enter_amount(const Allocation& allocation, int line);

// A typed amount (check_amount's value) as it is applied to the line, or
// nothing for the bell: held lines take nothing; during a refund (cash
// remaining below 0) an item other than a credit note takes the value
// negated; no amount may enlarge an item (keeps_item_within_its_amount,
// posting/cash_book_rules.h), so a negative value uses a credit note or
// gives back what an item was paid, and goes no further; a positive one may
// not exceed a credit note's amount (nor, in a refund, what this entry
// already put on it), nor on any other line the cash remaining or the
// line's remaining amount.
std::optional<double> typed_amount(const Allocation& allocation, int line, double value);

// Puts `amount` on the line: this posting, paid this month (taken off for
// line 0), remaining, allocated and cash remaining, each to the penny.
void apply(Allocation& allocation, int line, double amount);

// "*": from `from` to the last line while cash remains, every item that is
// not held and has something remaining gets that remainder or the cash
// remaining, whichever is less. Line 0 and credit notes are passed over.
// Returns the last line that took an amount (`from` when none did).
int allocate_automatically(Allocation& allocation, int from);

// The end of the allocation: whatever cash is left goes to line 0.
void finish(Allocation& allocation);

// Hold, release and journal marks on an item's status.
char held_status(char status);       // "4" to "8", a held one kept, any other to "9"
char released_status(char status);   // "8" to "4", "9" to "0", others kept
inline char journal_status(char) { return kJournalStatus; }

}  // namespace daybook
