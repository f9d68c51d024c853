// Reading a bank account's books, and each change to its statement file as
// one update.
#include "reports/bank_books.h"

#include <map>
#include <set>

#include "core/money.h"
#include "platform/machine.h"
#include "reports/bank_matching.h"
#include "store/suite_settings.h"
#include "store/update.h"

namespace daybook {

namespace {

// The pairs of every match that was made and then ended: never matched
// again automatically.
TakenApart taken_apart(const BankStatement& statement) {
    TakenApart pairs;
    // An ended match gives every line paired with every movement: two lines and three movements
    // make six pairs. Live matches add none.
    for (const BankMatch& m : statement.matches()) {
        if (m.live()) continue;
        for (long line : m.lines) {
            for (const MatchedMovement& movement : m.movements) pairs.insert({line, movement.id});
        }
    }
    return pairs;
}

// An amount as a message gives it: "12.50", "-12.50".
std::string money_words(double amount) {
    std::string text = format_money(amount);
    // Drops the padding in front, so that the sign stands next to the figures.
    text.erase(0, text.find_first_not_of(' '));
    return (amount < 0 ? "-" : "") + text;
}

// Copies the movement's date and amount beside its id, so the match record carries them itself.
MatchedMovement matched(const BookMovement& m) { return {m.id, m.date, m.amount}; }

BankMatchHead match_head(char how, const BankStamp& stamp) {
    BankMatchHead head;
    head.how = how;
    head.made = stamp.made;
    head.host = stamp.host;
    head.process = stamp.process;
    return head;
}

}  // namespace

std::optional<BusinessAccount> business_bank_account(const BusinessSummaries& summaries, int number) {
    const std::vector<BusinessAccount> banks = business_accounts(summaries, "FD");
    // Account numbers start at 1 and the vector at 0. The range is checked before the cast, so 0
    // or a negative number gives nothing.
    if (number < 1 || number > static_cast<int>(banks.size())) return std::nullopt;
    return banks[static_cast<std::size_t>(number - 1)];
}

int bank_matching_days(const Drives& drives) {
    return read_suite_settings(drives).bank_matching_days.value_or(kDefaultBankMatchingDays);
}

BankStamp bank_stamp(const Clock* clock) {
    const SystemClock system;
    // Room for the 14 digits of the stamp and a terminator; the text is copied into a string
    // before this buffer goes.
    char text[15];
    return {std::string(stamp_text((clock ? *clock : static_cast<const Clock&>(system)).now(), text)), host_name(),
            static_cast<long>(current_pid())};
}

// The drives, summaries and clock are kept by reference or pointer, so they must outlive this
// object. The prefix and account are its own.
BankBooks::BankBooks(const Drives& drives, std::string prefix, const BusinessSummaries& summaries,
                     BusinessAccount account, const Clock* clock)
    : drives_(drives), prefix_(std::move(prefix)), summaries_(summaries), account_(std::move(account)), clock_(clock) {
    refresh();
}

void BankBooks::refresh() {
    entries_ = read_business_entries(drives_, prefix_);
    statement_ = BankStatement::read(drives_, prefix_ + file_name());
    // Must follow the reading of entries_, from which the movements are worked out. Replacing the
    // vector ends the life of pointers that movement() gave out earlier.
    movements_ = book_movements(entries_.sales, entries_.purchase, account_);
}

// Null when no movement has the id; otherwise a pointer into movements_, good until the next
// refresh.
const BookMovement* BankBooks::movement(const MovementId& id) const {
    for (const BookMovement& m : movements_) {
        if (m.id == id) return &m;
    }
    return nullptr;
}

void BankBooks::change(const std::function<void(BankStatementWriter&, const BankStatement&)>& change, bool create) {
    {
        // The inner block ends the file access, update and writer before refresh reads the files
        // again.
        FileAccess files(drives_);
        const std::string dos_name = prefix_ + file_name();
        if (!open_bank_statement_file(files, drives_, kBankFile, dos_name)) {
            // With no file and no leave to make one, the callback is not run and nothing is read
            // again.
            if (!create) return;
            create_bank_statement_file(files, kBankFile, dos_name);
        }
        Update update(files);
        BankStatementWriter writer(files, kBankFile);
        // The hold comes before the read, so the callback decides on contents that other terminals
        // cannot change before the commit.
        writer.hold();
        const BankStatement now = BankStatement::read(files, kBankFile);
        change(writer, now);
        // Reached once the callback returns, even when it refused and wrote nothing. An exception
        // from it skips the commit.
        update.commit();
    }
    refresh();
}

int BankBooks::match_automatically(int window_days) {
    int made = 0;
    change([&](BankStatementWriter& writer, const BankStatement& now) {
        if (now.empty()) return;
        std::vector<MatchingLine> lines;
        for (const FiledLine& l : now.lines()) {
            if (!now.match_of_line(l.record))
                lines.push_back({l.record, l.line.date, pence_of(l.line.amount), l.line.reference});
        }
        // free and movements are filled in step, so an index from the matching finds the same
        // movement in both. The pointers stay good because movements_ is not replaced until the
        // callback is done.
        std::vector<const BookMovement*> free;
        std::vector<MatchingMovement> movements;
        for (const BookMovement& m : movements_) {
            if (now.match_of(m.id)) continue;
            free.push_back(&m);
            movements.push_back({m.id, m.date, pence_of(m.amount), m.reference});
        }
        // One stamp is taken for the whole run, so all its matches carry the same time.
        const BankStamp stamp = bank_stamp(clock_);
        for (const AutomaticMatch& pair : automatic_matches(lines, movements, window_days, taken_apart(now))) {
            writer.append(match_head(BankMatchHead::kAutomatic, stamp), {lines[pair.line].record},
                          {matched(*free[pair.movement])});
            ++made;
        }
    });
    return made;
}

std::string BankBooks::match_by_hand(const std::vector<long>& lines, const std::vector<MovementId>& movements) {
    if (lines.empty() || movements.empty()) return "A MATCH NEEDS A STATEMENT LINE AND A BOOK ENTRY";
    std::string refusal;
    change([&](BankStatementWriter& writer, const BankStatement& now) {
        long long statement = 0, books = 0;
        for (long record : lines) {
            const FiledLine* line = now.line_at(record);
            // Checked against the file as just read, since the user's screen may be older than
            // another terminal's match.
            if (!line || now.match_of_line(record)) {
                refusal = "MATCHED ALREADY - ON ANOTHER TERMINAL?";
                return;
            }
            statement += pence_of(line->line.amount);
        }
        std::vector<MatchedMovement> matched_movements;
        for (const MovementId& id : movements) {
            // The movement comes from the last refresh, while whether it is matched comes from the
            // fresh statement.
            const BookMovement* m = movement(id);
            if (!m || now.match_of(id)) {
                refusal = "MATCHED ALREADY - ON ANOTHER TERMINAL?";
                return;
            }
            books += pence_of(m->amount);
            matched_movements.push_back(matched(*m));
        }
        // Only the totals must agree: lines of 30.00 and 20.00 match one movement of 50.00, as
        // 5000 = 5000 pence. Nothing has been written by this point, so a refusal leaves the file
        // as it was.
        if (statement != books) {
            refusal = "THE AMOUNTS DIFFER BY " + money_words(pounds_of(statement - books)) + " - NOT MATCHED";
            return;
        }
        writer.append(match_head(BankMatchHead::kByHand, bank_stamp(clock_)), lines, matched_movements);
    });
    return refusal;
}

std::string BankBooks::unmatch(long match) {
    std::string refusal;
    change([&](BankStatementWriter& writer, const BankStatement& now) {
        const BankMatch* m = now.match_at(match);
        // A match ended meanwhile is refused, so it is not ended twice.
        if (!m || !m->live()) {
            refusal = "NOT MATCHED NOW - ON ANOTHER TERMINAL?";
            return;
        }
        const BankStamp stamp = bank_stamp(clock_);
        // The ending is a record added to the file. The match itself stays there, no longer live,
        // and taken_apart uses it to keep match_automatically from making the same pairs again.
        writer.append(BankUnmatch{match, stamp.made, stamp.host, stamp.process});
    });
    return refusal;
}

}  // namespace daybook
