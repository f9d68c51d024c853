// Finding the item each invoice and credit note of the entries file made.
#include "exchange/entry_items.h"

#include <set>
#include <tuple>
#include <vector>

#include "exchange/exchange_text.h"
#include "store/entry_sides.h"

namespace daybook {

namespace {

struct HeldItem {
    int account = 0;
    const LedgerTransaction* transaction = nullptr;
};

// A record an entry appended, as it posted it.
struct MadeRecord {
    char type = ' ';
    long long pence = 0;   // signed as stored
};

// What an entry appended to the transaction file, in order: an invoice or
// credit note its item; a balance-forward receipt or payment its cash and
// then its discount, each when not 0 (an open-item one allocates and
// appends nothing, as a nominal entry).
std::vector<MadeRecord> records_made(const LoggedEntry& e, bool open_item) {
    const EntryHead& h = e.head;
    if (e.invoice_or_credit_note()) {
        return {{h.kind == EntryKind::kCreditNote ? kCreditNoteType : kInvoiceType, pence_of(h.gross * entry_stored_sign(h))}};
    }
    std::vector<MadeRecord> made;
    if (e.receipt_or_payment() && !open_item) {
        const double sign = -entry_ledger_sign(h.ledger);   // money in credits a customer, money out debits a supplier
        if (pence_of(h.gross) != 0) made.push_back({kCashType, pence_of(h.gross * sign)});
        if (pence_of(h.discount) != 0) made.push_back({kCashType, pence_of(h.discount * sign)});
    }
    return made;
}

bool holds(const HeldItem& item, const LoggedEntry& e, const MadeRecord& made) {
    const LedgerTransaction& t = *item.transaction;
    return item.account == e.head.account && t.date == e.head.date && t.type == made.type &&
           trimmed(t.reference) == trimmed(e.head.reference) && pence_of(t.amount) == made.pence;
}

using ItemKey = std::tuple<int, float, char, std::string, long long>;   // account, date, type, reference, amount

ItemKey key_of(int account, const LedgerTransaction& t) {
    return {account, t.date, t.type, trimmed(t.reference), pence_of(t.amount)};
}

class ItemFinder {
public:
    explicit ItemFinder(const LedgerBooksRead& read) : read_(read) {
        for (const LedgerAccount& a : read.accounts) {
            for (const LedgerItem& item : a.items) held_[item.record] = {a.number, &item.transaction};
        }
    }

    std::map<long, const LoggedEntry*> find() {
        since_renumbered();
        by_what_they_hold();
        return found_;
    }

private:
    // Back from the last record on a chain, each entry's records where the
    // entry after it began.
    void since_renumbered() {
        long next = held_.empty() ? 0 : held_.rbegin()->first + 1;
        const std::vector<LoggedEntry>& entries = read_.entries.entries();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            const std::vector<MadeRecord> made = records_made(*e, read_.open_item);
            if (made.empty()) continue;
            const long first = e->head.transaction;
            if (first + static_cast<long>(made.size()) != next) return;
            for (std::size_t i = 0; i < made.size(); ++i) {
                auto item = held_.find(first + static_cast<long>(i));
                if (item == held_.end() || !holds(item->second, *e, made[i])) return;
            }
            for (std::size_t i = 0; i < made.size(); ++i) claimed_.insert(first + static_cast<long>(i));
            if (e->invoice_or_credit_note()) found_[first] = &*e;
            placed_.insert(&*e);
            next = first;
        }
    }

    // The entries left, each by what it posted, where it and its item are
    // the only ones left with it.
    void by_what_they_hold() {
        std::map<ItemKey, std::vector<const LoggedEntry*>> entries;
        for (const LoggedEntry& e : read_.entries.entries()) {
            if (!e.invoice_or_credit_note() || placed_.count(&e)) continue;
            const MadeRecord made = records_made(e, read_.open_item).front();
            entries[{e.head.account, e.head.date, made.type, trimmed(e.head.reference), made.pence}].push_back(&e);
        }
        std::map<ItemKey, std::vector<long>> items;
        for (const auto& [record, item] : held_) {
            if (claimed_.count(record)) continue;
            items[key_of(item.account, *item.transaction)].push_back(record);
        }
        for (const auto& [key, of_key] : entries) {
            auto it = items.find(key);
            if (of_key.size() == 1 && it != items.end() && it->second.size() == 1) found_[it->second.front()] = of_key.front();
        }
    }

    const LedgerBooksRead& read_;
    std::map<long, HeldItem> held_;               // every item on a chain, by record
    std::set<long> claimed_;                      // records found made by an entry
    std::set<const LoggedEntry*> placed_;         // entries found by their records
    std::map<long, const LoggedEntry*> found_;
};

}  // namespace

std::map<long, const LoggedEntry*> items_of_entries(const LedgerBooksRead& read) { return ItemFinder(read).find(); }

StoredNetAndVat stored_net_and_vat(const LoggedEntry& e) {
    const long long vat = pence_of(e.head.vat);
    long long net = 0;
    if (e.lines.empty()) {
        net = pence_of(e.head.gross) - vat;
    } else {
        for (const EntryLine& line : e.lines) net += pence_of(line.net);
    }
    const long long sign = entry_stored_sign(e.head) < 0 ? -1 : 1;
    return {net * sign, vat * sign};
}

}  // namespace daybook
