// The bank or cash choice and the entry form of cash book.
#include "posting/cash_book_screen.h"

#include <cmath>

#include "core/money.h"
#include "core/text.h"
#include "posting/cash_book_allocation.h"
#include "posting/ledger_entry_rules.h"
#include "posting/rule_answer.h"
#include "posting/run_notices.h"
#include "store/record_bytes.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

// Rows and columns of the entry form. A field starts where its label ends: "Account No. " is 12
// characters from column 1, so its field is at 13, and "Reference  " is 11 from column 41, so its
// field is at 52. A label that changes length in draw() needs its field column changed here.
constexpr int kEntryRow = 4, kAccountRow = 5, kAmountRow = 6;
constexpr int kFieldColumn = 13;
constexpr int kReferenceColumn = 41, kReferenceField = 52;
constexpr int kLedgerColumn = 66, kLedgerField = 69, kLedgerNameColumn = 71;
constexpr int kLedgerNameColumnOfAccount = 41, kNominalNameColumn = 27;
constexpr int kDiscountColumn = 41, kDiscountField = 53;
constexpr int kSkipColumn = 66, kSkipField = 73;

// The three questions stand on rows 10, 12 and 14 in the order they are asked, with the numbered
// list of accounts below them from row 16.
constexpr int kChoiceRow = 10, kChoiceColumn = 20;
constexpr int kWhichRow = 12, kWhichNameColumn = 46;
constexpr int kContinueRow = 14;
constexpr int kAccountListRow = 16;

AskOptions labelled(Spot spot, std::string label, std::vector<CommandWord> words = {}) {
    AskOptions options = with_commands(std::move(words));
    options.label_spot = spot;
    options.label = std::move(label);
    return options;
}

}  // namespace

// Uses the same test of the system kind as CashBookRun. The two must agree, or the form would
// offer nominal entries that the run then refuses.
CashBookScreen::CashBookScreen(Console& console, PostingBooks& books, NominalRunTotals& names)
    : console_(console), books_(books), names_(names), integrated_(console.common().system_kind != "S") {}

std::string CashBookScreen::title() const { return books_.sales() ? "CASH BOOK RECEIPTS" : "CASH BOOK PAYMENTS"; }

std::vector<SummaryAccount> CashBookScreen::accounts_of(std::string_view category) {
    const CategoryRange range = books_.find_category(category);
    std::vector<SummaryAccount> accounts;
    // The range is cut to the accounts that exist, from 1 to the nominal ledger's last. A category
    // whose highest is 0 gives an empty list.
    for (int n = std::max(range.lowest, 1); n <= range.highest && n <= books_.nominal_account_count(); ++n) {
        accounts.push_back({n, trim_right(books_.nominal_name(n, names_))});
    }
    return accounts;
}

// Asks three questions: bank or cash, which account, and whether to continue. Ending the first
// gives no account; ending the second, or answering N to the third, starts again on a fresh
// screen. Both lists are read once, before the loop, so going round again does not search the
// categories anew.
std::optional<SummaryAccount> CashBookScreen::choose_posting_account(const CompletedRuns& completed) {
    const std::vector<SummaryAccount> banks = accounts_of("FD");
    const std::vector<SummaryAccount> cash = accounts_of("FE");
    bool first_heading = true;
    while (true) {
        console_.screen_heading(title());
        // Shown with the first heading only; going round again does not repeat the notices.
        if (first_heading) show_completed_runs(console_, completed);
        first_heading = false;
        const std::string choice = "POSTING TO BANK OR CASH ACCOUNT (B/C) ";
        // The answer field is placed by the length of the question: 38 characters from column 20
        // put it at column 58. Changing the wording moves the field with it.
        const Answer<char> kind = daybook::ask<char>(
            console_, {kChoiceRow, kChoiceColumn + static_cast<int>(choice.size()), 1},
            [](const std::string& typed) {
                if (typed == "B" || typed == "C") return Answer<char>::accept(typed[0]);
                return Answer<char>::refuse();
            },
            labelled({kChoiceRow, kChoiceColumn}, choice, {kEndWord}));
        if (kind.ended()) return std::nullopt;

        const std::vector<SummaryAccount>& list = kind.value == 'B' ? banks : cash;
        // Rows 16 to 22 show up to seven accounts. The number in front is the place in the list,
        // not the nominal account number.
        for (std::size_t i = 0; i < list.size() && kAccountListRow + static_cast<int>(i) <= 22; ++i) {
            console_.print_at(kAccountListRow + static_cast<int>(i), kChoiceColumn,
                              right_aligned(static_cast<int>(i + 1), 2) + "  " + list[i].name);
        }
        const std::string which = std::string("WHICH ") + (kind.value == 'B' ? "BANK" : "CASH") + " ACCOUNT ? ";
        const Answer<int> number = daybook::ask<int>(
            console_, {kWhichRow, kChoiceColumn + static_cast<int>(which.size()), 2},
            [&](const std::string& typed) {
                // The digits are checked before std::stoi, which throws on text that does not
                // start with a number.
                if (!check_digits(typed)) return Answer<int>::refuse();
                const int n = std::stoi(typed);
                // With an empty list every number is refused, so ending the question is the way
                // back to the choice of bank or cash.
                if (n < 1 || n > static_cast<int>(list.size())) return Answer<int>::refuse();
                return Answer<int>::accept(n);
            },
            labelled({kWhichRow, kChoiceColumn}, which, {kEndWord}));
        if (number.ended()) continue;
        const SummaryAccount chosen = list[static_cast<std::size_t>(number.value - 1)];
        console_.print_at(kWhichRow, kWhichNameColumn, chosen.name);

        const std::string ok = "O.K. TO CONTINUE (Y/N) ? ";
        const Answer<bool> go_on = daybook::ask<bool>(
            console_, {kContinueRow, kChoiceColumn + static_cast<int>(ok.size()), 1},
            [](const std::string& typed) {
                // Enter alone counts as Y.
                if (typed.empty() || typed == "Y") return Answer<bool>::accept(true);
                if (typed == "N") return Answer<bool>::accept(false);
                return Answer<bool>::refuse();
            },
            labelled({kContinueRow, kChoiceColumn}, ok));
        if (go_on.value) return chosen;
    }
}

// The entry form fills rows 4 to 22, so the run's title stays with the
// bank or cash question and the form has the heading alone.
void CashBookScreen::draw() {
    console_.screen_heading("");
    std::string out = console_.cursor(kEntryRow, 1) + "Date" + console_.cursor(kEntryRow, kReferenceColumn) +
                      "Reference  ";
    // Without an integrated system there is no choice of ledger, so the label is left out, just as
    // ask_ledger_or_nominal() leaves out the question.
    if (integrated_) out += console_.cursor(kEntryRow, kLedgerColumn) + (books_.sales() ? "s/n" : "p/n");
    out += console_.cursor(kAccountRow, 1) + "Account No. ";
    out += console_.cursor(kAmountRow, 1) + "Amount      " + console_.cursor(kAmountRow, kDiscountColumn) +
           "Discount    ";
    // Nothing is allocated on a balance-forward ledger, so no items are skipped.
    if (books_.open_item()) out += console_.cursor(kAmountRow, kSkipColumn) + "Skip ? ";
    console_.print(out);
}

// Fills one entry, field by field, and comes back with a whole entry or the end of the run. A
// cancel in any field after the date abandons the form: it is drawn again and asked from the date.
CashBookScreen::Outcome CashBookScreen::ask(CashEntry& entry) {
    while (true) {
        draw();
        // Cleared on every round, so nothing typed in a cancelled form, such as its discount or
        // the nominal mark, is carried into the next one.
        entry = CashEntry{};
        Console::DateEntry date;
        do {
            date = console_.enter_date(kEntryRow, kFieldColumn);
            if (date.kind == Console::DateEntry::Kind::kEnd) return Outcome::kEndOfRun;
            // At the first field there is nothing to go back to, so a cancel rings the bell and
            // the date is asked again.
            if (date.kind == Console::DateEntry::Kind::kCancel) console_.bell();
        } while (date.kind == Console::DateEntry::Kind::kCancel);
        entry.date_text = date.text;
        entry.date_number = date.number;
        if (ask_reference(entry) != Step::kNext || ask_ledger_or_nominal(entry) != Step::kNext) continue;
        // A nominal entry ends at its amount. Discount and skip are not asked, in step with the
        // posting rules, which refuse a discount on a nominal entry.
        if (entry.nominal) {
            if (ask_nominal_account(entry) == Step::kNext && ask_amount(entry) == Step::kNext) return Outcome::kEntry;
            continue;
        }
        // The order matters: the amount must be in the entry before the discount is asked, because
        // the discount's sign is checked against it. The first cancel stops the chain.
        if (ask_ledger_account(entry) == Step::kNext && ask_amount(entry) == Step::kNext &&
            ask_discount(entry) == Step::kNext && ask_skip(entry) == Step::kNext) {
            return Outcome::kEntry;
        }
    }
}

CashBookScreen::Step CashBookScreen::ask_reference(CashEntry& entry) {
    const Answer<std::string> reference = daybook::ask<std::string>(
        console_, {kEntryRow, kReferenceField, 6}, [&](const std::string& typed) {
            if (!typed.empty()) return Answer<std::string>::accept(typed);
            // Enter repeats the last reference. On the first form there is none yet, so Enter is
            // refused and the entry cannot get an empty reference, which the posting rules would
            // turn down.
            if (last_reference_.empty()) return Answer<std::string>::refuse();
            // The repeated reference was not typed, so it is written into the field for the
            // operator to see.
            console_.print_at(kEntryRow, kReferenceField, left_aligned(last_reference_, 6));
            return Answer<std::string>::accept(last_reference_);
        });
    // Remembered as soon as it is given, so Enter still brings it back after the form has been
    // cancelled at a later field.
    last_reference_ = reference.value;
    entry.reference = reference.value;
    return Step::kNext;
}

CashBookScreen::Step CashBookScreen::ask_ledger_or_nominal(CashEntry& entry) {
    // The entry keeps its default here and the question is passed over.
    if (!integrated_) return Step::kNext;
    const std::string ledger_name = books_.sales() ? "SALES" : "PURCHASE";
    const std::string ledger_letter = books_.sales() ? "S" : "P";
    const Answer<bool> nominal = daybook::ask<bool>(
        console_, {kEntryRow, kLedgerField, 1},
        [&](const std::string& typed) {
            // Enter alone chooses the run's own ledger. The letter of the other ledger is refused:
            // on a sales run S and N are taken, P is not.
            if (typed.empty() || typed == ledger_letter) return Answer<bool>::accept(false);
            if (typed == "N") return Answer<bool>::accept(true);
            return Answer<bool>::refuse();
        },
        with_commands({kCancelWord}));
    if (nominal.cancelled()) return Step::kCancel;
    entry.nominal = nominal.value;
    console_.print(console_.clear_line_at(kEntryRow, kLedgerNameColumn) + (entry.nominal ? "NOMINAL" : ledger_name));
    return Step::kNext;
}

// Hands the ledger's limits, messages and lookups to ask_account_number as a set of rules. The
// functions in it refer to this call's variables and to the screen, so the rules must not be kept
// after the call.
CashBookScreen::Step CashBookScreen::ask_ledger_account(CashEntry& entry) {
    const auto show = [&](const std::string& text) {
        console_.print(console_.clear_line_at(kAccountRow, kLedgerNameColumnOfAccount) + text);
    };
    AccountNumberRules rules;
    rules.capacity = books_.maximum_accounts();
    rules.highest = books_.highest_account();
    rules.over_capacity = over_capacity_message;
    rules.over_highest = over_highest_message;
    rules.free_account = [&](int account, const std::string&) { return books_.read_account_name(account).account_name; };
    // The same test of a free account as in CashBookRules, so the form and the posting check agree
    // on which accounts can be used.
    rules.is_free = [&](int account) { return is_free_account(books_.read_account_name(account)); };
    rules.show = show;
    // Enter offers the account of the last form; last_account_ is set below once an account is
    // accepted, even if that form is cancelled later.
    rules.on_enter = [&] { return last_account_; };
    const Answer<int> account = ask_account_number(console_, {kAccountRow, kFieldColumn, 4}, rules,
                                                   with_commands({kCancelWord}));
    if (account.cancelled()) return Step::kCancel;
    entry.account = account.value;
    entry.account_name = books_.read_account_name(account.value).account_name;
    last_account_ = account.value;
    // Writes the number back at the full width of the field, so the account is shown even when
    // Enter supplied it, and 12 replaces a typed 0012 with no digits left over.
    console_.print_at(kAccountRow, kFieldColumn, left_aligned(std::to_string(account.value), 4));
    show(entry.account_name);
    return Step::kNext;
}

CashBookScreen::Step CashBookScreen::ask_nominal_account(CashEntry& entry) {
    const Answer<int> account = daybook::ask<int>(
        console_, {kAccountRow, kFieldColumn, 3},
        [&](const std::string& typed) {
            if (!check_digits(typed)) return Answer<int>::refuse();
            const int n = std::stoi(typed);
            // Asks the posting rules themselves, so an account accepted here is not refused for
            // its number or name at posting. Only the yes or no is used; the reason for a refusal
            // is not passed on.
            return CashBookRules(books_, names_, integrated_).check_nominal_account(n) ? Answer<int>::accept(n)
                                                                                      : Answer<int>::refuse();
        },
        with_commands({kCancelWord}));
    if (account.cancelled()) return Step::kCancel;
    entry.account = account.value;
    entry.account_name = books_.nominal_name(account.value, names_);
    console_.print(console_.clear_line_at(kAccountRow, kNominalNameColumn) + entry.account_name);
    return Step::kNext;
}

// The value comes back already within the limit and brought to pence, so what goes into the entry
// may be compared with 0 directly.
CashBookScreen::Step CashBookScreen::ask_amount(CashEntry& entry) {
    const Answer<double> amount = daybook::ask<double>(
        console_, {kAmountRow, kFieldColumn, 9},
        [](const std::string& typed) { return answer_of(check_cash_amount(typed)); },
        with_commands({kCancelWord}));
    if (amount.cancelled()) return Step::kCancel;
    entry.amount = amount.value;
    return Step::kNext;
}

CashBookScreen::Step CashBookScreen::ask_discount(CashEntry& entry) {
    // The amount given just before is what the discount's sign is checked against. With an amount
    // of -50, a discount of 2 is refused and -2 is taken.
    const double amount = entry.amount;
    const Answer<double> discount = daybook::ask<double>(
        console_, {kAmountRow, kDiscountField, 8},
        [amount](const std::string& typed) { return answer_of(check_cash_discount(typed, amount)); },
        with_commands({kCancelWord}));
    if (discount.cancelled()) return Step::kCancel;
    entry.discount = discount.value;
    return Step::kNext;
}

CashBookScreen::Step CashBookScreen::ask_skip(CashEntry& entry) {
    // Nothing is listed to skip on a balance-forward ledger, so the entry keeps its default.
    if (!books_.open_item()) return Step::kNext;
    const Answer<int> skip = daybook::ask<int>(console_, {kAmountRow, kSkipField, 4}, [](const std::string& typed) {
        if (typed.empty()) return Answer<int>::accept(0);
        // Only digits are taken, so no minus sign gets through to the posting rule against
        // skipping backwards, and four of them at most fit easily in an int.
        if (!check_digits(typed)) return Answer<int>::refuse();
        return Answer<int>::accept(std::stoi(typed));
    });
    entry.skip = skip.value;
    return Step::kNext;
}

}  // namespace daybook
