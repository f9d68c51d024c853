// The display's account prompt on row 8, the account's heading rows 6 to 9
// and its postings from row 10, with a key wait after every twelve.
#include "reports/nominal_display.h"

#include "reports/chain_damage.h"
#include "reports/nominal_account_prompt.h"
#include "reports/nominal_posting_lines.h"
#include "store/nominal_books.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

constexpr int kFirstPostingRow = 10;
constexpr int kPostingsPerScreen = 12;

// Asks for an account, shows it and asks again until the end word is given. last_shown_ carries
// from one showing to the next, so that Enter can step on from it.
class NominalDisplay {
public:
    explicit NominalDisplay(Console& console)
        : console_(console),
          files_(console.station().drives),
          books_(files_, console.common()),
          integrated_(console.common().system_kind == "I") {}

    std::string run() {
        books_.open_accounts();
        books_.open_postings();
        while (true) {
            console_.screen_heading(integrated_ ? "NOMINAL ACCOUNT DISPLAY" : "SUMMARY ACCOUNT DISPLAY");
            const Answer<int> account = ask_account();
            if (account.ended()) break;
            show(account.value);
        }
        books_.close_all();
        return std::string(integrated_ ? chain::kNominalMenu : chain::kLedgerMenu);
    }

private:
    Answer<int> ask_account() {
        AskOptions options;
        options.label_spot = Spot{8, 30, 0};
        options.label = "ENTER ACCOUNT NUMBER ";
        // Clears from the field downwards before each asking, so an earlier entry is not left
        // behind the new one.
        options.before_each = [this] { console_.print(console_.clear_below(8, 51)); };
        options.commands = {kEndWord};
        return ask<int>(
            console_, Spot{8, 51, 4},
            [this](const std::string& typed) {
                // The number's text has a leading blank, so showing it from column 50 puts its
                // first digit at column 51, where the field begins.
                return nominal_account_answer(console_, books_, typed, last_shown_, {8, 50, ""});
            },
            options);
    }

    // Builds the whole list before showing it, so the paging below knows whether more lines
    // follow. The money is new for each account, and so the bells at the end count this account's
    // size errors only.
    void show(int number) {
        last_shown_ = number;
        const NominalAccount account = books_.read_account(number);
        const PostingWalk walk = books_.postings_of(account);
        CountedMoney money(kReportMoneyLimit);

        console_.screen_heading(account_title(account, number));
        std::string out = console_.cursor(6, 1) + std::string(kPostingRuleWidth, '-');
        out += console_.cursor(7, 1) + std::string(kPostingColumnHeadings);
        out += console_.cursor(8, 1) + std::string(kPostingRuleWidth, '-');
        out += console_.cursor(9, 1) +
               balance_line("         PREVIOUS BALANCE", account.balance_brought_forward, money);
        console_.print(out);

        // The postings, then a damaged chain's message, as the lines of the list.
        std::vector<std::string> lines;
        double running = account.balance_brought_forward;
        for (const ChainedPosting& chained : walk.postings) {
            running = running_balance_after(running, chained.posting);
            lines.push_back(posting_line(chained.posting, running, money));
        }
        // The message goes in as one more line of the list, after the postings read before the
        // damage, and takes its place in the count of twelve.
        if (walk.damaged()) {
            lines.push_back(console_.reverse_on() + chain_damage_message(walk.damaged_at) + console_.reverse_off());
        }

        int count = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            console_.print_at(kFirstPostingRow + count, 1, lines[i]);
            ++count;
            // Waits only when another line follows. Twelve lines show without a stop here; with
            // thirteen, the key wait comes after the twelfth and the last line goes on row 10 of
            // the cleared list.
            if (count == kPostingsPerScreen && i + 1 < lines.size()) {
                wait_for_key();
                console_.print(console_.clear_below(kFirstPostingRow, 1));
                count = 0;
            }
        }
        if (walk.damaged()) console_.bell();

        // The closing lines give way as the screen fills, so none goes below row 22. Ten postings
        // leave room for the rule on 20, the balance on 21 and the double rule on 22; eleven drop
        // the double rule, and twelve leave only the balance, on 22.
        int row = kFirstPostingRow + count;
        if (count < kPostingsPerScreen) console_.print_at(row++, 1, std::string(kPostingRuleWidth, '-'));
        console_.print_at(row++, 1, balance_line("          BALANCE FORWARD", account.current_balance, money));
        if (count < kPostingsPerScreen - 1) console_.print_at(row, 1, std::string(kPostingRuleWidth, '='));
        for (int n = 0; n < money.size_errors(); ++n) console_.bell();
        wait_for_key();
    }

    void wait_for_key() {
        console_.print_at(24, 28, console_.reverse_on() + "PRESS" + console_.reverse_off() + " ANY KEY TO CONTINUE");
        console_.read_key();
    }

    Console& console_;
    // Declared before books_, which is built on it: members are constructed in the order they are
    // declared.
    FileAccess files_;
    NominalBooks books_;
    // Chooses the screen's title and the menu that run returns to.
    const bool integrated_;
    int last_shown_ = 0;   // 0 until an account has been shown
};

}  // namespace

std::string nominal_display(Station& station) { return run_program<NominalDisplay>(station); }

}  // namespace daybook
