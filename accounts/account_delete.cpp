// Delete account: the number, the refusals for money or transactions still
// on the account, the account shown for confirmation, then the free records
// and the new highest account number.
#include "accounts/account_delete.h"

#include <vector>

#include "accounts/account_view.h"
#include "accounts/discount_terms.h"
#include "accounts/ledger_words.h"
#include "store/ledger_books.h"
#include "store/update.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

constexpr int kPromptRow = 10, kPromptColumn = 15;
constexpr int kMessageRow = 15;
constexpr std::string_view kAccountQuestion = "ENTER THE REQUIRED ACCOUNT NO. (OR 'E') ";

class AccountDelete {
public:
    AccountDelete(Console& console, FileAccess& files)
        : console_(console), common_(console.common()), files_(files), books_(files, common_, kAccountProgramFiles) {}

    std::string run() {
        books_.open_accounts();
        terms_ = load_discount_terms(files_, common_);
        const LedgerControl header = books_.read_header();
        capacity_ = header.capacity;
        highest_ = header.highest_account;
        while (true) {
            console_.screen_heading("DELETE " + account_word(common_) + " DETAILS");
            AccountRecords records;
            const int account = choose_account(records);
            if (account == 0) break;
            if (confirmed(records)) delete_account(account);
            else release(account);
        }
        books_.close_all();
        return std::string(chain::kMaintenanceMenu);
    }

private:
    void refuse(const std::string& text) {
        console_.print(console_.clear_line_at(kMessageRow, 1) + text);
        console_.bell();
    }

    void release(int account) {
        books_.unlock_balance(account);
        books_.unlock_name(account);
    }

    // An account that may be deleted, locked and read; 0 when the user leaves.
    int choose_account(AccountRecords& records) {
        AccountNumberRules rules;
        rules.capacity = capacity_;
        rules.highest = highest_;
        rules.over_capacity = [](int capacity) {
            return "THE NUMBER OF ACCOUNTS REQUESTED WHEN THE FILE WAS SET UP WAS " + std::to_string(capacity);
        };
        rules.over_highest = [](int highest) { return "THE LAST ACCOUNT IN CURRENT USE IS " + std::to_string(highest); };
        rules.free_account = [](int, const std::string& typed) { return "ACCOUNT NO. " + typed + " IS UNUSED "; };
        rules.is_free = [this](int account) { return is_free(books_, account); };
        rules.show = [this](const std::string& text) { console_.print(console_.clear_line_at(kMessageRow, 1) + text); };
        AskOptions options;
        options.label_spot = Spot{kPromptRow, kPromptColumn, 0};
        options.label = kAccountQuestion;
        options.commands = {kEndWord};
        const Spot spot{kPromptRow, kPromptColumn + static_cast<int>(kAccountQuestion.size()), 4};
        while (true) {
            const Answer<int> answer = ask_account_number(console_, spot, rules, options);
            if (!answer.has_value()) return 0;
            const int account = answer.value;
            books_.lock_balance(account);
            books_.lock_name(account);
            records = books_.read_account(account);
            const std::string refusal = refusal_for(records.balance);
            if (refusal.empty()) return account;
            release(account);
            rules.show(refusal);
            console_.bell();
        }
    }

    // Why the account cannot be deleted, or "" when it can.
    std::string refusal_for(const AccountBalance& balance) {
        const double unallocated = round_money(balance.unallocated_cash);
        if (common_.ledger_method == "O" && unallocated != 0)
            return "UNALLOCATED CASH PRESENT (" + console_.money(balance.unallocated_cash) + ")" +
                   "    ...UNABLE TO DELETE";
        // The sum of the rounded amounts, rounded again, so that pence
        // adding up to nothing never leave a remainder of binary dust.
        const double outstanding = total_outstanding(balance);
        if (round_money(outstanding) != 0)
            return "CURRENT BALANCE IS " + console_.money(outstanding) + "     ...UNABLE TO DELETE";
        if (balance.first_transaction != 0)
            return "THERE ARE STILL LIVE TRANSACTIONS FOR THIS ACCOUNT - UNABLE TO DELETE ";
        return "";
    }

    // The account is drawn over the question's screen, under the same
    // heading. A refusal left on the message row is cleared first: its
    // "UNABLE TO DELETE" must not stand beside an account that can go.
    bool confirmed(const AccountRecords& records) {
        console_.print(console_.clear_line_at(kMessageRow, 1));
        show_account_view(console_, terms_, records, highest_, 18);
        console_.print_at(22, 27, "IS IT OK TO DELETE (Y/N)? ");
        return console_.field_entry(1) == "Y";
    }

    // A line of the closing messages: they run down from row 23 and, as the
    // screen would scroll, move up a row once row 24 is taken.
    void notice(int column, const std::string& text) {
        notices_.push_back({column, text});
        if (notices_.size() > 2) notices_.erase(notices_.begin());
        int row = 23;
        for (const Notice& n : notices_) {
            console_.print(console_.clear_line_at(row, 1) + console_.cursor(row, n.column) + n.text);
            ++row;
        }
    }

    void delete_account(int account) {
        notices_.clear();
        notice(24, "THE ACCOUNT IS BEING DELETED");
        // The freed records are one update; the lowered highest number is
        // another, made after the account's locks are let go, since taking
        // the ledger header while holding them could deadlock with a posting.
        {
            Update update(files_);
            books_.write_account_name(account, AccountName::free());
            books_.write_account_balance(account, AccountBalance::free(common_.run_date_number));
            release(account);
            update.commit();
        }
        if (account != highest_) return;

        const std::string word = account_word(common_);
        notice(1, "THE " + word + " ACCOUNT HAS BEEN DELETED");
        console_.bell();
        notice(1, "FILE INDEXES ARE BEING REORGANISED - THIS MAY TAKE A WHILE");
        // The header is read again under its lock, and the search for the new
        // highest account made under it: another terminal may have created
        // an account since this run read the header.
        Update update(files_);
        LedgerControl header = books_.hold_header();
        int highest = header.highest_account;
        if (highest == account) {
            do {
                highest -= 1;
            } while (highest > 0 && is_free(books_, highest));
            if (highest == 0) {
                // Every account deleted: the header keeps its number, as the
                // ledger's other programs expect of it.
                books_.release_header(header);
                update.commit();
                notice(1, "NO " + word + " RECORDS LEFT");
                console_.bell();
                return;
            }
            header.highest_account = highest;
        }
        books_.release_header(header);
        update.commit();
        highest_ = header.highest_account;
    }

    struct Notice {
        int column;
        std::string text;
    };

    Console& console_;
    const CommonArea& common_;
    FileAccess& files_;
    LedgerBooks books_;
    DiscountTerms terms_;
    int capacity_ = 0;
    int highest_ = 0;
    std::vector<Notice> notices_;
};

}  // namespace

std::string account_delete(Station& station, FileAccess& files) { return run_program<AccountDelete>(station, files); }

std::string account_delete(Station& station) { return with_own_files(station, account_delete); }

}  // namespace daybook
