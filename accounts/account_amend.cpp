// Amend account: the account number, then the account screen filled from
// the account's records; "C" leaves them as they were.
#include "accounts/account_amend.h"

#include "accounts/account_details.h"
#include "accounts/account_files.h"
#include "accounts/account_screen.h"
#include "accounts/discount_terms.h"
#include "accounts/ledger_header.h"
#include "accounts/ledger_words.h"
#include "framework/console.h"
#include "store/update.h"

namespace daybook {

namespace {

constexpr std::string_view kMaintenanceMenu = "LDG10";
constexpr int kPromptRow = 10, kPromptColumn = 32, kAnswerColumn = 44;
constexpr int kMessageRow = 13;

class AccountAmend {
public:
    AccountAmend(Console& console, FileAccess& files) : console_(console), common_(console.common()), files_(files) {}

    std::string run() {
        open_account_files(files_, common_);
        terms_ = load_discount_terms(files_, common_);
        const LedgerControl header = read_ledger_header(files_, common_);
        capacity_ = header.capacity;
        highest_ = header.highest_account;
        while (true) {
            console_.screen_heading(title());
            const int account = ask_account();
            if (account == 0) break;
            amend(account);
        }
        files_.close_all();
        return std::string(kMaintenanceMenu);
    }

private:
    std::string title() const { return "AMEND " + account_word(common_) + " DETAILS"; }

    void refuse(const std::string& text) {
        console_.print(console_.clear_line_at(kMessageRow, 1) + text);
        console_.bell();
    }

    // The number of an account in use, or 0 when the user leaves with "E" or "C".
    int ask_account() {
        while (true) {
            console_.print_at(kPromptRow, kPromptColumn, "ACCOUNT NO? ");
            const std::string answer = console_.field_entry_at(kPromptRow, kAnswerColumn, 4);
            if (answer == "E" || answer == "C") return 0;
            if (!check_digits(answer) || std::stoi(answer) < 1) {
                console_.bell();
                continue;
            }
            const int account = std::stoi(answer);
            if (account > capacity_) {
                refuse("THE NUMBER OF ACCOUNTS REQUESTED WHEN THE FILE WAS SET UP WAS " + std::to_string(capacity_));
            } else if (account > highest_ + 1) {
                refuse(" ACCOUNT NO. CURRENTLY IN USE IS " + std::to_string(highest_));
            } else if (is_free_account(read_account_name(files_, account))) {
                refuse("REQUESTED ACCOUNT NO. IS NOT IN USE");
            } else {
                return account;
            }
        }
    }

    void amend(int account) {
        const bool extension = extension_files_in_use(common_);
        files_.lock_record(kBalanceFile, account);
        files_.lock_record(kNameFile, account);
        if (extension) files_.lock_record(kExtensionFile, account);
        AccountRecords records = read_account(files_, account);

        AccountDetails details = details_from_records(records, common_.sales());
        AccountScreen screen(console_, terms_, AccountForm::kAmend, highest_);
        const FormEnd end = screen.run(
            title(), "AMEND " + account_word(common_) + " DETAILS FOR ACCOUNT NO. " + std::to_string(account), details);
        if (end != FormEnd::kCancel) {
            Update update(files_);
            put_details(details, common_.sales(), records);
            // The balance record is read again under its lock: only the
            // descriptive fields change, and postings made by other
            // terminals while the screen was open are kept.
            const Record balance_now = files_.read(kBalanceFile, account);
            AccountBalance balance = AccountBalance::decode(balance_now);
            balance.credit_limit = records.balance.credit_limit;
            balance.terms_code = records.balance.terms_code;
            balance.category = records.balance.category;
            write_account_name(files_, account, records.name);
            write_account_balance(files_, account, balance, balance_now);
            if (extension) write_account_extension(files_, account, records.extension);
            update.commit();
        }
        files_.unlock_record(kBalanceFile, account);
        if (extension) files_.unlock_record(kExtensionFile, account);
        files_.unlock_record(kNameFile, account);
    }

    Console& console_;
    const CommonArea& common_;
    FileAccess& files_;
    DiscountTerms terms_;
    int capacity_ = 0;
    int highest_ = 0;
};

}  // namespace

std::string account_amend(Station& station, FileAccess& files) {
    std::optional<Console> console = start_program(station);
    if (!console) return "";
    return AccountAmend(*console, files).run();
}

std::string account_amend(Station& station) {
    FileAccess files(station.drives);
    return account_amend(station, files);
}

}  // namespace daybook
