// Working out the reconciliation of an account at a date.
#include "reports/bank_reconciliation_figures.h"

#include <map>

#include "core/money.h"
#include "reports/bank_matching.h"

namespace daybook {

namespace {

// Compares day counts and not the stored numbers. The date itself is included: an item dated as_at
// counts.
bool by(float date, float as_at) { return day_count(date) <= day_count(as_at); }

// Whether the match counts as made at the date: its lines and movements
// all dated by then.
bool made_by(const BankMatch& match, const BankStatement& statement,
             const std::map<MovementId, const BookMovement*>& movements, float as_at) {
    for (long record : match.lines) {
        const FiledLine* line = statement.line_at(record);
        // A line that can't be found leaves the match not made, so its items stay among the
        // unmatched.
        if (!line || !by(line->line.date, as_at)) return false;
    }
    for (const MatchedMovement& matched : match.movements) {
        const auto found = movements.find(matched.id);
        // A movement not among those given is judged by the date kept in the match itself. For
        // example, a payment of 28 March matched to a bank line of 2 April isn't made as at 31
        // March.
        const float date = found == movements.end() ? matched.date : found->second->date;
        if (!by(date, as_at)) return false;
    }
    return true;
}

// The results point into the vector passed in, so they last as long as the Reconciliation that
// owns it and is left unchanged.
template <typename Keep>
std::vector<const ReconciliationItem*> items_where(const std::vector<ReconciliationItem>& items, Keep keep) {
    std::vector<const ReconciliationItem*> out;
    for (const ReconciliationItem& item : items) {
        if (!item.matched && keep(item)) out.push_back(&item);
    }
    return out;
}

}  // namespace

double statement_balance_at(const BankStatement& statement, float as_at) {
    long long pence = 0;
    // Without a closing date the sum starts from 0 and no line is taken as already included, so
    // the balance is the total of the lines dated by as_at.
    const bool closing = statement.head() && statement.head()->closing_date != 0;
    if (closing) pence = pence_of(statement.head()->closing_balance);
    for (const FiledLine& l : statement.lines()) {
        const bool counted = by(l.line.date, as_at);
        const bool in_closing = closing && by(l.line.date, statement.head()->closing_date);
        if (counted && !in_closing) pence += pence_of(l.line.amount);
        // Takes back a line that the closing balance includes but the date doesn't. With 500.00 at
        // close on the 31st and a payment of -40.00 on the 30th, the balance as at the 28th is
        // 540.00.
        if (!counted && in_closing) pence -= pence_of(l.line.amount);
    }
    return pounds_of(pence);
}

Reconciliation reconcile(const BankStatement& statement, const std::vector<BookMovement>& movements, float as_at) {
    Reconciliation r;
    r.as_at = as_at;
    std::map<MovementId, const BookMovement*> by_id;
    // Holds the later movements as well, because made_by() must see their dates to tell that a
    // match was not yet made.
    for (const BookMovement& m : movements) by_id[m.id] = &m;

    long long books = 0, unpresented = 0, outstanding = 0, in_no_book = 0;
    for (const BookMovement& m : movements) {
        if (!by(m.date, as_at)) continue;
        const BankMatch* match = statement.match_of(m.id);
        ReconciliationItem item{'B', m.date, m.reference, m.name, m.amount,
                                match && made_by(*match, statement, by_id, as_at), 0, m.id};
        const long long pence = pence_of(m.amount);
        books += pence;
        // Both totals are kept positive: an unmatched -25.00 adds 2500 pence to unpresented, and
        // an unmatched 30.00 adds 3000 to outstanding.
        if (!item.matched) (pence < 0 ? unpresented : outstanding) += pence < 0 ? -pence : pence;
        r.book_items.push_back(std::move(item));
    }
    for (const FiledLine& l : statement.lines()) {
        if (!by(l.line.date, as_at)) continue;
        const BankMatch* match = statement.match_of_line(l.record);
        ReconciliationItem item{'S', l.line.date, l.line.reference, l.line.description, l.line.amount,
                                match && made_by(*match, statement, by_id, as_at), l.record, {}};
        if (!item.matched) in_no_book += pence_of(l.line.amount);
        r.statement_items.push_back(std::move(item));
    }
    const long long bank = pence_of(statement_balance_at(statement, as_at));
    r.statement_balance = pounds_of(bank);
    r.book_balance = pounds_of(books);
    r.unpresented_payments = pounds_of(unpresented);
    r.outstanding_receipts = pounds_of(outstanding);
    r.unmatched_statement_lines = pounds_of(in_no_book);
    // For example, a bank balance of 1000.00, 200.00 unpresented, 50.00 outstanding and books at
    // 860.00 leave -10.00, which an unmatched bank charge of 10.00 would explain.
    r.difference = pounds_of(bank - unpresented + outstanding - books);
    return r;
}

std::vector<const ReconciliationItem*> Reconciliation::unpresented() const {
    return items_where(book_items, [](const ReconciliationItem& i) { return i.amount < 0; });
}

std::vector<const ReconciliationItem*> Reconciliation::outstanding() const {
    return items_where(book_items, [](const ReconciliationItem& i) { return i.amount > 0; });
}

std::vector<const ReconciliationItem*> Reconciliation::in_no_book() const {
    return items_where(statement_items, [](const ReconciliationItem&) { return true; });
}

std::vector<AccountPosition> account_positions(const BusinessSummaries& summaries, const BusinessEntries& entries,
                                               float as_at) {
    std::vector<AccountPosition> positions;
    // An account with no movements by the date still gets its row, with zeros.
    for (const BusinessAccount& account : bank_and_cash_accounts(summaries)) {
        long long sales = 0, purchase = 0;
        for (const BookMovement& m : book_movements(entries.sales, entries.purchase, account)) {
            if (!by(m.date, as_at)) continue;
            (m.id.ledger == 'S' ? sales : purchase) += pence_of(m.amount);
        }
        // Payments are already negative, so the position is a plain sum: 300.00 from sales and
        // -120.00 from purchase give 180.00.
        positions.push_back({account, pounds_of(sales), pounds_of(purchase), pounds_of(sales + purchase)});
    }
    return positions;
}

}  // namespace daybook
