// Holding a ledger's entries to its transactions and nominal postings.
#include "store/entries_check.h"

#include <set>
#include <tuple>

#include "core/money.h"
#include "core/text.h"
#include "platform/run_time_error.h"
#include "store/entry_sides.h"

namespace daybook {

namespace {

// Checks a ledger's entries log against the books and gathers what disagrees as a list of
// problems. check_entries() parses the bytes and, if they read whole, hands the log to an
// EntriesChecker, which tests the run numbers, then what each item leaves outstanding, then the
// totals of each run's end. Problems go into one shared list in that order, each under the name of
// the file and record it concerns. Sums are kept in whole pence so that they compare exactly, and
// money() turns them back to text: -5 pence gives -0.05.
std::string money(long long amount_in_pence) {
    const long long whole = amount_in_pence < 0 ? -amount_in_pence : amount_in_pence;
    std::string cents = std::to_string(whole % 100);
    if (cents.size() < 2) cents = "0" + cents;
    return (amount_in_pence < 0 ? "-" : "") + std::to_string(whole / 100) + "." + cents;
}

using ItemKey = std::tuple<float, char, std::string>;   // date, type, reference

std::string_view kind_word(EntryKind kind) { return kind == EntryKind::kCreditNote ? "credit note" : "invoice"; }

// Borrows the file name, the books and the problem list by reference, so all three must outlive
// it; check_entries() makes one as a temporary and is done with it in the same statement.
class EntriesChecker {
public:
    EntriesChecker(const std::string& file, const EntriesCheckBooks& books, std::vector<CheckProblem>& out)
        : file_(file), books_(books), out_(out) {}

    void run(const EntriesLog& log) {
        runs(log);
        items(log);
        // Without a control account there are no posting accounts to work out the entries' nominal
        // side from, so the run ends are not compared.
        if (books_.control_account != 0) run_ends(log);
    }

private:
    void problem(long record, std::string text) { out_.push_back({file_, record, 0, std::move(text)}); }
    void problem_in(const std::string& file, long record, std::string text) {
        out_.push_back({file, record, 0, std::move(text)});
    }

    // Each entry in a run begun at or before it; each run ended once at most.
    void runs(const EntriesLog& log) {
        std::set<long> entries;
        for (const LoggedEntry& e : log.entries()) {
            // The record goes in before the test, so an entry that begins its own run passes.
            // Record 2 with run 2 is accepted, and so is record 5 with run 2; record 5 with run 4
            // is reported if no entry has its head at 4.
            entries.insert(e.record);
            if (e.head.run > e.record || !entries.count(e.head.run)) {
                problem(e.record, "run " + std::to_string(e.head.run) + " is no entry at or before it");
            }
        }
        std::set<long> ended;
        for (const LoggedRunEnd& end : log.run_ends()) {
            if (end.head.run == 0) continue;
            if (!entries.count(end.head.run)) problem(end.record, "the end of run " + std::to_string(end.head.run) + ", which is no entry");
            // insert() reports false when the run is already in the set, so the problem is put on
            // the second end and the first one stands.
            if (!ended.insert(end.head.run).second) problem(end.record, "run " + std::to_string(end.head.run) + " ended twice");
        }
    }

    // What each invoice or credit note leaves outstanding, against the ledger.
    void items(const EntriesLog& log) {
        const double list_sign = entry_ledger_sign(books_.ledger);
        struct Owed {
            long first = 0;            // the first entry of the key
            EntryKind kind = EntryKind::kInvoice;
            std::string reference;
            long long outstanding = 0;
        };
        // Keyed by account, then by date, type and trimmed reference, the same three fields the
        // ledger's items are grouped by below. Entries that share a key add into one figure, as
        // ledger items do, because the key cannot tell them apart.
        std::map<int, std::map<ItemKey, Owed>> owed;
        for (const LoggedEntry& e : log.entries()) {
            if (!e.invoice_or_credit_note()) continue;
            const ItemKey key{e.head.date, e.head.kind == EntryKind::kCreditNote ? kCreditNoteType : kInvoiceType,
                              trim_right(e.head.reference)};
            Owed& o = owed[e.head.account][key];
            // No entry stands at record 0, so a first of 0 marks a key just made. Later entries
            // under the key add to the sum but leave the first one's record in place for the
            // message.
            if (o.first == 0) o = {e.record, e.head.kind, std::get<2>(key), 0};
            o.outstanding += ledger_side(e);
        }
        // A second pass over the log, so that an allocation finds its item wherever in the file
        // the item's entry stands. An allocation to an item with no entry here is passed over, as
        // there is no figure to take it from.
        for (const LoggedEntry& e : log.entries()) {
            for (const EntryAllocation& a : e.allocations) {
                if (a.item_record == 0) continue;
                auto account = owed.find(e.head.account);
                if (account == owed.end()) continue;
                auto it = account->second.find({a.item_date, a.item_type, trim_right(a.item_reference)});
                // With a list sign of 1, an item of 12000 pence with 50.00 allocated to it comes
                // down to 7000, which an open-item ledger matches with an amount of 120.00 and
                // 50.00 paid.
                if (it != account->second.end()) it->second.outstanding -= pence_of(a.allocated * list_sign);
            }
        }
        for (const auto& [account, keys] : owed) {
            auto held = books_.items.find(account);
            if (held == books_.items.end()) continue;   // a chain the check could not follow, already named
            std::map<ItemKey, std::pair<long long, int>> ledger;   // outstanding, items
            for (const LedgerTransaction& t : held->second) {
                auto& [outstanding, count] = ledger[{t.date, t.type, trim_right(t.reference)}];
                outstanding += books_.open_item ? pence_of(t.amount - t.paid_or_balance) : pence_of(t.amount);
                ++count;
            }
            for (const auto& [key, o] : keys) {
                auto it = ledger.find(key);
                const std::string what = std::string(kind_word(o.kind)) + " " + o.reference + " (" + file_ +
                                         " record " + std::to_string(o.first) + ")";
                if (books_.open_item) {
                    // An item the ledger does not hold counts as 0, so one that was settled and
                    // dropped agrees, while one with 7000 pence still outstanding is reported as
                    // missing.
                    const long long on_ledger = it == ledger.end() ? 0 : it->second.first;
                    if (on_ledger != o.outstanding) {
                        problem_in(books_.balance_file, account,
                                   what + " leaves " + money(o.outstanding) + " outstanding but " + books_.transaction_file +
                                       (it == ledger.end() ? " holds no such item" : " holds " + money(on_ledger)));
                    }
                } else if (it != ledger.end() && it->second.first != o.outstanding) {
                    // For balance forward an item that is gone from the ledger is no problem; only
                    // one still held there is compared.
                    problem_in(books_.balance_file, account,
                               what + " is " + money(o.outstanding) + " but " + books_.transaction_file + " holds " +
                                   money(it->second.first));
                }
            }
        }
    }

    // Each run's end against its entries, and against the nominal file
    // while its postings are there.
    void run_ends(const EntriesLog& log) {
        const EntryPostingAccounts accounts{books_.control_account, books_.vat_account, books_.discount_account};
        for (const LoggedRunEnd& end : log.run_ends()) {
            if (end.head.run == 0) continue;
            std::map<int, long long> posted, entries_side;
            std::array<long long, kEntryVatCodes> goods{};
            long long vat = 0;
            // posted gathers the postings of the run's end and those its entries carry themselves;
            // entries_side is what the same entries come to by nominal_side(). The two must be
            // equal for each account.
            for (const EntryPosting& p : end.postings) posted[p.account] += pence_of(p.amount);
            for (const LoggedEntry* e : log.of_run(end.head.run)) {
                for (const EntryPosting& p : e->postings) posted[p.account] += pence_of(p.amount);
                for (const EntryLeg& leg : nominal_side(*e, accounts)) entries_side[leg.nominal_account] += leg.pence;
                // The VAT in a receipt's or payment's discount, as it went to the VAT account.
                if (e->receipt_or_payment()) vat += pence_of(e->head.vat * entry_ledger_sign(e->head.ledger));
                if (!e->invoice_or_credit_note()) continue;
                const double sign = entry_stored_sign(e->head);
                // Invoice VAT is taken off where discount VAT is added. With both signs 1, an
                // invoice's VAT of 20.00 and a receipt's discount VAT of 1.50 make -2000 + 150 =
                // -1850.
                vat -= pence_of(e->head.vat * sign);
                for (const EntryLine& line : e->lines) {
                    // VAT codes count from 1 and the array from 0, so a line of code 3 adds to
                    // goods[2].
                    goods[static_cast<std::size_t>(line.vat_code - 1)] += pence_of(line.net * sign);
                }
            }
            // Takes the accounts of both sides, so that one posted to with no entry behind it, or
            // the reverse, is still compared; the side that lacks it reads as 0.
            std::set<int> touched;
            for (const auto& [account, amount] : posted) touched.insert(account);
            for (const auto& [account, amount] : entries_side) touched.insert(account);
            for (int account : touched) {
                const long long a = posted[account], b = entries_side[account];
                if (a != b) {
                    problem(end.record, "the run's postings to account " + std::to_string(account) + " add to " +
                                            money(a) + " but its entries to " + money(b));
                }
            }
            for (std::size_t code = 0; code < goods.size(); ++code) {
                if (pence_of(end.head.goods[code]) != goods[code]) {
                    problem(end.record, "goods of VAT code " + std::to_string(code + 1) + " " +
                                            money(pence_of(end.head.goods[code])) + " but its entries' " + money(goods[code]));
                }
            }
            if (pence_of(end.head.vat) != vat) {
                problem(end.record, "VAT " + money(pence_of(end.head.vat)) + " but its entries' " + money(vat));
            }
            held_postings(end);
        }
    }

    // The run's postings while they are in the nominal file: its first one
    // there as recorded (a zeroise clears them all, and the next run may
    // post to the same records) means the run's postings are there, and
    // each must be.
    void held_postings(const LoggedRunEnd& end) {
        // Account, date, trimmed reference and pence must all agree. The record number alone
        // proves nothing, since a later run's posting may stand there.
        const auto held_as_recorded = [&](const EntryPosting& p) {
            auto it = books_.postings.find(p.record);
            if (it == books_.postings.end()) return false;
            const HeldNominalPosting& h = it->second;
            return h.account == p.account && h.posting.date == end.head.posting_date &&
                   trim_right(h.posting.reference) == trim_right(end.head.reference) &&
                   pence_of(h.posting.amount) == pence_of(p.amount);
        };
        if (end.postings.empty() || !held_as_recorded(end.postings.front())) return;   // gone since
        for (const EntryPosting& p : end.postings) {
            if (held_as_recorded(p)) continue;
            // Looked up again to say what stands there instead, which may be a different posting
            // or none at all.
            auto it = books_.postings.find(p.record);
            std::string held = "no posting on a chain";
            if (it != books_.postings.end()) {
                // The date is cast to long so that it prints as 240105 and not as 240105.000000.
                held = money(pence_of(it->second.posting.amount)) + " to account " + std::to_string(it->second.account) +
                       " dated " + std::to_string(static_cast<long>(it->second.posting.date)) + " " +
                       trim_right(it->second.posting.reference);
            }
            problem_in(books_.nominal_transaction_file, p.record,
                       held + ", where the run ended at " + file_ + " record " + std::to_string(end.record) + " posted " +
                           money(pence_of(p.amount)) + " to account " + std::to_string(p.account));
        }
    }

    const std::string& file_;
    const EntriesCheckBooks& books_;
    std::vector<CheckProblem>& out_;
};

}  // namespace

std::vector<CheckProblem> check_entries(const std::string& file_name, const std::string& bytes,
                                        const EntriesCheckBooks& books) {
    std::vector<CheckProblem> problems;
    EntriesLog log;
    try {
        log = EntriesLog::parse(file_name, bytes);
    } catch (const RunTimeError& damage) {
        // The reader ends its subject with the record number, so what follows the last space is
        // the number: SENTRIES record 12 gives 12. A subject without a space gives record 0.
        const std::string& subject = damage.subject();
        const std::size_t at = subject.rfind(' ');
        const long record = at == std::string::npos ? 0 : std::stol(subject.substr(at + 1));
        problems.push_back({file_name, record, 0, "damaged: the file is not checked past it"});
        // A parse that throws leaves no partial log, so the entries before the damage are not
        // checked either.
        return problems;
    }
    EntriesChecker(file_name, books, problems).run(log);
    return problems;
}

}  // namespace daybook
