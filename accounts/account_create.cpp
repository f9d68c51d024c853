// Create account: the choice of number against the ledger's capacity and
// highest account in use, the account screen, and the three new records.
#include "accounts/account_create.h"

#include <utility>
#include <vector>

#include "accounts/account_details.h"
#include "accounts/account_screen.h"
#include "accounts/discount_terms.h"
#include "accounts/ledger_words.h"
#include "core/text.h"
#include "platform/terminal.h"
#include "store/ledger_books.h"
#include "store/update.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"

namespace daybook {

namespace {

constexpr int kPromptRow = 13, kPromptColumn = 32, kAnswerColumn = 44, kHintRow = 15;
// The row below is used as well: capacity_message() and the question in confirm_gap() write there,
// which is why run() clears both rows before each answer is taken.
constexpr int kMessageRow = 16;

// Each answer at the number prompt is one round: the ledger header is held, the number is judged,
// the account screen may run, and the header is released with the highest number that results.
// highest_ carries that number from fill_in_and_write() back to run(). Messages are shown at once
// and also kept in messages_, because the heading is redrawn at the end of the round and they have
// to be printed again.
class AccountCreate {
public:
    AccountCreate(Console& console, FileAccess& files)
        : console_(console), common_(console.common()), files_(files), books_(files, common_, kAccountProgramFiles) {}

    std::string run() {
        books_.open_accounts();
        terms_ = load_discount_terms(files_, common_);
        show_heading();
        const LedgerControl header = books_.read_header();
        capacity_ = header.capacity;
        highest_ = header.highest_account;
        show_file_size();
        while (true) {
            const std::string answer = ask_number();
            if (answer == "E" || answer == "C") break;
            // The account's records and the raised highest number are one update.
            Update update(files_);
            // The limits are taken afresh for each answer, since another terminal may have created
            // an account while this one waited at the prompt. If the screen shows 12 as the
            // highest and 13 has been created meanwhile, "N" now leads to 14.
            LedgerControl held = books_.hold_header();
            capacity_ = held.capacity;
            highest_ = held.highest_account;
            // The messages of the answer before belong to it alone.
            messages_.clear();
            console_.print(console_.clear_line_at(kMessageRow, 1) + console_.clear_line_at(kMessageRow + 1, 1));
            take_number(answer);
            // take_number() returns no result: a refusal, a cancelled screen or a new account
            // below the highest leaves highest_ alone, and the header goes back with the number it
            // had.
            held.highest_account = highest_;
            books_.release_header(held);
            update.commit();
            show_heading();
            show_file_size();
            for (const auto& [row, text] : messages_) console_.print_at(row, 1, text);
        }
        books_.close_all();
        return std::string(chain::kMaintenanceMenu);
    }

private:
    void show_heading() { console_.screen_heading("CREATE " + account_word(common_) + " DETAILS"); }

    void show_file_size() {
        std::string out = console_.cursor(7, 1) + "The " + account_word(common_) +
                          " file is large enough to store details of " + std::to_string(capacity_) + " accounts";
        out += console_.cursor(9, 1) + "The highest account No. in current use is " + std::to_string(highest_);
        out += console_.cursor(10, 1) + std::string(80, '-');
        console_.print(out);
    }

    std::string ask_number() {
        console_.print(console_.cursor(kPromptRow, kPromptColumn) + "Account No? " +
                       console_.cursor(kHintRow, kPromptColumn) +
                       "(Enter Number OR 'N' For Next Available Account)");
        return console_.field_entry_at(kPromptRow, kAnswerColumn, 4);
    }

    // A message that stays on the screen once the heading is drawn again.
    void message(int row, std::string text) {
        console_.print_at(row, 1, text);
        console_.bell();
        // The text is moved away only here, after it has been printed; the stored copy is what
        // run() shows again.
        messages_.emplace_back(row, std::move(text));
    }

    void capacity_message() {
        message(kMessageRow + 1,
                "The number of accounts requested when the file was set up was " + left_aligned(capacity_, 16));
    }

    // One answer at the number prompt, with the ledger header held: refused,
    // or the account screen and, unless left empty or cancelled, the new account.
    void take_number(const std::string& answer) {
        int number = 0;
        if (answer == "N") {
            // "N" looks only above the highest account. Free numbers below it are not searched for
            // and can be reused only by typing them. With capacity and highest both 50 the result
            // is 51, which is refused.
            number = highest_ + 1;
            if (number > capacity_) {
                message(kMessageRow, "Next available account No. is " + std::to_string(number));
                capacity_message();
                return;
            }
        } else {
            // The digit check comes first so that stoi is reached only by text that passed it.
            // Zero is refused in any spelling, such as "000".
            if (!check_digits(answer) || std::stoi(answer) == 0) {
                console_.bell();
                console_.print(common_.clear_line_string);
                return;
            }
            number = std::stoi(answer);
            if (number > capacity_) {
                capacity_message();
                return;
            }
            // With capacity 100 and highest 20, 101 has already been refused, 25 asks for
            // confirmation because it would skip 21 to 24, and 21 or 7 goes straight on to the
            // check that the record is free.
            if (number > highest_ + 1 && !confirm_gap()) return;
        }
        // The locks are taken before the record is read, so the finding that it is free still
        // holds when the new account is written. Both outcomes below run on to the unlocking.
        books_.lock_name(number);
        books_.lock_balance(number);
        // A number above the highest in use is free in a sound ledger; it is
        // read all the same, so that no live account is ever written over.
        const AccountName existing = books_.read_account_name(number);
        if (is_free_account(existing)) fill_in_and_write(number);
        else message(kMessageRow, "Requested account No. is already being used for " + existing.account_name);
        books_.unlock_name(number);
        books_.unlock_balance(number);
    }

    bool confirm_gap() {
        std::string text = "Last account No. currently in use is " + std::to_string(highest_);
        // The wording takes 37 characters, so a highest number of up to four digits always gives
        // 41: with 20 the text is 39 long and gains two blanks.
        if (text.size() < 41) text.resize(41, ' ');
        message(kMessageRow, text);
        console_.print(console_.cursor(kMessageRow + 1, 1) + "Do you wish to continue (Y/N) ");
        // Only the exact answer "N" stops the creation; Enter alone, or any other text, goes on.
        return line_input() != "N";
    }

    // A plain line of input, echoed, ended by Enter.
    std::string line_input() {
        std::string line;
        while (true) {
            const int key = console_.read_key();
            if (key == kKeyEnter) return line;
            if (key == kKeyRubout) {
                // With nothing typed the rubout is ignored, so it cannot eat into the question on
                // the screen.
                if (!line.empty()) {
                    line.pop_back();
                    console_.print("\b \b");
                }
            } else if (key >= 32 && key <= 126) {
                // Only printable ASCII is taken; other keys fall through without echo. No length
                // limit is applied.
                line += static_cast<char>(key);
                console_.print(std::string(1, static_cast<char>(key)));
            }
        }
    }

    void fill_in_and_write(int number) {
        // The account screen replaces whatever the number prompt showed.
        messages_.clear();
        AccountDetails details;
        AccountScreen screen(console_, terms_, AccountForm::kCreate, highest_);
        const std::string word = account_word(common_);
        const FormEnd end = screen.run("CREATE " + word + " DETAILS",
                                       "SET UP " + word + " DETAILS FOR ACCOUNT NO. " + std::to_string(number), details);
        // Nothing has been written at this point, so leaving here keeps both the record and
        // highest_ as they were.
        if (end == FormEnd::kCancel || details.name.empty()) return;
        AccountRecords records;
        records.balance = AccountBalance::free(common_.run_date_number);
        // This must follow the assignment of the free balance, which would otherwise wipe the
        // credit limit, terms and category just entered.
        put_details(details, common_.sales(), records);
        books_.write_account_name(number, records.name);
        books_.write_account_balance(number, records.balance);
        if (books_.extension_in_use()) books_.write_account_extension(number, records.extension);
        // Raised in memory only; run() puts it into the header. With 20 as the highest, creating
        // 25 makes it 25, while creating 7 leaves it at 20.
        if (number > highest_) highest_ = number;
    }

    Console& console_;
    const CommonArea& common_;
    FileAccess& files_;
    LedgerBooks books_;
    DiscountTerms terms_;
    int capacity_ = 0;
    int highest_ = 0;
    // Row and text of the current answer's messages, printed again in the order they were raised.
    std::vector<std::pair<int, std::string>> messages_;
};

}  // namespace

std::string account_create(Station& station, FileAccess& files) { return run_program<AccountCreate>(station, files); }

std::string account_create(Station& station) { return with_own_files(station, account_create); }

}  // namespace daybook
