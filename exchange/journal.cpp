// Building the journal: the ledger items, what makes each account's items
// up to its balance, the nominal postings, and the text of it all.
#include "exchange/journal.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "exchange/exchange_text.h"
#include "exchange/journal_entries.h"

namespace daybook {

namespace {

// Builds an hledger journal in memory from the books of both ledgers and returns it as text with a
// list of warnings. JournalBuilder gathers Entry values from the ledger items, the nominal
// postings and the entries files, each through add(), then sorts and prints them in text(). What
// the entries files show must be known first, because the other two passes leave it out so that
// nothing is counted twice. Amounts are whole pence, and what the records do not explain becomes a
// transaction that carries the difference.
constexpr std::size_t kAmountEnd = 60;

// One posting line of a transaction: an account's full name, with ":" between its levels, and a
// signed amount.
struct Leg {
    std::string account;
    long long pence = 0;
};

// The characters of UTF-8 text: its bytes that start one.
std::size_t characters(const std::string& utf8) {
    std::size_t count = 0;
    // A byte of the form 10xxxxxx continues a character and is not counted: "£5.00" is six bytes
    // but five characters. Counting bytes would put the amounts out of line.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

// A transaction before it is printed. The date is ISO text, so comparing strings puts the days in
// order.
struct Entry {
    std::string date;
    int rank = 1;          // 0 for openings and balances brought forward, first on their day
    std::string code;
    std::string description;
    std::vector<Leg> legs;
    std::string comment;
    // Kept apart from `code`, in which code_text may have changed characters; comparing against
    // that could split a run.
    std::string code_reference;   // the reference as stored, for grouping postings
};

// hledger reads a description up to ";" (a comment) and a code up to ")".
std::string description_text(std::string text) {
    std::replace(text.begin(), text.end(), ';', ',');
    return text;
}

std::string code_text(std::string text) {
    for (char& c : text) {
        // The code is printed between brackets, so "A(1)" is written as "A-1-".
        if (c == '(' || c == ')' || c == ';') c = '-';
    }
    return text;
}

// A name as a description shows it: UTF-8, blanks run together.
std::string shown_name(std::string_view stored) {
    std::string shown;
    for (char c : exported_text(stored)) {
        // Drops a blank at the start or after another blank, and the loop below takes one off the
        // end: " SMITH   LTD " is shown as "SMITH LTD". A single blank in a name is kept.
        if (c == ' ' && (shown.empty() || shown.back() == ' ')) continue;
        shown += c;
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

std::string_view type_word(char type) {
    switch (type) {
    case kInvoiceType: return "Invoice";
    case kCreditNoteType: return "Credit note";
    case kCashType: return "Cash";
    default: return "Item";
    }
}

// Used for one build: the entries and accounts pile up in the members and are not cleared. It
// keeps a reference to the books, which must outlive it.
class JournalBuilder {
public:
    JournalBuilder(const CompanyBooks& books, std::string fallback_date)
        : books_(books), fallback_(std::move(fallback_date)) {}

    Journal build() {
        warnings_ = names_.warnings;
        // Filled for both ledgers before anything else, since the passes below look their ledger
        // up with at(), which throws when it is absent.
        for (const LedgerBooksRead* read : {&books_.sales, &books_.purchase}) entries_files_[read->ledger] = entries_in_journal(*read);
        for (const LedgerBooksRead* read : {&books_.sales, &books_.purchase}) ledger(*read, names_.of(read->ledger));
        for (const LedgerBooksRead* read : {&books_.sales, &books_.purchase}) nominal(*read, names_.of(read->ledger).nominal);
        for (const LedgerBooksRead* read : {&books_.sales, &books_.purchase}) posted_entries(*read, names_.of(read->ledger));
        // Comes last, because text() prints the accounts and entries that the passes have
        // collected.
        return {text(), warnings_};
    }

private:
    // iso_date gives "" for a stored number that is no date of the calendar; a transaction needs a
    // date, so another one stands in.
    std::string date_or(float stored, const std::string& otherwise) {
        const std::string date = iso_date(stored);
        return date.empty() ? otherwise : date;
    }

    void add(Entry entry) {
        // Collects the names for the account list at the head of the journal. An entry put into
        // entries_ by another way would leave its accounts undeclared.
        for (const Leg& leg : entry.legs) accounts_.insert(leg.account);
        entries_.push_back(std::move(entry));
    }

    // Shows each account so that its transactions add up to its aged balance. `carried` follows
    // what has been shown, and the rest becomes a balance brought forward. With a balance of
    // 500.00, an item of 300.00 and unallocated cash of -50.00, 250.00 is carried and 250.00
    // brought forward.
    void ledger(const LedgerBooksRead& read, const LedgerNames& names) {
        const std::string file = read.ledger == 'S' ? "STRAN" : "PTRAN";
        const std::string& contra = names.contra;
        const EntriesInJournal& entries = entries_files_.at(read.ledger);
        // A record the map lacks has nothing to add or take off, hence 0.
        const auto carried_by = [](const std::map<long, long long>& by_record, long record) {
            auto it = by_record.find(record);
            return it == by_record.end() ? 0LL : it->second;
        };
        for (const LedgerAccount& a : read.accounts) {
            // at() throws for a number without a name, so `names` must cover the accounts of the
            // same books.
            const std::string& name = names.accounts.at(a.number);
            const std::string shown = shown_name(a.name.account_name);
            const std::string account_date = date_or(a.balance.last_transaction_date, fallback_);
            const auto posted = [&](std::string date, int rank, std::string code, std::string description,
                                    long long pence, std::string comment) {
                // Two legs of opposite sign, so a transaction made here balances whatever the
                // amount.
                add({std::move(date), rank, code_text(std::move(code)), description_text(std::move(description)),
                     {{name, pence}, {contra, -pence}}, std::move(comment), ""});
            };
            // The entries of the account are transactions of their own
            // (posted_entries); the items they stand for are not shown again.
            long long carried = 0;
            // Starts from what the entries of posted_entries put on this account. Left out, that
            // sum would turn up again in the balance brought forward.
            if (auto it = entries.ledger_carried.find(a.number); it != entries.ledger_carried.end()) carried = it->second;
            std::string first_date;
            for (const LedgerItem& item : a.items) {
                // Skipped without touching `carried`, as an item shown by its entry is already in
                // the starting figure.
                if (entries.items_shown.count(item.record)) continue;
                const LedgerTransaction& t = item.transaction;
                std::string date = iso_date(t.date);
                if (date.empty()) {
                    warnings_.push_back(file + " record " + std::to_string(item.record) +
                                        " has no date of the calendar; dated " + account_date);
                    date = account_date;
                }
                if (first_date.empty()) first_date = date;
                std::string description = std::string(type_word(t.type)) + " " + shown;
                const std::string status(status_name(t.status));
                if (!trimmed(status).empty()) description += " (" + trimmed(status) + ")";
                // An item from before the entries file, as it stood before the
                // month-ends took off what the entries' receipts paid.
                const long long amount = pence_of(t.amount) + carried_by(entries.item_amount_added, item.record);
                // Gives the item's stored amount plus what was added back for it: one standing at
                // 80.00 with 20.00 added is shown as 100.00, as the 20.00 is taken off by the
                // entry that carries it.
                posted(date, 1, trimmed(exported_text(t.reference)), description, amount,
                       file + " record " + std::to_string(item.record));
                carried += amount;
                // Open item: what was paid this month is taken off the item,
                // less what the entries' receipts carry.
                if (read.open_item) {
                    // With 50.00 paid on the item and 20.00 of it carried by entries, 30.00 is
                    // left to show, posted as -30.00. Taking the full 50.00 would count the 20.00
                    // twice.
                    const long long paid =
                        pence_of(t.paid_or_balance) - carried_by(entries.item_paid_carried, item.record);
                    if (paid != 0) {
                        posted(date, 1, trimmed(exported_text(t.reference)),
                               "Allocated this month " + shown, -paid,
                               file + " record " + std::to_string(item.record));
                        carried -= paid;
                    }
                }
            }
            long long unallocated = pence_of(a.balance.unallocated_cash);
            if (auto it = entries.unallocated_carried.find(a.number); it != entries.unallocated_carried.end()) {
                // That part is already in `carried` through the entries.
                unallocated -= it->second;   // left unallocated by the entries' receipts
            }
            if (unallocated != 0) {
                posted(account_date, 1, "", "Unallocated cash " + shown, unallocated, "");
                carried += unallocated;
            }
            // The aged balance includes the unallocated cash, which is why that had to be added to
            // `carried` before the two are compared.
            const long long balance = aged_balance(a.balance);
            if (balance != carried) {
                // Dated as the first item shown, or by the account when there is none. Rank 0 puts
                // it ahead of that day's other transactions.
                posted(first_date.empty() ? account_date : first_date, 0, "", "Balance brought forward " + shown,
                       balance - carried, "");
            }
        }
    }

    // Shows a nominal file as opening balances, runs of postings and, where an account's balance
    // does not follow from these, a correcting transaction. Warnings name the places where the
    // figures disagree.
    void nominal(const LedgerBooksRead& read, const std::map<int, std::string>& names) {
        const std::string& file = read.nominal_file;
        std::vector<const NominalLedgerAccount*> kept;
        for (const NominalLedgerAccount& n : read.nominal) {
            // Accounts without a name in the map are left out here, so names.at() below cannot
            // fail for those kept.
            if (names.count(n.number)) kept.push_back(&n);
        }
        const std::set<long>& shown = entries_files_.at(read.ledger).shown_postings;

        std::string first_date;
        for (const NominalLedgerAccount* n : kept) {
            for (const NominalPostingRecord& p : n->postings) {
                const std::string date = iso_date(p.posting.date);
                // The earliest posting date over the kept accounts, found by comparing ISO texts.
                // It dates the opening balances, which have to stand before the postings.
                if (!date.empty() && (first_date.empty() || date < first_date)) first_date = date;
            }
        }
        if (first_date.empty()) first_date = fallback_;

        // The brought-forward balances, opened against the opening balances.
        Entry opening{first_date, 0, "", "Opening balances " + file, {}, "", ""};
        long long opened = 0;
        for (const NominalLedgerAccount* n : kept) {
            const long long bf = pence_of(n->account.balance_brought_forward);
            if (bf == 0) continue;
            opening.legs.push_back({names.at(n->number), bf});
            opened += bf;
        }
        if (!opening.legs.empty()) {
            // Balances of 100.00 and -60.00 add to 40.00, so -40.00 goes to the opening balances
            // account. When they cancel out, no such leg is needed.
            if (opened != 0) opening.legs.push_back({std::string(kOpeningBalances), -opened});
            add(std::move(opening));
        }

        // The postings of a posting run are records one after another in
        // the nominal transaction file, of one date and reference: each run
        // is one transaction.
        struct Posted {
            // The place in the transaction file, by which the postings of different accounts are
            // put back into runs.
            long record;
            int account;
            std::string date;
            std::string reference;
            long long pence;
        };
        std::vector<Posted> posted;
        for (const NominalLedgerAccount* n : kept) {
            // Reckons the account anew from its brought-forward balance and postings, to be
            // compared with the stored balance below.
            long long carried = pence_of(n->account.balance_brought_forward);
            std::string last_date = first_date;
            for (const NominalPostingRecord& p : n->postings) {
                std::string date = iso_date(p.posting.date);
                if (date.empty()) {
                    warnings_.push_back(transaction_file(file) + " record " + std::to_string(p.record) +
                                        " has no date of the calendar; dated " + first_date);
                    date = first_date;
                }
                last_date = date;
                const long long amount = pence_of(p.posting.amount);
                // A run shown by its entries is not shown again as postings.
                if (!shown.count(p.record)) {
                    // Only the showing is skipped: the amount still counts in `carried`, because
                    // the stored balance includes it.
                    posted.push_back({p.record, n->number, date, trimmed(exported_text(p.posting.reference)), amount});
                }
                carried += amount;
            }
            // Brought forward 100.00 and a posting of 50.00 make 150.00. If the stored balance is
            // 160.00, 10.00 is put to the account and -10.00 to the difference account, so the
            // journal ends at the stored figure.
            const long long current = pence_of(n->account.current_balance);
            if (current != carried) {
                warnings_.push_back(file + " account " + std::to_string(n->number) + ": current balance " +
                                    decimal_text(current) + " but brought forward and postings make " +
                                    decimal_text(carried) + "; the difference is put to " +
                                    std::string(kNominalDifference));
                add({last_date, 1, "", description_text("Balance not carried by postings " + file),
                     {{names.at(n->number), current - carried}, {std::string(kNominalDifference), carried - current}},
                     "", ""});
            }
        }
        // The postings were collected account by account; a run can be seen only in the order of
        // the records.
        std::sort(posted.begin(), posted.end(), [](const Posted& a, const Posted& b) { return a.record < b.record; });
        // A run posts once to each account it touches, so a second posting
        // to an account starts the next run of the same day and reference.
        struct Run {
            // `last` is the record the next posting must follow directly, and `accounts` holds the
            // accounts the run has posted to so far.
            Entry entry;
            long first, last;
            std::set<int> accounts;
        };
        std::vector<Run> runs;
        for (const Posted& p : posted) {
            // Records 10, 11 and 12 of one date and reference, to accounts 1, 2 and 1, make two
            // runs: 10-11 and 12. A gap in the numbers also starts a new one, as where a posting
            // was left out above because its entry shows it.
            if (runs.empty() || p.date != runs.back().entry.date || p.reference != runs.back().entry.code_reference ||
                p.record != runs.back().last + 1 || runs.back().accounts.count(p.account)) {
                runs.push_back({{p.date, 1, code_text(p.reference), description_text(run_description(p.reference, file)),
                                 {}, "", p.reference},
                                p.record, p.record, {}});
            }
            runs.back().accounts.insert(p.account);
            runs.back().entry.legs.push_back({names.at(p.account), p.pence});
            runs.back().last = p.record;
        }
        for (Run& run : runs) {
            const std::string records = transaction_file(file) + (run.first == run.last ? " record " : " records ") +
                                        std::to_string(run.first) +
                                        (run.first == run.last ? "" : "-" + std::to_string(run.last));
            run.entry.comment = records;
            long long sum = 0;
            for (const Leg& leg : run.entry.legs) sum += leg.pence;
            // A run must add to nothing to be a valid transaction. Legs of 120.00 and -100.00
            // leave 20.00, so a leg of -20.00 is added and a warning given.
            if (sum != 0) {
                warnings_.push_back(file + " postings of " + run.entry.date + " " + run.entry.code_reference + " (" +
                                    records + ") add to " + decimal_text(sum) + ", not 0.00; balanced to " +
                                    std::string(kNominalDifference));
                run.entry.legs.push_back({std::string(kNominalDifference), -sum});
            }
            // Added only now, as the comment and the balancing leg depend on the whole run.
            add(std::move(run.entry));
        }
    }

    // Each entry of the entries file at its own date: the customer's or
    // supplier's side, a transfer with the ledger's other side (its control
    // account) as every ledger item is, and the nominal side while its
    // run's postings are still in the nominal file.
    void posted_entries(const LedgerBooksRead& read, const LedgerNames& names) {
        const std::string file(entries_file_name(read.ledger));
        const auto nominal_name = [&](int account) {
            auto it = names.nominal.find(account);
            // A nominal account without a name is still shown, under the heading for accounts not
            // placed, so that its amount is not lost.
            return it != names.nominal.end() ? it->second : std::string(kNotPlaced) + ":ACCOUNT " + std::to_string(account);
        };
        for (const JournalEntry& e : entries_files_.at(read.ledger).entries) {
            std::string description = e.description;
            Entry out{e.date.empty() ? fallback_ : e.date, 1, code_text(e.code), "", {},
                      file + " record " + std::to_string(e.record), ""};
            // An account number of 0 means the entry has no customer's or supplier's side, and it
            // may then consist of nominal legs alone.
            if (e.ledger_account != 0) {
                auto it = names.accounts.find(e.ledger_account);
                // An account deleted since stands under the ledger as its number.
                const std::string name = it != names.accounts.end()
                                             ? it->second
                                             : names.contra + ":ACCOUNT " + std::to_string(e.ledger_account);
                // Takes the last level of the name. With no ":" in it, rfind gives npos, and
                // adding 1 wraps to 0, so the whole name is taken.
                description += " " + name.substr(name.rfind(':') + 1);
                out.legs.push_back({name, e.ledger_pence});
                out.legs.push_back({names.contra, -e.ledger_pence});
            }
            // With nominal legs present, the accounts appear as posting lines of their own; the
            // description names one only when there are none.
            if (e.through != 0 && e.nominal.empty()) {
                const std::string through = nominal_name(e.through);
                description += " through " + through.substr(through.rfind(':') + 1);
            }
            for (const JournalEntryLeg& leg : e.nominal) out.legs.push_back({nominal_name(leg.nominal_account), leg.pence});
            // An entry with neither side has nothing to print, as a transaction needs postings.
            if (out.legs.empty()) continue;
            out.description = description_text(description);
            add(std::move(out));
        }
    }

    // SDBSUMM's postings are in SDBTRANS, PDBSUMM's in PDBTRANS, NOMINAL's in NOMTRANS.
    static std::string transaction_file(const std::string& file) {
        if (file == "NOMINAL") return "NOMTRANS";
        return file.substr(0, 3) + "TRANS";
    }

    // The daybook runs are recognised by the reference alone; the file name tells the two nominal
    // files apart in the description.
    static std::string run_description(const std::string& reference, const std::string& file) {
        if (reference == "S.D.B.") return "Sales daybook " + file;
        if (reference == "P.D.B.") return "Purchase daybook " + file;
        return "Nominal postings " + file;
    }

    std::string text() {
        // Day first, then rank, so openings precede the day's other transactions. The stable sort
        // keeps the rest of a day in the order added: ledger items, then nominal postings, then
        // entries.
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return std::tie(a.date, a.rank) < std::tie(b.date, b.rank);
        });
        std::string out = "; " + exported_text(books_.company_name) + "\n";
        out += "; The nominal accounts of both daybook summaries stand under assets, liabilities, equity, income and\n"
               "; expenses by their groups in the posting tables; customers are sub-accounts of " +
               names_.sales.contra + ",\n; suppliers of " + names_.purchase.contra + ".\n\n";
        out += "commodity \u00A3\n    format \u00A31000.00\n\n";
        // The set gives each name once and in order, however many entries use it.
        for (const std::string& account : accounts_) out += "account " + account + "\n";
        for (const Entry& e : entries_) {
            // The code and its brackets are left out when it is empty.
            out += "\n" + e.date + (e.code.empty() ? "" : " (" + e.code + ")") + " " + e.description;
            if (!e.comment.empty()) out += "  ; " + e.comment;
            out += "\n";
            for (const Leg& leg : e.legs) {
                // Two blanks at least end the account name; amounts end in
                // one column when the names leave room.
                const std::string line = "    " + leg.account;
                const std::string amount = pounds_text(leg.pence);
                const std::size_t used = characters(line) + characters(amount);
                // A line of 30 characters and an amount of 7 use 37, so 23 blanks make the amount
                // end at column 60. From 59 used, two blanks are written and the amount runs past
                // the column, since hledger would take a single blank as part of the account name.
                out += line + std::string(used + 2 <= kAmountEnd ? kAmountEnd - used : 2, ' ') + amount + "\n";
            }
        }
        return out;
    }

    const CompanyBooks& books_;
    // Initialised from books_, so it must stay declared after it: members are set up in the order
    // of their declaration.
    const JournalNames names_ = journal_names(books_);
    std::string fallback_;
    std::map<char, EntriesInJournal> entries_files_;   // what each ledger's entries file shows
    std::vector<Entry> entries_;
    // Filled by add() alone.
    std::set<std::string> accounts_;
    std::vector<std::string> warnings_;
};

}  // namespace

long long aged_balance(const AccountBalance& b) {
    // Each field is turned into pence before adding, so the sum is exact in whole pence and can be
    // compared with != in ledger().
    return pence_of(b.current_month) + pence_of(b.one_month) + pence_of(b.two_months) +
           pence_of(b.three_months_plus) + pence_of(b.unallocated_cash);
}

Journal build_journal(const CompanyBooks& books, const std::string& fallback_date) {
    // The builder lasts for this one expression; the Journal it returns holds its own text and
    // warnings.
    return JournalBuilder(books, fallback_date).build();
}

}  // namespace daybook
