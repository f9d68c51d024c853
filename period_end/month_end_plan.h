// The month-end's arithmetic, with no file in sight: an account's balance
// record aged by a month (and its turnover closed at the year end), which of
// an open-item account's items survive and what they carry, and the plan of
// the renumbered transaction file in which every account's kept items lie
// in consecutive records in account order. month_end reads the books into
// these and writes what they give back.
#pragma once
#include <vector>

#include "store/account_records.h"
#include "store/transaction_records.h"

namespace daybook {

struct MonthEndChoice {
    bool year_end = false;    // "YEAREND" typed: this year's turnover becomes last year's
    bool open_item = false;   // ledger method "O"
};

// The balance record after the month-end, links aside: current to one
// month, one to two, two and three-plus into three-plus, current 0, the new
// aged total (rounded to pence) brought forward, this month's turnover 0,
// and at the year end this year's turnover moved to last year's. Under
// balance forward both links become 0; under open item they are left for
// the renumbering (AccountCarry) to set.
AccountBalance aged_forward(const AccountBalance& before, const MonthEndChoice& choice);

// paid rounded to pence, the amount less it: what is still owed on an item.
double item_outstanding(const LedgerTransaction& item);
// Settled: less than half a penny left once the paid amount is rounded.
bool item_settled(const LedgerTransaction& item);
// An item carried into the new month: the amount left (to the penny), paid
// 0, and, when something had been paid, status "4" unless it is held ("8",
// "9"). Date, type and reference as they were; the links are the plan's.
LedgerTransaction carried_item(const LedgerTransaction& item);

// One item of an account's chain as read: its record number and content.
struct ChainItem {
    long record = 0;
    LedgerTransaction item;
};

// One record of the new transaction file: where it goes, what it holds
// (links rebuilt), and the record it came from (for PTRAN2).
struct KeptItem {
    long new_record = 0;
    long old_record = 0;
    LedgerTransaction item;
};

// An account's kept items in their new records, and its new chain ends (0
// and 0 when nothing was kept).
struct AccountCarry {
    int first_transaction = 0;
    int last_transaction = 0;
    std::vector<KeptItem> kept;
};

// Carries an account's chain forward into records `last_written` + 1
// onwards: the first kept item's previous link holds the account number,
// every later one's the record before it, the last one's next link is 0.
// Afterwards `last_written` is the last record the account took.
AccountCarry carry_forward(int account, const std::vector<ChainItem>& chain, long& last_written);

// The same carried out item by item as the chain is read, for a pass that
// keeps no chain: each kept item is handed back once its next link is
// known, that is when the next item is kept too, or at the chain's end.
class ChainCarry {
public:
    ChainCarry(int account, long& last_written) : account_(account), last_written_(last_written) {}
    // The next item of the chain; the kept item before it, when this one
    // is kept too (valid until the next call).
    const KeptItem* add(long record, const LedgerTransaction& item);
    // The chain's end: its last kept item, if any.
    const KeptItem* finish();
    // The new chain's ends (0 and 0 when nothing was kept).
    int first_transaction() const { return first_; }
    int last_transaction() const { return last_; }

private:
    int account_;
    long& last_written_;
    int first_ = 0;
    int last_ = 0;
    bool waiting_ = false;   // `kept_[waiting]` is kept, its next link not yet known
    int waiting_at_ = 0;
    KeptItem kept_[2];
};

// The balance record of an open-item account with items after its carry:
// the new chain ends, and the unallocated cash brought forward.
void take_carry(AccountBalance& balance, const AccountCarry& carry);
void take_carry(AccountBalance& balance, const ChainCarry& carry);

}  // namespace daybook
