// Reading a bank's statement, and taking its new lines into the account's
// bank statement file.
#include "exchange/bank_import.h"

#include <algorithm>

#include "exchange/bank_statement_csv.h"
#include "exchange/bank_statement_ofx.h"
#include "core/common_area.h"
#include "core/dates.h"
#include "core/money.h"
#include "reports/bank_books.h"
#include "reports/bank_matching.h"
#include "setup/common_area_fill.h"

namespace daybook {

namespace {

// The leading blanks of format_money are dropped so that the amount can stand inside a sentence,
// and the minus sign is put in front here.
std::string money_text(double amount) {
    std::string text = format_money(amount);
    text.erase(0, text.find_first_not_of(' '));
    return (amount < 0 ? "-" : "") + text;
}

std::string lines_text(std::size_t count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

// Amounts are compared in whole pence, so two doubles that differ only in their last binary digits
// still agree. An opening balance is never the same as a line read, whatever its date and amount.
// Ids decide only when both lines have one: two payments of 4.50 to one shop on one day are
// different lines if their ids differ, but count as the same if either has none.
bool same_line(const StatementLine& filed, const BankFileLine& read) {
    if (filed.opening() || filed.date != read.date || pence_of(filed.amount) != pence_of(read.amount)) return false;
    if (filed.description != read.description) return false;
    return filed.bank_id.empty() || read.bank_id.empty() || filed.bank_id == read.bank_id;
}

// What an import adds to the file as it stands now.
class StatementTaker {
public:
    // Only references are kept, so the statement read, the account, the stamp and the report must
    // all outlive the taker.
    StatementTaker(const BankFileStatement& read, const BusinessAccount& account, const BankStamp& stamp,
                   ImportReport& report)
        : read_(read), account_(account), stamp_(stamp), report_(report) {}

    // Runs inside the update of the statement file, comparing the lines read with `now`. The head
    // is written first, then any opening balance, then the new lines.
    void take(BankStatementWriter& writer, const BankStatement& now) {
        std::vector<const StatementLine*> filed;
        std::optional<float> opening_date;
        for (const FiledLine& l : now.lines()) {
            if (l.line.opening()) opening_date = l.line.date;
            else filed.push_back(&l.line);
        }
        std::vector<const BankFileLine*> added;
        for (const BankFileLine& l : read_.lines) {
            // Dates are compared by day count because YYMMDD numbers do not sort across the
            // century: 1 January 2000 is 101 and 31 December 1999 is 991231. A line dated on the
            // opening day itself is kept; an earlier one is already inside the opening balance and
            // would count twice.
            if (opening_date && day_count(l.date) < day_count(*opening_date)) {
                report_.notes.push_back("line " + std::to_string(l.line) + ": " + date_text_from_number(l.date) +
                                        " is before the opening balance of the statement file (" +
                                        date_text_from_number(*opening_date) + "): not added");
                continue;
            }
            // A filed line already paired is null and is passed over. With one filed line and two
            // identical lines read, the first read pairs with it and the second is added.
            const auto same = std::find_if(filed.begin(), filed.end(), [&](const StatementLine* f) { return f && same_line(*f, l); });
            if (same != filed.end()) {
                *same = nullptr;   // each line of the file stands for one line read
                ++already_;
                continue;
            }
            added.push_back(&l);
        }
        // With nothing new, nothing is written: the import is not counted and the head keeps its
        // closing balance, even if the file read has a later one.
        if (added.empty()) return;

        BankFileHead head = now.head().value_or(BankFileHead{});
        if (!now.head()) {
            head.bank_account = account_.number;
            head.sales_account = account_.sales;
            head.purchase_account = account_.purchase;
            head.created = stamp_.made;
        }
        head.imports += 1;
        // An older statement imported after a newer one must not put the closing balance back, so
        // the head takes the read balance only when its date is the same or later. The balance can
        // be dereferenced because import_bank_statement returns early without one.
        if (!now.head() || head.closing_date == 0 || day_count(read_.closing_date) >= day_count(head.closing_date)) {
            head.closing_balance = *read_.closing_balance;
            head.closing_date = read_.closing_date;
        }
        writer.write_head(head);
        // The opening balance is written only into a file with no lines yet; in a later import the
        // lines already filed account for it. It goes before the lines it precedes.
        if (now.lines().empty()) append_opening(writer, head.imports);
        for (const BankFileLine* l : added) writer.append(filed_line(*l, head.imports));
        added_ = added.size();
    }

    std::size_t added() const { return added_; }
    std::size_t already() const { return already_; }

private:
    // The import number ties each line to the head's count at the time it was added. The line's
    // kind stays at its default, unlike that of the opening balance.
    StatementLine filed_line(const BankFileLine& l, int import) const {
        StatementLine line;
        line.date = l.date;
        line.amount = l.amount;
        line.balance = l.balance;
        line.description = l.description;
        line.reference = l.reference;
        line.bank_id = l.bank_id;
        line.import = import;
        line.source = read_.source;
        return line;
    }

    // The balance before the first line, where the lines do not start from
    // nothing: the first line's balance less its amount where the bank gives
    // it, so that a line missing further on stays a difference to be found
    // rather than going into the opening; else the bank's balance less the
    // lines it holds.
    void append_opening(BankStatementWriter& writer, int import) {
        // There is a first line here, because take returns before this when no line is to be
        // added.
        const BankFileLine& first = read_.lines.front();
        long long before = 0;
        if (first.balance) {
            // A first line of -30.00 leaving a balance of 120.00 gives 12000 + 3000 = 15000 pence,
            // an opening balance of 150.00.
            before = pence_of(*first.balance) - pence_of(first.amount);
        } else {
            before = pence_of(*read_.closing_balance);
            for (const BankFileLine& l : read_.lines) {
                // Lines dated after the closing date are not in the bank's balance, so they are
                // not taken off it. A balance of 100.00 with lines of 40.00 and -10.00 up to its
                // date gives 70.00 before them.
                if (day_count(l.date) <= day_count(read_.closing_date)) before -= pence_of(l.amount);
            }
        }
        if (before == 0) return;
        StatementLine opening;
        opening.line_kind = StatementLine::kOpeningBalance;
        // Dated as the first line, so that a later import can still add other lines of that same
        // day.
        opening.date = read_.lines.front().date;
        opening.amount = pounds_of(before);
        opening.description = std::string(kOpeningBalanceText);
        opening.import = import;
        opening.source = read_.source;
        writer.append(opening);
        report_.notes.push_back("the balance before the first line, " + money_text(opening.amount) +
                                ", is the statement file's opening balance, to be matched as a line");
    }

    const BankFileStatement& read_;
    const BusinessAccount& account_;
    const BankStamp& stamp_;
    ImportReport& report_;
    std::size_t added_ = 0;
    std::size_t already_ = 0;
};

}  // namespace

// Problems found in the account, the file or its balance return before the books are opened, so a
// refused import leaves the statement file as it was. After that come the update, the automatic
// matching and the notes, in that order.
ImportReport import_bank_statement(const Drives& drives, std::string_view bytes, const BankImportOptions& options) {
    ImportReport report;
    CommonArea common;
    take_status_line(common, read_installation_status(drives));
    const std::string prefix = data_path_prefix(common);
    const BusinessSummaries summaries = read_business_summaries(drives, prefix);
    const std::optional<BusinessAccount> account = business_bank_account(summaries, options.account);
    if (!account) {
        report.problems.push_back({0, "the posting tables have no bank account " + std::to_string(options.account) +
                                          " (they have " + std::to_string(business_accounts(summaries, "FD").size()) +
                                          ")"});
        return report;
    }
    BankFileStatement read = looks_like_ofx(bytes) ? read_ofx_statement(bytes, options.encoding, report)
                                                   : read_csv_statement(bytes, options.encoding, report);
    // Asked only when no other problem was found: when every row was refused, the reasons are
    // listed already.
    if (report.ok() && read.lines.empty()) report.problems.push_back({0, "the file holds no statement lines"});
    if (!report.ok()) {
        sort_problems(report);
        return report;
    }
    // Must come before the code below that uses the first and last lines. The CSV reader leaves
    // closing_balance unset, so the test for a balance has to wait until this has run.
    settle_statement_order(read, report);
    if (read.closing_balance && options.opening) {
        report.notes.push_back("--opening is not used: the file gives the bank's own balance");
    } else if (!read.closing_balance && options.opening) {
        // An opening of 100.00 with lines of 25.50 and -40.00 gives 10000 + 2550 - 4000 = 8550
        // pence, a closing balance of 85.50 at the last line's date.
        long long pence = pence_of(*options.opening);
        for (const BankFileLine& l : read.lines) pence += pence_of(l.amount);
        read.closing_balance = pounds_of(pence);
        read.closing_date = read.lines.back().date;
    } else if (!read.closing_balance) {
        report.problems.push_back({0, "the file gives no balance (no balance column, no OFX ledger balance): give the "
                                      "balance before its first line with --opening AMOUNT"});
        return report;
    }

    BankBooks books(drives, prefix, summaries, *account, options.clock);
    const BankStamp stamp = bank_stamp(options.clock);
    StatementTaker taker(read, *account, stamp, report);
    // The taker is given the statement as it stands within the update, and its counts are read
    // only after the update returns.
    books.change([&](BankStatementWriter& writer, const BankStatement& now) { taker.take(writer, now); }, true);
    report.written = static_cast<int>(taker.added());
    const std::string file = books.file_name();
    report.notes.push_back(lines_text(taker.added()) + " added to " + file + " (bank account " +
                           std::to_string(account->number) + ", " + account->name + ")");
    if (taker.already() > 0) report.notes.push_back(lines_text(taker.already()) + " in " + file + " already: not added again");
    // Comes after the update so that the lines just added can be matched too. It runs even when
    // none were added, since older lines may still be unmatched.
    const int matched = books.match_automatically(bank_matching_days(drives));
    report.notes.push_back(std::to_string(matched) + (matched == 1 ? " match" : " matches") + " made automatically");
    // Read from the statement file rather than from the import: after an older statement this is
    // still the later balance of an earlier import.
    if (const std::optional<BankFileHead>& head = books.statement().head()) {
        report.notes.push_back("the bank's balance at " + date_text_from_number(head->closing_date) + ": " +
                               money_text(head->closing_balance));
    }
    return report;
}

}  // namespace daybook
