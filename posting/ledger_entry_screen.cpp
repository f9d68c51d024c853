// The entry form of ledger entry and its field rules, in the order the
// fields are asked.
#include "posting/ledger_entry_screen.h"

#include "core/money.h"
#include "core/text.h"
#include "posting/ledger_entry_rules.h"
#include "posting/rule_answer.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

// Rows of the form; every field starts 12 columns right of its label.
constexpr int kTitleRow = 4, kTitleColumn = 20;
constexpr int kDateRow = 7, kAccountRow = 8, kTypeRow = 9, kReferenceRow = 10, kTotalRow = 11, kVatRow = 12;
// Messages and shown values start at column 38, clear of the widest field: ten characters from
// column 25 end at column 34.
constexpr int kLabelColumn = 13, kFieldColumn = 25, kShowColumn = 38;
constexpr int kFirstAnalysisRow = 14, kLastRuleRow = 23;
// Each analysis field begins where its label ends: a 12-character label from column 1 puts the
// value at 13, and the 10-character labels at 26 and 40 put their fields at 36 and 50. A label of
// another width needs its field's column moved too.
constexpr int kValueColumn = 13, kVatCodeLabelColumn = 26, kVatCodeColumn = 36;
constexpr int kNominalLabelColumn = 40, kNominalColumn = 50, kNominalNameColumn = 55;

std::string rule() { return std::string(80, '-'); }

}  // namespace

void LedgerEntryScreen::draw() {
    console_.screen_heading("");
    const std::string ledger_name = books_.sales() ? "SALES" : "PURCHASE";
    std::string out = console_.cursor(kTitleRow, kTitleColumn) + console_.title_on() + ledger_name +
                      " INVOICE/CREDIT NOTE - LEDGER ENTRY" + console_.title_off();
    out += console_.cursor(6, 1) + rule();
    out += console_.cursor(kDateRow, kLabelColumn) + "Date";
    out += console_.cursor(kAccountRow, kLabelColumn) + "Account No. ";
    out += console_.cursor(kTypeRow, kLabelColumn) + "Inv/Cred    ";
    out += console_.cursor(kReferenceRow, kLabelColumn) + "Reference   ";
    out += console_.cursor(kTotalRow, kLabelColumn) + "Total       ";
    out += console_.cursor(kVatRow, kLabelColumn) + "V.A.T.      ";
    // This rule and the one on row 23 frame the analysis lines, which use rows 14 to 22.
    out += console_.cursor(13, 1) + rule();
    out += console_.cursor(kLastRuleRow, 1) + rule();
    console_.print(out);
}

// Draws the form only after a cancel, so the caller must have drawn it before the first date is
// asked.
LedgerEntryScreen::Outcome LedgerEntryScreen::ask(LedgerEntryItem& item) {
    while (true) {
        // Emptied on each pass, so nothing typed into a cancelled entry carries over into the next
        // one.
        item = LedgerEntryItem{};
        const Console::DateEntry date = console_.enter_date(kDateRow, kFieldColumn);
        if (date.kind == Console::DateEntry::Kind::kEnd) return Outcome::kEndOfRun;
        if (date.kind == Console::DateEntry::Kind::kCancel) {
            draw();
            continue;
        }
        item.date_text = date.text;
        item.date_number = date.number;
        // The order matters as well as the short circuit. The account supplies the balance for the
        // credit warning, the type decides whether that warning applies, the total is needed to
        // check the VAT, and the analysis works from the net of the finished item. The first
        // cancel skips the remaining fields.
        if (ask_account(item) == Step::kNext && ask_type(item) == Step::kNext &&
            ask_reference(item) == Step::kNext && ask_total(item) == Step::kNext &&
            ask_vat(item) == Step::kNext && ask_analysis(item) == Step::kNext) {
            return Outcome::kEntry;
        }
        draw();   // cancelled: nothing has been written
    }
}

// Clears the row from column 38 before printing, so a short name leaves no tail of a longer name
// or message. Names and the account rules' messages share this space.
void LedgerEntryScreen::show_account_message(const std::string& text) {
    console_.print(console_.clear_line_at(kAccountRow, kShowColumn) + text);
}

namespace {
// "C" abandons the entry at every field of the form but the reference.
const AskOptions kCancelAtC = with_commands({kCancelWord});

template <class T>
LedgerEntryScreen::Step step_of(const Answer<T>& answer) {
    return answer.cancelled() ? LedgerEntryScreen::Step::kCancel : LedgerEntryScreen::Step::kNext;
}
}  // namespace

LedgerEntryScreen::Step LedgerEntryScreen::ask_account(LedgerEntryItem& item) {
    AccountName name;
    AccountNumberRules rules;
    rules.capacity = books_.maximum_accounts();
    rules.highest = books_.highest_account();
    rules.over_capacity = over_capacity_message;
    rules.over_highest = over_highest_message;
    rules.show = [this](const std::string& text) { show_account_message(text); };
    // Enter alone repeats the last account of the run.
    rules.on_enter = [this] {
        // Echoes the repeated number padded to the field's four columns. Before an account has
        // been accepted the result is 0 and nothing is echoed.
        if (last_account_ != 0) console_.print_at(kAccountRow, kFieldColumn, left_aligned(std::to_string(last_account_), 4));
        return last_account_;
    };
    // The account's name is shown whether or not it is free.
    rules.is_free = [&](int account) {
        // Kept outside the lambda because the name read for this check is also the one stored in
        // the item once the number is accepted.
        name = books_.read_account_name(account);
        show_account_message(name.account_name);
        return is_free_account(name);
    };
    const Answer<int> account = ask_account_number(console_, {kAccountRow, kFieldColumn, 4}, rules, kCancelAtC);
    if (!account.has_value()) return Step::kCancel;
    item.account = account.value;
    item.account_name = name.account_name;
    // Remembered as soon as the number is accepted, so Enter repeats it even when the entry is
    // cancelled at a later field.
    last_account_ = account.value;
    // Read for each entry and kept until the total is known, when warn_credit_limit() compares it
    // with the account's limit.
    balance_ = books_.read_account_balance(account.value);
    return Step::kNext;
}

LedgerEntryScreen::Step LedgerEntryScreen::ask_type(LedgerEntryItem& item) {
    const Answer<char> type = daybook::ask<char>(
        console_, {kTypeRow, kFieldColumn, 1},
        [this](const std::string& typed) {
            if (typed.empty()) console_.print_at(kTypeRow, kFieldColumn, "1");
            return answer_of(check_entry_type(typed));
        },
        kCancelAtC);
    if (type.cancelled()) return Step::kCancel;
    item.type = type.value;
    // "CREDIT " is padded to the seven letters of "INVOICE", so either word fully covers the
    // other.
    console_.print_at(kTypeRow, kShowColumn, item.credit_note() ? "CREDIT " : "INVOICE");
    return Step::kNext;
}

LedgerEntryScreen::Step LedgerEntryScreen::ask_reference(LedgerEntryItem& item) {
    // "C" is a reference like any other here; Enter repeats the last one.
    const Answer<std::string> reference =
        daybook::ask<std::string>(console_, {kReferenceRow, kFieldColumn, 6}, [this](const std::string& typed) {
            if (!typed.empty()) return Answer<std::string>::accept(typed);
            if (last_reference_.empty()) return Answer<std::string>::refuse();
            console_.print_at(kReferenceRow, kFieldColumn, left_aligned(last_reference_, 6));
            return Answer<std::string>::accept(last_reference_);
        });
    last_reference_ = reference.value;
    item.reference = last_reference_;
    return Step::kNext;
}

LedgerEntryScreen::Step LedgerEntryScreen::ask_total(LedgerEntryItem& item) {
    console_.print(console_.clear_line_at(kTotalRow, kShowColumn));   // the last entry's warning
    const Answer<AmountCheck> total = daybook::ask<AmountCheck>(
        console_, {kTotalRow, kFieldColumn, 10},
        [](const std::string& typed) { return answer_of(check_entry_total(typed)); },
        kCancelAtC);
    if (total.cancelled()) return Step::kCancel;
    item.total = total.value.value;
    console_.print_at(kTotalRow, kFieldColumn, total.value.display);
    // Credit notes are exempt from the warning, which relies on the type having been asked
    // already.
    if (!item.credit_note()) warn_credit_limit(item);
    return Step::kNext;
}

// The balance the invoice would leave, against the credit limit: a sales
// account above it, a purchase account below it (purchase balances are
// negative). The warning never stops the entry.
void LedgerEntryScreen::warn_credit_limit(const LedgerEntryItem& item) {
    // A limit of 0 means no limit. On a sales account with limit 500 and 450 outstanding, an
    // invoice of 100 gives 550 and warns. On a purchase account with limit -500 and -450
    // outstanding, the same invoice gives -550, which is below the limit and warns too. Landing
    // exactly on the limit does not.
    const double limit = round_money(balance_.credit_limit);
    const double outstanding =
        balance_.current_month + balance_.one_month + balance_.two_months + balance_.three_months_plus;
    const double new_balance = round_money(books_.sales() ? outstanding + item.total : outstanding - item.total);
    const bool exceeded = limit != 0 && (books_.sales() ? new_balance > limit : new_balance < limit);
    if (!exceeded) return;
    console_.print(console_.cursor(kTotalRow, kShowColumn) + console_.reverse_on() + "CREDIT LIMIT EXCEEDED" +
                   console_.reverse_off());
    console_.bell();
}

LedgerEntryScreen::Step LedgerEntryScreen::ask_vat(LedgerEntryItem& item) {
    const Answer<AmountCheck> vat = daybook::ask<AmountCheck>(
        console_, {kVatRow, kFieldColumn, 10},
        [&item](const std::string& typed) { return answer_of(check_entry_vat(typed, item.total)); },
        kCancelAtC);
    if (vat.cancelled()) return Step::kCancel;
    item.vat = vat.value.value;
    console_.print_at(kVatRow, kFieldColumn, vat.value.display);
    return Step::kNext;
}

void LedgerEntryScreen::start_analysis(LedgerEntryItem& item, double& analysed) {
    // Clearing from row 14 down also wipes the rule on row 23, so it is drawn again.
    console_.print(console_.clear_below(kFirstAnalysisRow, 1) + console_.cursor(kLastRuleRow, 1) + rule());
    item.lines.clear();
    // The goods by code are built up by adding line after line, so they must be zeroed together
    // with the lines or a restarted analysis would count its goods twice.
    item.goods_by_code.fill(0);
    analysed = 0;
}

// Lines are asked while an amount is left to analyse, as the screen shows
// it: a remainder that shows 0.00 is fully analysed.
LedgerEntryScreen::Step LedgerEntryScreen::ask_analysis(LedgerEntryItem& item) {
    const double net = item.net();
    double analysed = 0;
    start_analysis(item, analysed);
    int line_number = 0;
    // With a net of 100.00, lines of 60.00 and 40.00 leave 0.00 and the loop ends. A net that
    // rounds to zero or less asks for no lines at all. Rounding the difference keeps a tiny binary
    // remainder from asking for another line.
    while (round_money(net - analysed) > 0) {
        ++line_number;
        // Tested before the line is asked, so no line is ever drawn over the rule on row 23. The
        // counter goes back to 0 because the loop adds 1 before asking.
        if (line_number > kMostAnalysisLines) {   // a tenth line: the analysis starts again
            start_analysis(item, analysed);
            line_number = 0;
            continue;
        }
        switch (ask_line(item, line_number, analysed)) {
            case LineStep::kNext:
                break;
            case LineStep::kCancelEntry:
                return Step::kCancel;
            case LineStep::kRestart:
                start_analysis(item, analysed);
                line_number = 0;
                break;
        }
    }
    return Step::kNext;
}

LedgerEntryScreen::LineStep LedgerEntryScreen::ask_line(LedgerEntryItem& item, int line_number, double& analysed) {
    const int row = kFirstAnalysisRow + line_number - 1;
    const double net = item.net();
    console_.print(console_.cursor(row, 1) + (books_.sales() ? "SALE VALUE  " : "NET VALUE   ") +
                   console_.cursor(row, kVatCodeLabelColumn) + "VAT CODE  " +
                   console_.cursor(row, kNominalLabelColumn) + "NOM CODE  ");

    // The value: Enter takes the amount still to analyse, shown in the field.
    const double remaining = net - analysed;
    // A copy, so that keeping the value on Enter applies to this field alone and not to the others
    // sharing kCancelAtC.
    AskOptions value_options = kCancelAtC;
    value_options.keep_on_enter = true;
    value_options.before_each = [&] { console_.print_at(row, kValueColumn, console_.money(remaining)); };
    const Answer<AmountCheck> value = daybook::ask<AmountCheck>(
        console_, {row, kValueColumn, 10},
        [&](const std::string& typed) { return answer_of(check_line_value(typed, analysed, net)); },
        value_options);
    if (value.cancelled()) return cancel_from(line_number);
    AnalysisLine line;
    // Enter takes the remainder itself rather than the text shown, so the analysed amount meets
    // the net and this becomes the last line.
    line.value = value.kept() ? remaining : value.value.value;
    if (!value.kept()) console_.print_at(row, kValueColumn, value.value.display);
    // Counted before the VAT code and nominal account are asked. A cancel at either field leaves
    // it counted, which does no harm: a restart sets the sum back to 0, and a cancelled entry is
    // dropped whole.
    analysed += line.value;

    // The VAT code, 1 to 6; Enter for 1.
    const Answer<int> vat_code = daybook::ask<int>(
        console_, {row, kVatCodeColumn, 1},
        [&](const std::string& typed) {
            if (typed.empty()) console_.print_at(row, kVatCodeColumn, "1");
            return answer_of(check_line_vat_code(typed));
        },
        kCancelAtC);
    if (vat_code.cancelled()) return cancel_from(line_number);
    line.vat_code = vat_code.value;

    // The nominal account; Enter for the ledger's default.
    const Answer<int> nominal = daybook::ask<int>(
        console_, {row, kNominalColumn, 3},
        [this](const std::string& typed) {
            // The run totals are passed so that a nominal name read for this check can be
            // remembered there and used again for the display below.
            return answer_of(LedgerEntryRules(books_, totals_).check_analysis_account(typed));
        },
        kCancelAtC);
    if (nominal.cancelled()) return cancel_from(line_number);
    line.nominal_account = nominal.value;
    // The number is printed even after Enter, so the default account becomes visible. The name is
    // cut to 25 characters, ending at column 79 of the 80-column screen.
    console_.print(console_.cursor(row, kNominalColumn) + right_aligned(line.nominal_account, 3) +
                   console_.cursor(row, kNominalNameColumn) +
                   books_.nominal_name(line.nominal_account, totals_).substr(0, 25));

    // Added only once all three fields are accepted, so the item never holds a half-entered line.
    item.lines.push_back(line);
    // VAT codes count from 1 and the array from 0: code 1 adds to element 0, code 6 to element 5.
    item.goods_by_code[static_cast<std::size_t>(line.vat_code - 1)] += line.value;
    return LineStep::kNext;
}

}  // namespace daybook
