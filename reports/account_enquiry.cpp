// The enquiry's dialogue: the account prompt on row 6, the account's header
// rows 7 to 10, its items from row 11 with the pause after every twelve,
// and the text entry on row 24.
#include "reports/account_enquiry.h"


#include "core/number_text.h"
#include "core/text.h"
#include "reports/account_enquiry_lines.h"
#include "reports/chain_damage.h"
#include "store/ledger_books.h"
#include "store/update.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

// The enquiry's files in the order it opens them; the text entry's lock
// requests name the extension file by its number.
constexpr LedgerFileNumbers kEnquiryFiles{.name = 1, .balance = 2, .extension = 4, .transactions = 3, .ptran2 = 5};

constexpr int kPromptRow = 6;
constexpr int kMessageColumn = 26;
constexpr int kListRow = 11;
constexpr int kLinesPerScreen = 12;
constexpr int kPauseRow = 24;
constexpr int kTextColumn = 20;
constexpr int kTextFieldColumn = 37;

// What the user asked for at a pause.
enum class PauseKey { kGoOn, kStop };

std::string decimal_text(int number) { return number_text_single(static_cast<float>(number)); }

class AccountEnquiry {
public:
    AccountEnquiry(Console& console, FileAccess& files)
        : console_(console),
          files_(files),
          books_(files_, console.common(), kEnquiryFiles),
          style_(enquiry_style(books_.sales(), books_.ptran2_in_use(), books_.open_item())) {}

    std::string run() {
        books_.open_accounts();
        books_.open_transactions();
        const LedgerControl header = books_.peek_header();
        capacity_ = header.capacity;
        highest_ = header.highest_account;
        while (true) {
            console_.screen_heading(books_.sales() ? "DISPLAY SALES ACCOUNTS" : "DISPLAY PURCHASE ACCOUNTS");
            const Answer<int> account = ask_account();
            if (account.ended()) break;
            show_account(account.value);
        }
        books_.close_all();
        return std::string(chain::kLedgerMenu);
    }

private:
    // --- the account prompt ---------------------------------------------------

    Answer<int> ask_account() {
        AskOptions options;
        options.label_spot = Spot{kPromptRow, 1, 0};
        options.label = "ACCOUNT NO. ";
        options.commands = {kEndWord};
        options.quiet_refusal = true;   // each refusal rings after its message
        return ask<int>(
            console_, Spot{kPromptRow, 13, 4}, [this](const std::string& typed) { return account_answer(typed); },
            options);
    }

    Answer<int> account_answer(const std::string& typed) {
        console_.print(console_.clear_line_at(kPromptRow, kMessageColumn));
        int account = 0;
        if (typed.empty()) {
            if (last_shown_ == 0 || last_read_free_) return refused("");
            account = last_shown_ + 1;
            console_.print_at(kPromptRow, 12, decimal_text(account));
        } else {
            if (!check_digits(typed) || std::stoi(typed) < 1) return refused("");
            account = std::stoi(typed);
        }
        if (account > capacity_) return refused("MAXIMUM NO. OF ACCOUNTS = " + decimal_text(capacity_));
        if (account > highest_) return refused("LAST ACCOUNT IN CURRENT USE IS " + decimal_text(highest_));
        const AccountName name = books_.read_account_name(account);
        console_.print_at(kPromptRow, 21, name.account_name);
        last_read_free_ = is_free_account(name);
        if (last_read_free_) return refused("");
        last_shown_ = account;
        console_.print_at(kPromptRow, 58, "Tel. " + name.telephone);
        return Answer<int>::accept(account);
    }

    Answer<int> refused(const std::string& message) {
        if (!message.empty()) console_.print_at(kPromptRow, kMessageColumn, message);
        console_.bell();
        return Answer<int>::refuse();
    }

    // --- one account ------------------------------------------------------------

    void show_account(int account) {
        account_ = account;
        balance_ = books_.read_account_balance(account);
        extension_ = books_.read_account_extension(account);
        running_ = 0;
        line_count_ = 0;
        show_header();
        show_items();
        if (line_count_ < kLinesPerScreen) print_list_row(std::string(kEnquiryLineWidth, '='));
        pause();
    }

    void show_header() {
        CountedMoney money = enquiry_money();
        std::string out = console_.cursor(7, 1) + enquiry_summary_line(balance_, style_, money);
        out += console_.cursor(8, 1) + std::string(kEnquiryLineWidth, '-');
        out += console_.cursor(9, 38) + "Brought F/wd" + console_.cursor(9, 53) + "   Paid T/M" +
               console_.cursor(9, 67) + "   Balance";
        if (console_.config(30) == 'Y') out += console_.cursor(9, 1) + "Contact : " + extension_.contact;
        out += console_.cursor(10, 1) + std::string(kEnquiryLineWidth, '-');
        console_.print(out);
        ring_for(money);
    }

    // The items in chain order, read one at a time as they are shown, so the
    // first screen never waits for the rest of the chain. A damaged chain
    // shows its message after the last item it could reach.
    void show_items() {
        long last_walked = 0;
        try {
            books_.for_each_transaction_while(
                balance_.first_transaction, [&](long record, const LedgerTransaction& item) {
                    last_walked = record;
                    show_item(record, item);
                    if (line_count_ < kLinesPerScreen) return true;
                    const PauseKey key = pause();
                    console_.print(console_.clear_below(kListRow, 1));
                    line_count_ = 0;
                    return key == PauseKey::kGoOn;
                });
        } catch (const RunTimeError& error) {
            if (!is_chain_damage(error)) throw;
            const std::string message = chain_damage_message(damaged_record(last_walked, balance_.first_transaction));
            console_.print_at(kListRow + line_count_, 1, console_.reverse_on() + message + console_.reverse_off());
            console_.bell();
            // The rule goes on the row below the message.
            ++line_count_;
        }
    }

    void show_item(long record, const LedgerTransaction& item) {
        std::string invoice_number;
        if (style_.purchase_numbers) invoice_number = books_.read_ptran2(record).invoice_number;
        running_ = enquiry_running_balance(running_, item, books_.open_item());
        CountedMoney money = enquiry_money();
        print_list_row(enquiry_transaction_line(item, invoice_number, running_, style_, money));
        ring_for(money);
        ++line_count_;
    }

    void print_list_row(const std::string& text) { console_.print_at(kListRow + line_count_, 1, text); }

    void ring_for(const CountedMoney& money) {
        for (int n = 0; n < money.size_errors(); ++n) console_.bell();
    }

    // --- the pause and the text entry -------------------------------------------

    PauseKey pause() {
        console_.print_at(kPauseRow, 28,
                          console_.reverse_on() + "PRESS" + console_.reverse_off() + " ANY KEY TO CONTINUE");
        const int key = console_.read_key();
        if (key == 'T' && books_.extension_in_use()) {
            enter_text();
            return PauseKey::kGoOn;
        }
        return key == 'C' ? PauseKey::kStop : PauseKey::kGoOn;
    }

    void enter_text() {
        console_.print(console_.clear_line_at(kPauseRow, kTextColumn));
        console_.print_at(kPauseRow, kTextColumn, "Enter New Text : " + extension_.telex);
        AskOptions options;
        options.keep_on_enter = true;
        const Answer<std::string> text = ask<std::string>(
            console_, Spot{kPauseRow, kTextFieldColumn, static_cast<int>(AccountExtension::kTelexWidth)},
            [](const std::string& typed) { return Answer<std::string>::accept(typed); }, options);
        if (text.has_value()) extension_.telex = write_account_text(account_, text.value);
    }

    // The enquiry's one write, one update: the account's text in its
    // extension record, re-read under the record's lock so every other field
    // stays as stored. Returns the text as stored.
    std::string write_account_text(int account, const std::string& text) {
        books_.lock_extension(account);
        Update update(files_);
        AccountExtension extension = books_.read_account_extension(account);
        extension.telex = fixed_text(text, AccountExtension::kTelexWidth);
        books_.write_account_extension(account, extension);
        update.commit();
        books_.unlock_extension(account);
        return extension.telex;
    }

    Console& console_;
    FileAccess& files_;
    LedgerBooks books_;
    const EnquiryStyle style_;
    int capacity_ = 0;
    int highest_ = 0;
    int last_shown_ = 0;           // 0 until an account has been shown
    bool last_read_free_ = false;  // the last name record read was a free account's
    int account_ = 0;
    AccountBalance balance_;
    AccountExtension extension_;
    double running_ = 0;
    int line_count_ = 0;
};

}  // namespace

std::string account_enquiry(Station& station, FileAccess& files) { return run_program<AccountEnquiry>(station, files); }

std::string account_enquiry(Station& station) { return with_own_files(station, account_enquiry); }

}  // namespace daybook
