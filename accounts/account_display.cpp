// Display account: the file's size and highest account, then one account
// per screen.
#include "accounts/account_display.h"

#include "accounts/account_view.h"
#include "accounts/discount_terms.h"
#include "accounts/ledger_words.h"
#include "store/ledger_books.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

constexpr int kMessageRow = 20;

// Shows accounts by number until "E" is entered, reading each one when it is asked for. current_
// is the last account shown and decides both what Enter means and which prompt comes next. The
// class makes its own file access from the station's drives, and the limits come from one look at
// the header at the start, so they stay fixed for the run.
class AccountDisplay {
public:
    explicit AccountDisplay(Console& console)
        : console_(console),
          common_(console.common()),
          files_(console.station().drives),
          books_(files_, common_, kAccountProgramFiles) {}

    std::string run() {
        books_.open_accounts();
        books_.open_transactions();
        terms_ = load_discount_terms(files_, common_);
        const LedgerControl header = books_.peek_header();
        capacity_ = header.capacity;
        highest_ = header.highest_account;
        show_file_size();

        std::string answer = first_answer();
        while (answer != "E") {
            // answer_at() lets through only "E", a number of at least 1 or, at the second prompt,
            // an empty answer, so stoi always has digits to work on here.
            const int account = answer.empty() ? current_ + 1 : std::stoi(answer);
            // Capacity is tested before the highest number, so a number beyond both gets the
            // capacity message. A refusal leaves current_ alone: after account 12 of 12 in use,
            // Enter tries 13, is refused, and tries 13 again the next time.
            if (account > capacity_) {
                message("THE NUMBER OF ACCOUNTS REQUESTED WHEN THE FILE WAS SET UP WAS " + std::to_string(capacity_));
            } else if (account > highest_) {
                message("LAST ACCOUNT NO. CURRENTLY IN USE IS " + std::to_string(highest_) + std::string(35, ' '));
            } else {
                current_ = account;
                show_account(account);
            }
            // Until an account has been shown there is no next one, so refusals at the start lead
            // back to the first prompt, where Enter alone is not accepted.
            answer = current_ == 0 ? first_answer() : next_answer();
        }
        books_.close_all();
        return std::string(chain::kMaintenanceMenu);
    }

private:
    void show_file_size() {
        console_.screen_heading("DISPLAY " + ledger_word(common_) + " DETAILS");
        std::string out = console_.cursor(8, 1) + "THE " + account_word(common_) +
                          " FILE IS LARGE ENOUGH TO STORE DETAILS OF " + std::to_string(capacity_) + " ACCOUNTS";
        out += console_.cursor(10, 1) + "THE HIGHEST ACCOUNT NO. IN CURRENT USE IS " + std::to_string(highest_);
        out += console_.cursor(11, 1) + std::string(80, '-');
        console_.print(out);
    }

    void message(const std::string& text) {
        console_.print(console_.clear_line_at(kMessageRow, 1) + text);
        console_.bell();
    }

    // "E", or an account number of digits only, at least 1.
    std::string first_answer() { return answer_at({16, 20, 0}, "WHICH ACCOUNT DO YOU WANT TO SEE ? ", false); }

    // "E", "" for the next account, or an account number.
    std::string next_answer() { return answer_at({22, 25, 0}, "NEXT ACCOUNT NO. ", true); }

    std::string answer_at(Spot label_spot, std::string_view label, bool enter_for_next) {
        AskOptions options;
        options.label_spot = label_spot;
        options.label = std::string(label);
        // The field starts where the label ends: the first label is 35 characters from column 20,
        // giving column 55, and the second is 17 from column 25, giving 42.
        const Spot field{label_spot.row, label_spot.column + static_cast<int>(label.size()), 4};
        const Answer<std::string> answer = ask<std::string>(
            console_, field,
            [enter_for_next](const std::string& typed) {
                // The order matters, as stoi would throw on text without digits. "0" is refused,
                // while "0007" passes and is read as 7.
                const bool number = check_digits(typed) && std::stoi(typed) >= 1;
                if (typed == "E" || number || (enter_for_next && typed.empty())) return Answer<std::string>::accept(typed);
                return Answer<std::string>::refuse();
            },
            options);
        // "E" is accepted as an ordinary value instead of being listed as a command, so it arrives
        // here as text for run() to compare.
        return answer.value;
    }

    void show_account(int account) {
        const AccountRecords records = books_.read_account(account);
        // The whole screen is cleared first so that nothing of the previous account or its prompt
        // is left around the new one.
        console_.print(console_.clear_screen());
        console_.screen_heading("DISPLAY " + account_word(common_) + " DETAILS FOR ACCOUNT NO. " +
                                account_number_text(account));
        show_account_view(console_, terms_, records, highest_, 19);
    }

    Console& console_;
    const CommonArea& common_;
    FileAccess files_;
    // Built from files_ and common_, so it must stay declared after both.
    LedgerBooks books_;
    DiscountTerms terms_;
    int capacity_ = 0;
    int highest_ = 0;
    // Zero until the first account has been shown.
    int current_ = 0;
};

}  // namespace

std::string account_display(Station& station) { return run_program<AccountDisplay>(station); }

}  // namespace daybook
