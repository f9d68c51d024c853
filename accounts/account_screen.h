// The account screen shared by create and amend: the numbered lines of an
// account's details, the line prompt, and the entry and checks of each
// line (credit limit, terms from the discount table, head office). Create
// starts from blank details; amend shows the account's and keeps a value
// when Enter alone is pressed.
#pragma once
#include <string_view>

#include "accounts/account_details.h"
#include "accounts/discount_terms.h"
#include "ui/console.h"
#include "ui/prompt.h"

namespace daybook {

enum class AccountForm { kCreate, kAmend };
enum class FormEnd { kEnd, kCancel };   // the user typed "E" or "C" at the line prompt

class AccountScreen {
public:
    // `highest_account` bounds the head office line.
    AccountScreen(Console& console, const DiscountTerms& terms, AccountForm form, int highest_account);

    // Draws the heading, the set-up line and the labels (and, for amend, the
    // values), then edits lines until "E" or "C".
    FormEnd run(std::string_view title, std::string_view setup_line, AccountDetails& details);

    int highest_line() const { return extension_ ? 12 : 9; }

private:
    void draw(std::string_view title, std::string_view setup_line);
    bool read_line_choice(int& current);   // false on "E" / "C", with end_ set
    void edit_line(int line);
    void edit_text(int line);
    void edit_credit_limit();
    void edit_terms();
    void edit_category();
    void edit_head_office();
    void show_value(int line);
    void show_terms();
    Spot spot_of(int line) const;
    bool keeps(const std::string& answer) const { return form_ == AccountForm::kAmend && answer.empty(); }

    Console& console_;
    const DiscountTerms& terms_;
    AccountForm form_;
    int highest_account_;
    bool extension_;
    bool sales_;
    AccountDetails* details_ = nullptr;
    FormEnd end_ = FormEnd::kEnd;
};

}  // namespace daybook
