// The account screen: labels at fixed rows, one field per numbered line.
#include "accounts/account_screen.h"

#include <array>

#include "accounts/ledger_words.h"
#include "core/text.h"

namespace daybook {

namespace {

// Draws the account form, then repeats one cycle: ask for a line number, let the user edit that
// line, and show its stored value again, until an end or cancel word is given at the line prompt.
// run points details_ at the caller's details before anything is drawn or edited, because the
// other methods work through that pointer. Edits go straight into those details and a cancel does
// not undo them, so the caller must act on the returned FormEnd. kFields is indexed by line number
// and gives both the entry and the display their place, while the extension setting decides how
// far the line numbers run.
struct Field {
    int row;
    int column;
    int width;
};

// Lines 1 to 12; line 5 is 10 wide with extension files (7 + the tail).
constexpr std::array<Field, 13> kFields = {{
    {0, 0, 0},
    {9, 20, 30},    // 1 name
    {11, 20, 25},   // 2-4 address
    {12, 20, 25},
    {13, 20, 25},
    {14, 20, 7},    // 5 post code
    {15, 20, 15},   // 6 telephone
    {17, 20, 10},   // 7 credit limit
    {18, 20, 5},    // 8 terms
    {19, 20, 1},    // 9 category
    {15, 54, 20},   // 10 telex
    {16, 54, 25},   // 11 contact
    {17, 58, 4},    // 12 head office
}};
constexpr int kPostCodeWithTail = 10;

struct Label {
    int row;
    std::string_view text;
};
constexpr std::array<Label, 13> kLabels = {{
    {9, "1.  NAME"},
    {10, "              "},
    {11, "2.  ADDRESS  "},
    {12, "3.  ADDRESS  "},
    {13, "4.  ADDRESS  "},
    {14, "5.  POSTCODE"},
    {15, "6.  TEL.             "},
    {16, "                     "},
    {17, "7.  CREDIT LIMIT     "},
    {18, "8.  TERMS            "},
    {19, "9.  CAT."},
    {20, "             "},
    {21, "    ENTER THE LINE NO. REQ'D "},
}};
// As long as the label it replaces, 21 characters, so either one covers the same cells of row 17.
constexpr std::string_view kAmendCreditLabel = "7.  CR. LIMIT        ";
constexpr std::array<Label, 3> kExtensionLabels = {{
    {15, "10.  TELEX"},
    {16, "11.  CONTACT"},
    {17, "12.  HEAD OFFICE"},
}};
constexpr int kLabelColumn = 1, kExtensionLabelColumn = 40;
constexpr int kSetUpRow = 6, kSetUpColumn = 18;
constexpr int kPromptRow = 21, kCreatePromptColumn = 40, kAmendPromptColumn = 35;
constexpr int kMessageRow = 23;   // free below the form

}  // namespace

// The console and the terms are kept by reference and must outlive the screen. The extension
// setting is read once here, so the number of lines cannot change while the form is in use.
AccountScreen::AccountScreen(Console& console, const DiscountTerms& terms, AccountForm form, int highest_account)
    : console_(console),
      terms_(terms),
      form_(form),
      highest_account_(highest_account),
      extension_(extension_files_in_use(console.common())),
      sales_(console.common().sales()) {}

FormEnd AccountScreen::run(std::string_view title, std::string_view setup_line, AccountDetails& details) {
    details_ = &details;
    draw(title, setup_line);
    int current = 0;
    while (read_line_choice(current)) edit_line(current);
    return end_;
}

void AccountScreen::draw(std::string_view title, std::string_view setup_line) {
    console_.screen_heading(title);
    std::string out = console_.cursor(kSetUpRow, kSetUpColumn) + std::string(setup_line);
    for (const Label& label : kLabels) {
        std::string_view text = label.text;
        if (label.row == 17 && form_ == AccountForm::kAmend) text = kAmendCreditLabel;
        out += console_.cursor(label.row, kLabelColumn) + "  " + std::string(text);
    }
    if (extension_) {
        for (const Label& label : kExtensionLabels)
            out += console_.cursor(label.row, kExtensionLabelColumn) + std::string(label.text);
    }
    // Labels must go out before values. With its two leading blanks the row 17 label fills columns
    // 1 to 23, while its field starts at column 20, so printing it later would blank the start of
    // the credit limit.
    console_.print(out);
    if (form_ == AccountForm::kAmend) {
        for (int line = 1; line <= highest_line(); ++line) show_value(line);
    }
}

bool AccountScreen::read_line_choice(int& current) {
    const int column = form_ == AccountForm::kCreate ? kCreatePromptColumn : kAmendPromptColumn;
    // Enter steps to the next line; a number goes to that line.
    const Answer<int> line = ask<int>(
        console_, {kPromptRow, column, 2},
        [&](const std::string& answer) {
            const int chosen = answer.empty() ? current + 1 : check_digits(answer) ? std::stoi(answer) : 0;
            if (chosen >= 1 && chosen <= highest_line()) return Answer<int>::accept(chosen);
            return Answer<int>::refuse();
        },
        with_commands({kEndWord, kCancelWord}));
    if (line.left()) {
        // end_ is set before false is returned, because run hands it back as soon as its loop
        // stops.
        end_ = line.ended() ? FormEnd::kEnd : FormEnd::kCancel;
        return false;
    }
    // Changed on an accepted number alone, so the next Enter counts on from the line last edited.
    current = line.value;
    return true;
}

void AccountScreen::edit_line(int line) {
    switch (line) {
    case 7: edit_credit_limit(); break;
    case 8: edit_terms(); break;
    case 9: edit_category(); break;
    case 12: edit_head_office(); break;
    default: edit_text(line); break;
    }
    // Shown again even when the value was kept, so the field goes back from what was typed to what
    // is stored.
    show_value(line);
}

namespace {
std::string* text_of(AccountDetails& d, int line) {
    switch (line) {
    case 1: return &d.name;
    case 2: return &d.address[0];
    case 3: return &d.address[1];
    case 4: return &d.address[2];
    case 5: return &d.post_code;
    case 6: return &d.telephone;
    case 9: return &d.category;
    case 10: return &d.telex;
    case 11: return &d.contact;
    default: return nullptr;
    }
}
}  // namespace

void AccountScreen::edit_text(int line) {
    Field field = kFields[static_cast<std::size_t>(line)];
    if (line == 5 && extension_) field.width = kPostCodeWithTail;
    const std::string answer = console_.field_entry_at(field.row, field.column, field.width);
    // In create an empty answer is stored, so Enter on a line already filled in clears it; in
    // amend it leaves the text alone.
    if (!keeps(answer)) *text_of(*details_, line) = answer;
}

Spot AccountScreen::spot_of(int line) const {
    const Field& field = kFields[static_cast<std::size_t>(line)];
    return {field.row, field.column, field.width};
}

void AccountScreen::edit_credit_limit() {
    // Enter leaves the old value.
    const Answer<double> limit = ask<double>(console_, spot_of(7), [](const std::string& answer) {
        // Tests for an empty answer directly instead of calling keeps, so Enter keeps the limit in
        // create as well as in amend.
        if (answer.empty()) return Answer<double>::keep();
        const AmountCheck amount = check_amount(answer);
        // Both ends are allowed: 0 and kHighestCreditLimit itself are accepted.
        if (amount.valid && amount.value >= 0 && amount.value <= kHighestCreditLimit)
            return Answer<double>::accept(amount.value);
        return Answer<double>::refuse();
    });
    if (limit.has_value()) details_->credit_limit = limit.value;
}

void AccountScreen::edit_terms() {
    const Spot spot = spot_of(8);
    // Clears from the field onwards, not just its 5 characters, because show_terms writes the
    // discount text to the right of the code and it would otherwise stand beside the new answer.
    console_.print(console_.clear_line_at(spot.row, spot.column));
    const Answer<std::string> terms = ask<std::string>(console_, spot, [this](const std::string& answer) {
        if (keeps(answer)) return Answer<std::string>::keep();
        const std::string code = terms_code_from_answer(answer);
        // In create, Enter arrives here as five blanks and is stored as blank terms. Any other
        // code must fill a slot of the discount table exactly.
        if (is_blank_terms(code) || terms_.group_of(code) != 0) return Answer<std::string>::accept(code);
        // Below the form: the codes there are.
        console_.print(console_.clear_line_at(kMessageRow, 1) + terms_accepted_text(terms_));
        return Answer<std::string>::refuse();
    });
    // Removes the list of codes that an earlier refused answer may have left below the form.
    console_.print(console_.clear_line_at(kMessageRow, 1));
    if (terms.has_value()) details_->terms = terms.value;
}

void AccountScreen::edit_category() {
    // One capital letter, or blank for none (amend: Enter keeps the category).
    const Answer<std::string> category = ask<std::string>(console_, spot_of(9), [this](const std::string& answer) {
        if (keeps(answer)) return Answer<std::string>::keep();
        // An empty answer gets this far in create alone, where it stores no category; keeps has
        // already caught it in amend.
        if (answer.empty() || is_account_category(answer)) return Answer<std::string>::accept(answer);
        return Answer<std::string>::refuse();
    });
    if (category.has_value()) details_->category = category.value;
}

void AccountScreen::edit_head_office() {
    // Blank for none, or an account up to the highest in use.
    const Answer<int> head_office = ask<int>(console_, spot_of(12), [this](const std::string& answer) {
        if (keeps(answer)) return Answer<int>::keep();
        if (!answer.empty() && !check_digits(answer)) return Answer<int>::refuse();
        // 0 stands for no head office. Since Enter keeps the old value in amend, typing 0 is how a
        // head office is removed there. The field is 4 wide, so the number fits an int.
        const int account = answer.empty() ? 0 : std::stoi(answer);
        if (account > highest_account_) return Answer<int>::refuse();
        return Answer<int>::accept(account);
    });
    if (head_office.has_value()) details_->head_office = head_office.value;
}

void AccountScreen::show_value(int line) {
    Field field = kFields[static_cast<std::size_t>(line)];
    if (line == 5 && extension_) field.width = kPostCodeWithTail;
    const auto width = static_cast<std::size_t>(field.width);
    std::string text;
    switch (line) {
    case 7:
        text = console_.money(details_->credit_limit,
                              form_ == AccountForm::kAmend ? MoneyStyle::kUnbiased : MoneyStyle::kStandard);
        break;
    // show_terms prints for itself, as its text has no fixed width, so the common print below is
    // skipped.
    case 8: show_terms(); return;
    // No head office is drawn as four blanks instead of a 0, which also wipes a number shown
    // before.
    case 12: text = details_->head_office == 0 ? std::string(width, ' ') : right_aligned(details_->head_office, width); break;
    // Filled out to the field's width, so a shorter new value covers all of the old one.
    default: text = fixed_text(*text_of(*details_, line), width); break;
    }
    console_.print_at(field.row, field.column, text);
}

void AccountScreen::show_terms() {
    const Field field = kFields[8];
    std::string out = console_.clear_line_at(field.row, field.column) + details_->terms;
    // Blank terms show nothing after the code. edit_terms stores blank or known codes alone, so
    // INVALID marks a code that was already in the details when the form was opened.
    if (!is_blank_terms(details_->terms)) {
        const int group = terms_.group_of(details_->terms);
        if (group != 0) out += terms_screen_text(terms_, group);
        else out += "  " + console_.reverse_on() + "INVALID " + console_.reverse_off();
    }
    console_.print(out);
}

}  // namespace daybook
