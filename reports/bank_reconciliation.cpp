// The reconciliation's screens: the bank account and the date, the
// figures with the unmatched lines and entries side by side, the matches
// made; and the printed statement.
#include "reports/bank_reconciliation.h"

#include <set>
#include <sstream>

#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/prompt.h"
#include "ui/report_page.h"
#include "reports/bank_books.h"
#include "reports/bank_reconciliation_lines.h"
#include "core/text.h"

namespace daybook {

namespace {

// Screen rows and columns count from 1. The first group lays out the account and date screen.
// kFiguresRow to kOptionRow lay out the reconciliation screen, and the matches screen borrows
// kPageRow and kOptionRow from it.
constexpr int kChoiceColumn = 20;
constexpr int kAccountListRow = 7;
constexpr int kWhichRow = 14;
constexpr int kDateRow = 16;
constexpr int kNoticeRow = 18;
constexpr int kFiguresRow = 6;
constexpr int kListTitleRow = 10;
constexpr int kFirstListRow = 12;
constexpr int kPageRow = 20;
constexpr int kMessageRow = 22;
constexpr int kOptionRow = 23;
// Half a list row is 40 characters wide, so the book side starts at 41, right after the statement
// side.
constexpr int kBookColumn = 41;
// Twelve matches from kFirstMatchRow fill rows 8 to 19. The page line at kPageRow + 1, which is
// 21, and the prompt at 23 stay clear of them, so raise this number only with those rows in view.
constexpr int kMatchesPerPage = 12;
constexpr int kFirstMatchRow = 8;

// The letters here must agree with the choices given to ask_one_of in reconcile(). The length of
// this text also places the answer field.
constexpr std::string_view kOptions = "M MATCH  U UNMATCH  N NEXT  P PREVIOUS  S PRINT  E END     OPTION ? ";
// These headings are spaced by hand to sit over the columns that half() builds in the lines file.
// Move a column there and both texts must move with it.
constexpr std::string_view kListHeading = "No. DATE     DETAILS            AMOUNT";
constexpr std::string_view kBookHeading = "No. DATE     REF    NAME         AMOUNT";

// Numbers typed for a list: "1", "1,3", "2 4", "1-3"; each from 1 to
// `count` and once. Nothing for anything else.
std::optional<std::vector<int>> typed_numbers(const std::string& typed, int count) {
    std::string spaced = typed;
    // Commas become blanks, so "1,3" and "1 3" split into the same words, and doubled separators
    // do no harm.
    for (char& c : spaced) {
        if (c == ',') c = ' ';
    }
    std::istringstream words(spaced);
    std::vector<int> numbers;
    std::set<int> seen;
    for (std::string word; words >> word;) {
        const std::size_t dash = word.find('-');
        // A word with no dash is a range of one: "2" gives from 2 to 2, while "1-3" gives 1 to 3.
        const std::string first = word.substr(0, dash), last = dash == std::string::npos ? first : word.substr(dash + 1);
        // The limit of four digits keeps std::stoi far from overflow, which would throw.
        if (!check_digits(first) || !check_digits(last) || first.size() > 4 || last.size() > 4) return std::nullopt;
        const int from = std::stoi(first), to = std::stoi(last);
        // With from at least 1, to at most count and from not above to, each number in the range
        // is a valid place in the list. With a count of 5, "4-6" and "3-1" are both refused whole,
        // so no part of a bad answer is used.
        if (from < 1 || to > count || from > to) return std::nullopt;
        for (int n = from; n <= to; ++n) {
            // A number given twice, as in "1-3,2", refuses the whole answer, so one line or entry
            // can't go into a match twice.
            if (!seen.insert(n).second) return std::nullopt;
            numbers.push_back(n);
        }
    }
    if (numbers.empty()) return std::nullopt;
    return numbers;
}

// A date as typed, DDMMYY, from the shown stored one.
std::string typed_form(float date) {
    const std::string text = date_text_from_number(date);
    // Takes the digit pairs at 0, 3 and 6 and drops the separators between them, so a date shown
    // as 15/03/24 becomes 150324, the form check_date is given in ask_date().
    return text.substr(0, 2) + text.substr(3, 2) + text.substr(6, 2);
}

// run() loops over the account choice. Each account gets its own BankBooks, which the later
// screens share by reference: match() and unmatch() change it, while shown_of() and matches_of()
// read it afresh. The screens hold pointers into what they read, so each list is rebuilt after a
// change and not kept across one.
class BankReconciliationProgram {
public:
    explicit BankReconciliationProgram(Console& console)
        : console_(console),
          drives_(console.station().drives),
          prefix_(console.common().ledger_path),
          summaries_(read_business_summaries(drives_, prefix_)) {
        const CommonArea& common = console.common();
        heading_.settings = print_settings(common);
        heading_.company = common.company_name;
        heading_.run_date = common.run_date;
    }

    // Returns the name of the program to go to next. "E" at the account ends the loop, while "E"
    // at the date or on the reconciliation screen comes back here for another account.
    std::string run() {
        bool draw = true;
        while (true) {
            if (draw) draw_choice();
            draw = true;
            const std::optional<BusinessAccount> account = choose_account();
            if (!account) break;
            // Made anew for each choice, so nothing carries over in memory from the account looked
            // at before.
            BankBooks books(drives_, prefix_, summaries_, *account, &console_.station().clock);
            // Tested before the date is asked, because ask_date() offers the closing date from the
            // statement's head and reads it without a check.
            if (books.statement().empty()) {
                console_.print(console_.clear_below(kNoticeRow, 1));
                console_.print_at(kNoticeRow, kChoiceColumn, "NO BANK STATEMENT IMPORTED FOR THIS ACCOUNT");
                console_.print_at(kNoticeRow + 1, kChoiceColumn, "IMPORT ONE WITH: daybook-import bank FILE");
                console_.bell();
                // Skips one redraw, so that the notice just printed is still there while the
                // account is asked again. The flag goes back to true at the top of the loop.
                draw = false;
                continue;
            }
            const std::optional<float> as_at = ask_date(books);
            if (!as_at) continue;
            // Runs after the date is accepted and before the first drawing, so the lists hold just
            // what the automatic matching left over.
            books.match_automatically(bank_matching_days(drives_));
            reconcile(books, *as_at);
        }
        return back();
    }

private:
    // Coming from the integrated menu wins over the system kind. Otherwise kind "S" goes to the
    // ledger menu and the other kinds to the nominal menu.
    std::string back() const {
        if (console_.station().notes.chained_from == chain::kIntegratedMenu) return std::string(chain::kIntegratedMenu);
        return std::string(console_.common().system_kind == "S" ? chain::kLedgerMenu : chain::kNominalMenu);
    }

    // --- the account and the date ---------------------------------------------------

    void draw_choice() {
        console_.screen_heading("BANK RECONCILIATION");
        const std::vector<BusinessAccount> banks = business_accounts(summaries_, "FD");
        // Stops at row 12, which gives room for six accounts and leaves row 13 blank above the
        // question.
        for (std::size_t i = 0; i < banks.size() && kAccountListRow + static_cast<int>(i) < kWhichRow - 1; ++i) {
            console_.print_at(kAccountListRow + static_cast<int>(i), kChoiceColumn,
                              right_aligned(static_cast<int>(i + 1), 2) + "  " + banks[i].name);
        }
    }

    std::optional<BusinessAccount> choose_account() {
        const std::string which = "WHICH BANK ACCOUNT ? ";
        AskOptions options;
        options.label_spot = Spot{kWhichRow, kChoiceColumn, 0};
        options.label = which;
        options.commands = {kEndWord};
        const Answer<int> number = ask<int>(
            console_, {kWhichRow, kChoiceColumn + static_cast<int>(which.size()), 2},
            [&](const std::string& typed) {
                // The length is tested before std::stoi, and the number must find an account. That
                // is what lets the same lookup below be dereferenced without another test.
                if (!check_digits(typed) || typed.size() > 2 || !business_bank_account(summaries_, std::stoi(typed)))
                    return Answer<int>::refuse();
                return Answer<int>::accept(std::stoi(typed));
            },
            options);
        if (number.ended()) return std::nullopt;
        const std::optional<BusinessAccount> account = business_bank_account(summaries_, number.value);
        // The label is 21 characters from column 20, so the two-digit field takes columns 41 and
        // 42, and column 46 is clear of it.
        console_.print(console_.clear_line_at(kWhichRow, 46) + account->name);
        return account;
    }

    // The date: Enter takes the day of the bank's latest balance; "E" goes
    // back to the account.
    std::optional<float> ask_date(const BankBooks& books) {
        const std::string label = "RECONCILE AS AT (DDMMYY) ";
        const std::string shown = typed_form(books.statement().head()->closing_date);
        AskOptions options;
        options.label_spot = Spot{kDateRow, kChoiceColumn, 0};
        options.label = label;
        options.commands = {kEndWord};
        options.keep_on_enter = true;
        options.parse_enter = true;
        options.shown = shown;
        const Spot spot{kDateRow, kChoiceColumn + static_cast<int>(label.size()), 6};
        show_kept_value(console_, spot, shown);
        const Answer<float> date = ask<float>(
            console_, spot,
            [&](const std::string& typed) {
                // Enter puts the shown date through the same check as a typed one, so both give a
                // number made in the same way.
                const DateCheck checked = check_date(typed.empty() ? shown : typed);
                if (!checked.valid) return Answer<float>::refuse();
                return Answer<float>::accept(checked.number);
            },
            options);
        if (date.ended()) return std::nullopt;
        return date.value;
    }

    // --- the reconciliation screen ----------------------------------------------

    // What is on the screen: the reconciliation and its unmatched items.
    struct Shown {
        // The lists below point into this member's item vectors. Moving a Shown keeps them good,
        // because a moved vector hands over its storage, but a copy's pointers would still lead to
        // the original's items.
        Reconciliation r;
        std::vector<const ReconciliationItem*> lines;     // statement lines in no match
        std::vector<const ReconciliationItem*> entries;   // book entries in no match
        int pages = 1;
    };

    Shown shown_of(const BankBooks& books, float as_at) const {
        Shown s{books.reconciliation(as_at), {}, {}, 1};
        for (const ReconciliationItem& item : s.r.statement_items) {
            // Leaves out a line that is in a match of whatever date, so it can't be offered for a
            // second one. The figures go by date instead: an item matched to something dated after
            // as_at still counts as unmatched there, though it isn't listed here.
            if (!books.statement().match_of_line(item.line)) s.lines.push_back(&item);
        }
        for (const ReconciliationItem& item : s.r.book_items) {
            if (!books.statement().match_of(item.movement)) s.entries.push_back(&item);
        }
        const std::size_t longest = std::max(s.lines.size(), s.entries.size());
        // Rounds up, so one item over a full page starts another. The longer list decides, and the
        // shorter one just runs out of rows. At least one page keeps page 0 valid when both lists
        // are empty.
        s.pages = std::max<int>(1, static_cast<int>((longest + kListedPerPage - 1) / kListedPerPage));
        return s;
    }

    // Each pass works the figures out again from the books, draws them and takes one option, so a
    // change made by an option shows on the next drawing.
    void reconcile(BankBooks& books, float as_at) {
        int page = 0;
        std::string message;
        while (true) {
            const Shown s = shown_of(books, as_at);
            // A match can shorten the lists and take away the last page. This brings the page
            // number back inside them before drawing.
            page = std::min(page, s.pages - 1);
            draw(books, s, page, message);
            // A message is shown by one drawing. Without this it would still stand after the next
            // option.
            message.clear();
            // The field starts one column after the option text, wherever that ends.
            const Answer<std::string> option = ask_one_of(
                console_, {kOptionRow, static_cast<int>(kOptions.size()) + 1, 1}, {"M", "U", "N", "P", "S"},
                with_commands({kEndWord}));
            if (option.ended()) return;
            if (option.value == "N") {
                if (page + 1 < s.pages) ++page;
                else console_.bell();
            } else if (option.value == "P") {
                if (page > 0) --page;
                else console_.bell();
            } else if (option.value == "M") {
                // Gets the same Shown that was drawn, so the numbers typed mean the rows the user
                // sees.
                message = match(books, s);
            } else if (option.value == "U") {
                message = unmatch(books);
            } else if (option.value == "S") {
                print(books, as_at);
                message = "RECONCILIATION STATEMENT PRINTED";
            }
        }
    }

    void draw(const BankBooks& books, const Shown& s, int page, const std::string& message) {
        console_.screen_heading("BANK RECONCILIATION - " + books.account().name + " AT " +
                                date_text_from_number(s.r.as_at));
        CountedMoney money;
        std::string out;
        // One CountedMoney serves the whole screen, so amounts that don't fit are counted
        // together, in the figures and in both lists.
        const std::vector<std::string> figures = reconciliation_figure_rows(s.r, money);
        for (std::size_t i = 0; i < figures.size(); ++i) out += console_.cursor(kFiguresRow + static_cast<int>(i), 1) + trim_right(figures[i]);
        out += console_.cursor(kListTitleRow, 1) + "STATEMENT LINES NOT MATCHED" + console_.cursor(kListTitleRow, kBookColumn) +
               "BOOK ENTRIES NOT MATCHED";
        out += console_.cursor(kListTitleRow + 1, 1) + std::string(kListHeading) + console_.cursor(kListTitleRow + 1, kBookColumn) +
               std::string(kBookHeading);
        for (int i = 0; i < kListedPerPage; ++i) {
            // Numbering runs on over the pages: the second page starts at kListedPerPage + 1. The
            // numbers typed in match() therefore index the whole list, and items on different
            // pages can go into one match.
            const std::size_t at = static_cast<std::size_t>(page * kListedPerPage + i);
            const int row = kFirstListRow + i;
            if (at < s.lines.size()) out += console_.cursor(row, 1) + statement_half(static_cast<int>(at + 1), *s.lines[at], money);
            if (at < s.entries.size())
                out += console_.cursor(row, kBookColumn) + trim_right(book_half(static_cast<int>(at + 1), *s.entries[at], money));
        }
        if (s.pages > 1) out += console_.cursor(kPageRow, 1) + "PAGE " + std::to_string(page + 1) + " OF " + std::to_string(s.pages);
        if (!message.empty()) out += console_.cursor(kMessageRow, 1) + console_.reverse_on() + message + console_.reverse_off();
        out += console_.cursor(kOptionRow, 1) + std::string(kOptions);
        console_.print(out);
        // The bell sounds once for each size error counted while the screen was being built, after
        // the screen is out.
        for (int n = 0; n < money.size_errors(); ++n) console_.bell();
    }

    // Numbers of a list asked at row `row`; nothing for Enter, "C" or "E".
    std::optional<std::vector<int>> ask_numbers(int row, const std::string& label, int count) {
        AskOptions options;
        options.label_spot = Spot{row, 1, 0};
        options.label = label;
        options.commands = {kEndWord, kCancelWord};
        const Answer<std::vector<int>> numbers = ask<std::vector<int>>(
            console_, {row, static_cast<int>(label.size()) + 1, 20},
            [&](const std::string& typed) {
                // Enter alone is taken as giving up, before typed_numbers() can refuse it as an
                // empty list.
                if (typed.empty()) return Answer<std::vector<int>>::cancel();
                const std::optional<std::vector<int>> n = typed_numbers(typed, count);
                return n ? Answer<std::vector<int>>::accept(*n) : Answer<std::vector<int>>::refuse();
            },
            options);
        if (!numbers.has_value()) return std::nullopt;
        return numbers.value;
    }

    std::string match(BankBooks& books, const Shown& s) {
        // A match by hand needs something on both sides, so the questions aren't asked when either
        // list is empty.
        if (s.lines.empty() || s.entries.empty()) {
            console_.bell();
            return "NOTHING TO MATCH ON ONE SIDE";
        }
        // The two questions use the message and option rows, so the old text there goes first.
        console_.print(console_.clear_line_at(kMessageRow, 1) + console_.clear_line_at(kOptionRow, 1));
        const std::optional<std::vector<int>> lines =
            ask_numbers(kMessageRow, "STATEMENT LINES (1,3 OR 1-3) ? ", static_cast<int>(s.lines.size()));
        // Giving up at either question returns before the books are touched, and the empty text
        // leaves the message row blank.
        if (!lines) return "";
        const std::optional<std::vector<int>> entries =
            ask_numbers(kOptionRow, "BOOK ENTRIES (1,3 OR 1-3) ? ", static_cast<int>(s.entries.size()));
        if (!entries) return "";
        std::vector<long> records;
        // Typed numbers start at 1 and the list at 0. The number was held to the list's size by
        // typed_numbers(), so the index is in range.
        for (int n : *lines) records.push_back(s.lines[static_cast<std::size_t>(n - 1)]->line);
        std::vector<MovementId> movements;
        for (int n : *entries) movements.push_back(s.entries[static_cast<std::size_t>(n - 1)]->movement);
        // An empty answer means that the match was made. Any other text is the reason for refusal
        // and goes to the message row as it is.
        const std::string refusal = books.match_by_hand(records, movements);
        if (!refusal.empty()) {
            console_.bell();
            return refusal;
        }
        return "MATCHED";
    }

    // --- the matches made ------------------------------------------------------------

    std::vector<MatchShown> matches_of(const BankBooks& books) const {
        std::vector<MatchShown> shown;
        for (const BankMatch& m : books.statement().matches()) {
            // Matches that are no longer live stay out, so they get no number and can't be chosen.
            if (!m.live()) continue;
            MatchShown one{&m, {}, {}};
            for (long record : m.lines) one.lines.push_back(books.statement().line_at(record));
            for (const MatchedMovement& movement : m.movements) one.movements.push_back(books.movement(movement.id));
            shown.push_back(std::move(one));
        }
        return shown;
    }

    std::string unmatch(BankBooks& books) {
        // Read once, before the paging loop. Paging changes nothing in the books, and the method
        // returns straight after a match is taken apart, so the numbers and pointers hold for as
        // long as they are used.
        const std::vector<MatchShown> matches = matches_of(books);
        if (matches.empty()) {
            console_.bell();
            return "NO MATCHES MADE";
        }
        // Rounds up: 12 matches make one page, and 13 give (13 + 11) / 12 = 2.
        const int pages = static_cast<int>((matches.size() + kMatchesPerPage - 1) / kMatchesPerPage);
        int page = 0;
        while (true) {
            console_.screen_heading("MATCHES MADE - " + books.account().name);
            CountedMoney money;
            std::string out = console_.cursor(kFirstMatchRow - 1, 1) + std::string(kListHeading) +
                              console_.cursor(kFirstMatchRow - 1, 44) + "DATE     REF    NAME";
            for (int i = 0; i < kMatchesPerPage; ++i) {
                const std::size_t at = static_cast<std::size_t>(page * kMatchesPerPage + i);
                if (at >= matches.size()) break;
                out += console_.cursor(kFirstMatchRow + i, 1) + trim_right(match_row(static_cast<int>(at + 1), matches[at], money));
            }
            if (pages > 1) out += console_.cursor(kPageRow + 1, 1) + "PAGE " + std::to_string(page + 1) + " OF " + std::to_string(pages);
            console_.print(out);
            const std::string label = "UNMATCH WHICH (NUMBER, N NEXT, P PREVIOUS, E RETURN) ? ";
            AskOptions options;
            options.label_spot = Spot{kOptionRow, 1, 0};
            options.label = label;
            options.commands = {kEndWord};
            const Answer<int> chosen = ask<int>(
                console_, {kOptionRow, static_cast<int>(label.size()) + 1, 3},
                [&](const std::string& typed) {
                    // The paging answers are -1 and -2, which can't be mistaken for a match since
                    // those start at 1. Paging past either end is refused here, so the page number
                    // needs no check below.
                    if (typed == "N") return page + 1 < pages ? Answer<int>::accept(-1) : Answer<int>::refuse();
                    if (typed == "P") return page > 0 ? Answer<int>::accept(-2) : Answer<int>::refuse();
                    if (!check_digits(typed) || typed.size() > 3) return Answer<int>::refuse();
                    const int n = std::stoi(typed);
                    // A match on another page may be chosen too, because the number is checked
                    // against the whole list.
                    if (n < 1 || n > static_cast<int>(matches.size())) return Answer<int>::refuse();
                    return Answer<int>::accept(n);
                },
                options);
            if (chosen.ended()) return "";
            if (chosen.value == -1) ++page;
            else if (chosen.value == -2) --page;
            else {
                // The number on the screen is just a place in this list. The books are given the
                // match's own record.
                const std::string refusal = books.unmatch(matches[static_cast<std::size_t>(chosen.value - 1)].match->record);
                if (!refusal.empty()) console_.bell();
                return refusal.empty() ? "UNMATCHED" : refusal;
            }
        }
    }

    // --- the printed statement ----------------------------------------------------

    void print(BankBooks& books, float as_at) {
        printer_warning_with_heading(console_, "BANK RECONCILIATION");
        console_.print_at(15, 28, "RECONCILIATION PRINTING");
        books.match_automatically(bank_matching_days(drives_));
        CountedMoney money;
        const std::vector<std::string> lines = reconciliation_lines(
            books.reconciliation(as_at), account_positions(summaries_, books.entries(), as_at), money);
        ReportPage page;
        set_up_reconciliation_report(page, heading_, books.account().name, as_at);
        Printer& printer = console_.station().printer;
        // Each line goes into the page's line and is printed from there, one at a time, with the
        // headings set up above.
        for (const std::string& line : lines) {
            page.line() = line;
            report_print_line_plain(page, printer, heading_.settings);
        }
        for (int n = 0; n < money.size_errors(); ++n) console_.bell();
    }

    Console& console_;
    // prefix_ and summaries_ must stay declared in this order after drives_: members are
    // initialised in the order of declaration, and reading the summaries uses both.
    const Drives& drives_;
    const std::string prefix_;
    const BusinessSummaries summaries_;
    NominalReportHeading heading_;
};

}  // namespace

// With no console there is no next program, and the result is empty. The console lives in this
// function, so it outlasts the program object that refers to it.
std::string bank_reconciliation(Station& station) {
    std::optional<Console> console = start_program(station);
    if (!console) return "";
    return BankReconciliationProgram(*console).run();
}

}  // namespace daybook
