// Finding the money through an account in the record of every entry.
#include "reports/bank_movements.h"

namespace daybook {

namespace {

// What an entry of the ledger does to its run's bank or cash account, per
// pound typed: a receipts run brings money in, a payments run takes it out.
double bank_sign(char ledger) { return ledger == 'P' ? -1.0 : 1.0; }

bool moves_cash(const LoggedEntry& e) { return e.receipt_or_payment() || e.head.kind == EntryKind::kNominal; }

void add_movements(const EntriesLog& log, char ledger, int account, std::vector<BookMovement>& out) {
    if (account == 0) return;
    for (const LoggedEntry& e : log.entries()) {
        if (!moves_cash(e) || e.head.gross == 0) continue;
        const double through_bank = bank_sign(ledger) * e.head.gross;
        BookMovement m;
        m.kind = e.head.kind;
        m.date = e.head.date;
        m.reference = trim_right(e.head.reference);
        m.name = trim_right(e.head.account_name);
        m.account = e.head.account;
        m.id = {ledger, e.record, MovementLeg::kBankOrCash};
        const bool nominal_to_this = e.head.kind == EntryKind::kNominal && e.head.account == account;
        if (e.head.bank_or_cash == account && !nominal_to_this) {
            m.amount = through_bank;
            out.push_back(m);
        } else if (nominal_to_this && e.head.bank_or_cash != account) {
            // The other side of the nominal entry: money the run's account
            // gave or took, taken or given by this one.
            m.amount = -through_bank;
            m.id.leg = MovementLeg::kNominal;
            out.push_back(m);
        }
    }
}

}  // namespace

std::vector<BookMovement> book_movements(const EntriesLog& sales, const EntriesLog& purchase,
                                         const BusinessAccount& account) {
    std::vector<BookMovement> movements;
    add_movements(sales, 'S', account.sales, movements);
    add_movements(purchase, 'P', account.purchase, movements);
    return movements;
}

BusinessEntries read_business_entries(const Drives& drives, const std::string& prefix) {
    return {EntriesLog::read(drives, prefix + std::string(entries_file_name('S'))),
            EntriesLog::read(drives, prefix + std::string(entries_file_name('P')))};
}

}  // namespace daybook
