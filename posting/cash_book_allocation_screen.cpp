// The allocation dialogue's rows, list lines and answers.
#include "posting/cash_book_allocation_screen.h"

#include "core/dates.h"
#include "core/money.h"
#include "core/text.h"
#include "store/record_bytes.h"
#include "ui/prompt.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// Spreads an entry's cash over an account's items by asking questions in a loop and changing one
// shared Allocation. run() draws the figures and the first page, then turns each answer at the
// prompt row into a LineCommand: a line number or Enter leads to ask_line_amount(), "*" to
// allocate_automatically(), and paging moves page_ and current_. The lambdas given to ask() turn
// typed text into an answer or a refusal, and the chosen amount or status goes into the allocation
// after ask() returns. Screen rows are worked out from page_, so it must be right before a line is
// drawn or asked.
constexpr int kAllocatedRow = 7, kRemainingRow = 8, kPromptRow = 9, kFirstListRow = 14;
constexpr int kFieldColumn = 13, kBalanceColumn = 41;
constexpr int kThisPostingColumn = 70, kThisPostingWidth = 10;
constexpr int kQuestionColumn = 22;
constexpr std::string_view kUnallocatedQuestion = "REMAINING CASH WILL BECOME UNALLOCATED - OK (Y/N) ?   ";

// An amount with the "-" suffix on negatives, or blanks when it is 0.
std::string list_amount(double amount) {
    // The blanks are 11 wide because the four amount columns, 37, 48, 59 and 70, stand 11 apart
    // and the last ends at 80.
    if (amount == 0) return std::string(11, ' ');
    return format_money_signed(amount, kSalesSignSuffix);
}

std::string list_headings() {
    std::string line2 = "Line" + std::string(17, ' ') + "                  Brought  Paid this  Remaining    This" +
                        std::string(10, ' ');
    std::string line3 = "No." + std::string(36, ' ') + "Forward      Month" + std::string(15, ' ') + "Posting" +
                        std::string(5, ' ');
    return std::string(80, '_') + "\n" + line2.substr(0, 80) + "\n" + line3.substr(0, 80) + "\n" +
           std::string(80, '-');
}

// The amount field keeps what it shows on Enter, and Enter is decided by
// the allocation rules.
AskOptions amount_options() {
    AskOptions options;
    options.keep_on_enter = true;
    options.parse_enter = true;
    return options;
}

}  // namespace

std::string allocation_list_line(const AllocationLine& line, int number, bool ptran2_in_use) {
    std::string text = blank_line();
    put_at(text, 1, right_aligned(number, 3));
    if (!line.is_item()) {
        put_at(text, 5, "Unallocated cash");
    } else {
        put_at(text, 5, date_text_from_number(line.item.date));
        put_at(text, 15, allocation_type_name(line.item.type, ptran2_in_use));
        if (ptran2_in_use) {
            // The pair needs more room than a reference alone, so it starts at 18 instead of 22.
            // Reference "A12   " with invoice "778" shows as "A12/778".
            put_at(text, 18, trim_right(line.item.reference) + "/" + line.invoice_number);
        } else {
            put_at(text, 22, line.item.reference);
        }
        put_at(text, 30, status_name(line.status, ptran2_in_use));
    }
    put_at(text, 37, list_amount(line.brought_forward));
    put_at(text, 48, list_amount(line.paid));
    put_at(text, 59, list_amount(line.remaining));
    put_at(text, kThisPostingColumn, list_amount(line.this_posting));
    return text;
}

void AllocationScreen::draw_figures() {
    console_.print(console_.clear_line_at(kAllocatedRow, 1) + "Allocated   " + console_.money(allocation_.allocated) +
                   console_.cursor(kAllocatedRow, kBalanceColumn) + "Acc. Bal.   " +
                   console_.money_signed(account_balance_) + console_.clear_line_at(kRemainingRow, 1) +
                   "Remaining   " + console_.money(allocation_.cash_remaining));
}

void AllocationScreen::draw_line(int line) {
    const int row = kFirstListRow + line - page_ * kLinesPerPage;
    if (row < kFirstListRow || row >= kFirstListRow + kLinesPerPage) return;
    std::string text;
    if (line <= allocation_.last_line()) {
        text = allocation_list_line(allocation_.lines[static_cast<std::size_t>(line)], line, ptran2_);
    }
    // Past the last line text is empty: find_last_not_of gives npos, npos + 1 wraps to 0, and the
    // clearing alone wipes what an earlier page left on the row.
    console_.print(console_.clear_line_at(row, 1) + text.substr(0, text.find_last_not_of(' ') + 1));
}

void AllocationScreen::draw_page() {
    std::string headings = list_headings();
    int row = 10;
    std::size_t start = 0;
    // The four heading lines take rows 10 to 13, just above the first list row. The last has no
    // newline after it, so end is npos there and the loop stops after printing it.
    for (std::size_t end = headings.find('\n'); ; end = headings.find('\n', start)) {
        console_.print_at(row++, 1, headings.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (int i = 0; i < kLinesPerPage; ++i) draw_line(page_ * kLinesPerPage + i);
}

AllocationScreen::Outcome AllocationScreen::run() {
    draw_figures();
    page_ = 0;
    draw_page();
    const int last = allocation_.last_line();
    while (true) {
        console_.print(console_.clear_line_at(kPromptRow, 1) + "Line No. ?  ");
        const Answer<LineCommand> answer = ask<LineCommand>(
            console_, {kPromptRow, kFieldColumn, 4},
            [&](const std::string& typed) {
                if (typed.empty()) {
                    if (current_ >= last) {
                        if (allocation_.cash_remaining != 0) return Answer<LineCommand>::refuse();
                        return Answer<LineCommand>::accept({Command::kNext, current_});
                    }
                    return Answer<LineCommand>::accept({Command::kLine, current_ + 1});
                }
                if (typed == "*") return Answer<LineCommand>::accept({Command::kAutomatic, current_});
                if (typed == "N") {
                    if ((page_ + 1) * kLinesPerPage > last) return Answer<LineCommand>::refuse();
                    return Answer<LineCommand>::accept({Command::kNextPage, 0});
                }
                if (typed == "P") {
                    if (page_ == 0) return Answer<LineCommand>::refuse();
                    return Answer<LineCommand>::accept({Command::kPreviousPage, 0});
                }
                // The digits are checked first because std::stoi throws on text that does not
                // start with a number.
                if (!check_digits(typed) || std::stoi(typed) > last) return Answer<LineCommand>::refuse();
                return Answer<LineCommand>::accept({Command::kLine, std::stoi(typed)});
            },
            with_commands({kEndWord, kCancelWord}));
        // Cancelling skips finish(), and amounts already applied stay in the caller's allocation.
        if (answer.cancelled()) return Outcome::kCancelled;
        if (answer.ended()) {
            // This break leaves the loop and goes on to finish(). With cash left the user must
            // agree first, and "N" brings the prompt back.
            if (allocation_.cash_remaining == 0 || confirm_unallocated()) break;
            continue;
        }
        const LineCommand command = answer.value;
        const int shown = page_;
        switch (command.command) {
            case Command::kLine:
                current_ = command.line;
                // The page is set before the amount is asked, because ask_line_amount() works out
                // the field's row from page_.
                show_page_of(current_);
                if (page_ != shown) draw_page();
                ask_line_amount(current_);
                break;
            case Command::kAutomatic:
                current_ = allocate_automatically(allocation_, current_);
                show_page_of(current_);
                draw_page();
                draw_figures();
                break;
            case Command::kNextPage:
            case Command::kPreviousPage:
                // The current line moves with the page: Enter and "*" go on
                // from the first line shown.
                page_ += command.command == Command::kNextPage ? 1 : -1;
                current_ = page_ * kLinesPerPage;
                draw_page();
                break;
            case Command::kNext:
                break;
        }
    }
    finish(allocation_);
    return Outcome::kFinished;
}

// Asks for one line's posting in two steps: the lambda makes an Action of the text or refuses it,
// then the switch carries it out. No command words are passed to ask(), so "C" is read here as
// ordinary text and leaves this line alone, while at the line prompt it cancels the whole
// dialogue.
void AllocationScreen::ask_line_amount(int line) {
    enum class Kind { kAmount, kLeave, kHold, kRelease, kJournal };
    struct Action {
        Kind kind = Kind::kLeave;
        double amount = 0;
    };
    AllocationLine& l = allocation_.lines[static_cast<std::size_t>(line)];
    const int row = kFirstListRow + line - page_ * kLinesPerPage;
    const Answer<Action> answer = ask<Action>(
        console_, {row, kThisPostingColumn, kThisPostingWidth},
        [&](const std::string& typed) {
            if (typed == "C") return Answer<Action>::accept({Kind::kLeave, 0});
            if (typed == "H" || typed == "R" || typed == "J") {
                // These three answers change an item's status, so the unallocated cash line
                // refuses them.
                if (!l.is_item()) return Answer<Action>::refuse();
                return Answer<Action>::accept({typed == "H" ? Kind::kHold : typed == "R" ? Kind::kRelease : Kind::kJournal, 0});
            }
            if (typed.empty()) {
                const std::optional<double> x = enter_amount(allocation_, line);
                return x ? Answer<Action>::accept({Kind::kAmount, *x}) : Answer<Action>::refuse();
            }
            const AmountCheck check = check_amount(typed);
            if (!check.valid) return Answer<Action>::refuse();
            const std::optional<double> x = typed_amount(allocation_, line, check.value);
            return x ? Answer<Action>::accept({Kind::kAmount, *x}) : Answer<Action>::refuse();
        },
        amount_options());
    switch (answer.value.kind) {
        case Kind::kAmount:
            apply(allocation_, line, answer.value.amount);
            draw_figures();
            break;
        case Kind::kHold: l.status = held_status(l.status); break;
        case Kind::kRelease: l.status = released_status(l.status); break;
        case Kind::kJournal: l.status = journal_status(l.status); break;
        case Kind::kLeave: break;
    }
    // The row is drawn again even for "C", to put the line's amount back over the typed letter.
    draw_line(line);
}

bool AllocationScreen::confirm_unallocated() {
    console_.print(console_.clear_line_at(kPromptRow, 1) + console_.cursor(kPromptRow, kQuestionColumn) +
                   std::string(kUnallocatedQuestion));
    console_.bell();
    // The answer field follows the question directly: 54 characters from column 22 put it at
    // column 76.
    const Answer<bool> answer = ask<bool>(
        console_, {kPromptRow, kQuestionColumn + static_cast<int>(kUnallocatedQuestion.size()), 1},
        [](const std::string& typed) {
            if (typed == "Y") return Answer<bool>::accept(true);
            if (typed == "N") return Answer<bool>::accept(false);
            return Answer<bool>::refuse();
        });
    return answer.value;
}

}  // namespace daybook
