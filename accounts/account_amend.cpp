// Amend account: the account number, then the account screen filled from
// the account's records; "C" leaves them as they were.
#include "accounts/account_amend.h"

#include "accounts/account_details.h"
#include "accounts/account_screen.h"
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

// The label "ACCOUNT NO? " is 12 characters long, so printed from column 32 it ends just before
// the answer field at column 44. A label of another length needs kAnswerColumn changed with it.
constexpr int kPromptRow = 10, kPromptColumn = 32, kAnswerColumn = 44;
constexpr int kMessageRow = 13;

// Asks for an account number, lets the account screen edit a copy of that account's details and
// writes the copy back, until the number prompt is left. The files stay open across the whole
// loop, while record locks last for one account at a time. The capacity and highest number are
// read once at the start and serve every later check in the run.
class AccountAmend {
public:
    AccountAmend(Console& console, FileAccess& files)
        : console_(console), common_(console.common()), files_(files), books_(files, common_, kAccountProgramFiles) {}

    std::string run() {
        books_.open_accounts();
        terms_ = load_discount_terms(files_, common_);
        const LedgerControl header = books_.read_header();
        capacity_ = header.capacity;
        highest_ = header.highest_account;
        while (true) {
            console_.screen_heading(title());
            const int account = ask_account();
            if (account == 0) break;
            amend(account);
        }
        books_.close_all();
        return std::string(chain::kMaintenanceMenu);
    }

private:
    std::string title() const { return "AMEND " + account_word(common_) + " DETAILS"; }

    void refuse(const std::string& text) {
        console_.print(console_.clear_line_at(kMessageRow, 1) + text);
        console_.bell();
    }

    // The number of an account in use, or 0 when the user leaves with "E" or "C".
    int ask_account() {
        AccountNumberRules rules;
        rules.capacity = capacity_;
        rules.highest = highest_;
        rules.allow_one_past_highest = true;
        rules.over_capacity = [](int capacity) {
            return "THE NUMBER OF ACCOUNTS REQUESTED WHEN THE FILE WAS SET UP WAS " + std::to_string(capacity);
        };
        rules.over_highest = [](int highest) { return " ACCOUNT NO. CURRENTLY IN USE IS " + std::to_string(highest); };
        rules.free_account = [](int, const std::string&) { return std::string("REQUESTED ACCOUNT NO. IS NOT IN USE"); };
        rules.is_free = [this](int account) { return is_free(books_, account); };
        rules.show = [this](const std::string& text) { console_.print(console_.clear_line_at(kMessageRow, 1) + text); };
        AskOptions options;
        options.label_spot = Spot{kPromptRow, kPromptColumn, 0};
        options.label = "ACCOUNT NO? ";
        options.commands = {kEndWord, {"C", AnswerKind::kEnd}};
        const Answer<int> answer = ask_account_number(console_, {kPromptRow, kAnswerColumn, 4}, rules, options);
        return answer.has_value() ? answer.value : 0;
    }

    void amend(int account) {
        // Taken once, so that locking, writing and unlocking the extension record all follow the
        // same answer.
        const bool extension = books_.extension_in_use();
        books_.lock_balance(account);
        books_.lock_name(account);
        if (extension) books_.lock_extension(account);
        AccountRecords records = books_.read_account(account);

        // The screen edits this separate copy, with the credit limit in the form the user sees, so
        // a cancelled form leaves records as they were read.
        AccountDetails details = details_from_records(records, common_.sales());
        AccountScreen screen(console_, terms_, AccountForm::kAmend, highest_);
        const FormEnd end = screen.run(
            title(), "AMEND " + account_word(common_) + " DETAILS FOR ACCOUNT NO. " + std::to_string(account), details);
        if (end != FormEnd::kCancel) {
            Update update(files_);
            // Changes records in memory only. The name and extension records are written whole
            // from it, but its balance part is just the source of the three fields copied below,
            // because its other amounts were read before the screen opened.
            put_details(details, common_.sales(), records);
            // The balance record is read again under its lock: only the
            // descriptive fields change, and postings made by other
            // terminals while the screen was open are kept.
            const Record balance_now = books_.read_account_balance_record(account);
            AccountBalance balance = AccountBalance::decode(balance_now);
            balance.credit_limit = records.balance.credit_limit;
            balance.terms_code = records.balance.terms_code;
            balance.category = records.balance.category;
            books_.write_account_name(account, records.name);
            // balance_now is passed along as the record that balance was decoded from, so the two
            // must come from the same read.
            books_.write_account_balance(account, balance, balance_now);
            if (extension) books_.write_account_extension(account, records.extension);
            update.commit();
        }
        // Saved and cancelled forms both reach these releases; on a save the commit comes first.
        books_.unlock_balance(account);
        if (extension) books_.unlock_extension(account);
        books_.unlock_name(account);
    }

    Console& console_;
    const CommonArea& common_;
    FileAccess& files_;
    // Built from common_, and members are initialised in the order they are declared, so this must
    // stay below common_.
    LedgerBooks books_;
    DiscountTerms terms_;
    int capacity_ = 0;
    int highest_ = 0;
};

}  // namespace

std::string account_amend(Station& station, FileAccess& files) { return run_program<AccountAmend>(station, files); }

std::string account_amend(Station& station) { return with_own_files(station, account_amend); }

}  // namespace daybook
