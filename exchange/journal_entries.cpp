// Which entries the journal shows whole, and what of the ledger they stand for.
#include "exchange/journal_entries.h"

#include <tuple>

#include "exchange/exchange_text.h"
#include "store/entry_sides.h"

namespace daybook {

namespace {

long long pence(double amount) { return pence_of(amount); }

std::string_view description_of(EntryKind kind) {
    switch (kind) {
        case EntryKind::kInvoice: return "Invoice";
        case EntryKind::kCreditNote: return "Credit note";
        case EntryKind::kReceipt: return "Receipt";
        case EntryKind::kPayment: return "Payment";
        case EntryKind::kNominal: return "Nominal entry";
    }
    return "";
}

EntryPostingAccounts posting_accounts(const LedgerBooksRead& read) {
    return {read.control_account, read.vat_account, read.discount_account};
}

// The nominal file's postings by record, as they stand.
struct HeldPosting {
    int account = 0;
    float date = 0;
    std::string reference;
    long long pence = 0;
};

std::map<long, HeldPosting> held_postings(const LedgerBooksRead& read) {
    std::map<long, HeldPosting> held;
    for (const NominalLedgerAccount& n : read.nominal) {
        for (const NominalPostingRecord& p : n.postings) {
            held[p.record] = {n.number, p.posting.date, trimmed(p.posting.reference), pence(p.posting.amount)};
        }
    }
    return held;
}

// A posting recorded at the end of a run (or by a nominal entry) still in
// the file: the same account, date, reference and amount at its record.
bool still_held(const std::map<long, HeldPosting>& held, const EntryPosting& p, float date,
                const std::string& reference) {
    auto it = held.find(p.record);
    return it != held.end() && it->second.account == p.account && it->second.date == date &&
           it->second.reference == reference && it->second.pence == pence(p.amount);
}

// The runs whose postings are all still in the nominal file and add up,
// account by account, to their entries' nominal sides: shown by their
// entries. Each run's first entry names it.
std::set<long> runs_shown(const LedgerBooksRead& read, EntriesInJournal& out) {
    const std::map<long, HeldPosting> held = held_postings(read);
    std::set<long> shown;
    for (const LoggedRunEnd& end : read.entries.run_ends()) {
        if (end.head.run == 0) continue;
        const std::string reference = trimmed(end.head.reference);
        std::map<int, long long> posted, entries_side;
        std::vector<long> records;
        bool held_all = true;
        const auto take = [&](const EntryPosting& p, float date, const std::string& ref) {
            held_all = held_all && still_held(held, p, date, ref);
            posted[p.account] += pence(p.amount);
            records.push_back(p.record);
        };
        for (const EntryPosting& p : end.postings) take(p, end.head.posting_date, reference);
        for (const LoggedEntry* e : read.entries.of_run(end.head.run)) {
            for (const EntryPosting& p : e->postings) take(p, e->head.date, "CASH");
            for (const EntryLeg& leg : nominal_side(*e, posting_accounts(read))) entries_side[leg.nominal_account] += leg.pence;
        }
        std::erase_if(posted, [](const auto& kv) { return kv.second == 0; });
        std::erase_if(entries_side, [](const auto& kv) { return kv.second == 0; });
        if (!held_all || posted != entries_side) continue;
        shown.insert(end.head.run);
        out.shown_postings.insert(records.begin(), records.end());
    }
    return shown;
}

using ItemKey = std::tuple<float, char, std::string>;   // date, type, reference

// The ledger's items the entries stand for, and what the entries' receipts
// carry of the older items and of the unallocated cash.
void ledger_carried(const LedgerBooksRead& read, EntriesInJournal& out) {
    const double list_sign = entry_ledger_sign(read.ledger);
    std::map<int, std::vector<const LoggedEntry*>> of_account;
    for (const LoggedEntry& e : read.entries.entries()) {
        if (e.invoice_or_credit_note() || e.receipt_or_payment()) of_account[e.head.account].push_back(&e);
    }
    for (const LedgerAccount& a : read.accounts) {
        std::multiset<ItemKey> posted;
        for (const LoggedEntry* e : of_account[a.number]) {
            out.ledger_carried[a.number] += ledger_side(*e);
            if (e->invoice_or_credit_note()) {
                posted.insert({e->head.date, e->head.kind == EntryKind::kCreditNote ? kCreditNoteType : kInvoiceType,
                               trimmed(e->head.reference)});
            }
        }
        std::map<ItemKey, long> older;   // items from before the entries file, by key (the first of a key)
        for (const LedgerItem& item : a.items) {
            const ItemKey key{item.transaction.date, item.transaction.type, trimmed(item.transaction.reference)};
            if (auto it = posted.find(key); it != posted.end()) {
                posted.erase(it);
                out.items_shown.insert(item.record);
            } else {
                older.emplace(key, item.record);
            }
        }
        for (const LoggedEntry* e : of_account[a.number]) {
            for (const EntryAllocation& allocation : e->allocations) {
                const long long paid = pence(allocation.allocated * list_sign);
                if (allocation.item_record == 0) {
                    out.unallocated_carried[a.number] -= paid;
                    continue;
                }
                auto it = older.find({allocation.item_date, allocation.item_type, trimmed(allocation.item_reference)});
                if (it == older.end()) continue;   // an item an entry stands for
                // Paid this month while the item's amount is still the one
                // listed; otherwise a month-end has since taken it off the amount.
                const LedgerItem* item = nullptr;
                for (const LedgerItem& i : a.items) {
                    if (i.record == it->second) item = &i;
                }
                if (item && pence(allocation.item_amount * list_sign) == pence(item->transaction.amount)) {
                    out.item_paid_carried[it->second] += paid;
                } else {
                    out.item_amount_added[it->second] += paid;
                }
            }
        }
    }
}

}  // namespace

EntriesInJournal entries_in_journal(const LedgerBooksRead& read) {
    EntriesInJournal out;
    const std::set<long> shown = runs_shown(read, out);
    ledger_carried(read, out);
    for (const LoggedEntry& e : read.entries.entries()) {
        const bool whole = shown.count(e.head.run) != 0;
        if (e.head.kind == EntryKind::kNominal && !whole) continue;   // its posting shows as it stands
        JournalEntry j;
        j.record = e.record;
        j.date = iso_date(e.head.date);
        j.code = trimmed(exported_text(e.head.reference));
        j.description = std::string(description_of(e.head.kind));
        if (e.head.kind != EntryKind::kNominal) {
            j.ledger_account = e.head.account;
            j.ledger_pence = ledger_side(e);
        }
        if (whole) {
            for (const EntryLeg& leg : nominal_side(e, posting_accounts(read))) j.nominal.push_back({leg.nominal_account, leg.pence});
        }
        if (e.receipt_or_payment() || e.head.kind == EntryKind::kNominal) j.through = e.head.bank_or_cash;
        out.entries.push_back(std::move(j));
    }
    return out;
}

}  // namespace daybook
