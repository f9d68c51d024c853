// Statements and ledger copies: the alignment sample, the narratives
// question, the selection dialogue, and the printing of each copy of the
// range account by account.
#include "documents/statements.h"

#include <optional>

#include "core/number_text.h"
#include "core/text.h"
#include "documents/statement_layout.h"
#include "store/company_record.h"
#include "store/company_wide_files.h"
#include "store/ledger_books.h"
#include "store/record_bytes.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/layout_sample.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

// Leads the user from the layout sample and the narratives question to a loop that chooses a range
// of accounts and prints it. The layout is loaded and the sample offered before a ledger file is
// opened; the options, the highest account and the company are then settled once and serve each
// range chosen. For an account that is not skipped, StatementDocument lays out its lines in
// lines_, printed_bytes() joins them into printed_, and the printer takes them as one account
// document. Both buffers are members, so one account's storage serves the next. Leaving the first
// question of the dialogue ends the loop and leads back to the ledger menu.
constexpr LedgerFileNumbers kStatementFiles{.name = 1, .balance = 2, .extension = 3, .transactions = 4, .ptran2 = 5};
constexpr std::string_view kLayoutFileName = "STATMNT.LU";

// The selection dialogue: from row 8, column 23, two rows a question.
constexpr int kDialogueColumn = 23;
constexpr int kStartRow = 8, kEndRow = 10, kOptionsRow = 12, kOptionRow = 16, kCopiesRow = 18, kConfirmRow = 20;
constexpr int kAccountNameOffset = 25;   // the account's name, right of the question
constexpr int kCopyProgressRow = 12, kAccountProgressRow = 14;

// The values are the digits typed at the option question: choose() casts the digit straight to
// this type, so the numbers must stay in step with the menu text.
enum class Selection { kAll = 1, kStatements = 2, kLedgerCopies = 3 };

// Both ends of the range are printed. On a ledger without accounts, Enter twice gives first 1 and
// last 0, and the account loop of print_run() then runs no times.
struct RunChoice {
    int first = 1;
    int last = 1;
    Selection selection = Selection::kAll;
    int copies = 1;
};

class Statements {
public:
    Statements(Console& console, FileAccess& files)
        : console_(console),
          common_(console.common()),
          books_(files, common_, kStatementFiles),
          settings_(print_settings(common_)) {}

    std::string run() {
        console_.screen_heading(std::string("PRINT ") + (common_.sales() ? "STATEMENT" : "PURCHASE LEDGER") + "S");
        const std::optional<Layout> layout = load_layout(console_, kLayoutFileName);
        if (!layout) return end_program();
        if (!offer_layout_sample(console_, *layout, 1)) return end_program();
        // Asked once, before the dialogue, so the answer holds for every range printed until the
        // program is left.
        options_ = statement_options(common_, ask_narratives());

        books_.open_accounts();
        books_.open_transactions();
        // Statements only read: the header is taken without a lock.
        highest_ = books_.peek_header().highest_account;
        // Accounts past the end of the balance file have no records to print.
        const long balance_records = books_.files().record_count(kStatementFiles.balance);
        // With a header saying 120 and 100 balance records, the highest becomes 100. The dialogue
        // takes its upper limit and its default end account from this figure, so it must be
        // settled before choose().
        if (highest_ > balance_records) highest_ = static_cast<int>(balance_records);
        read_company();
        while (const std::optional<RunChoice> choice = choose()) print_run(*choice);
        return leave();
    }

private:
    std::string leave() {
        books_.close_all();
        return std::string(chain::kLedgerMenu);
    }
    // A layout file the program cannot use ends the program where it stands.
    std::string end_program() {
        books_.close_all();
        return "";
    }

    // --- before the dialogue ---------------------------------------------

    bool ask_narratives() {
        console_.print(console_.clear_below(9, 1));
        const std::string question = "ARE NARRATIVES REQUIRED ON THE STATEMENTS (Y/N) ";
        console_.print_at(10, 19, question);
        // The question is 48 characters long from column 19, which puts the one-character field at
        // column 67.
        return ask<bool>(console_, {10, 19 + static_cast<int>(question.size()), 1},
                         [](const std::string& typed) {
                             // Enter counts as Y; any answer but Y, N or Enter is refused.
                             if (typed.empty() || typed == "Y") return Answer<bool>::accept(true);
                             if (typed == "N") return Answer<bool>::accept(false);
                             return Answer<bool>::refuse();
                         })
            .value;
    }

    void read_company() {
        const auto [details, extra] = read_company_records(books_.files(), books_.ledger_file("NAME"));
        // The heading wants the name without trailing blanks, while the address lines go over as
        // the record gives them. The post code is put together from both company records.
        company_.name = trim_right(details.company_name);
        company_.address = {details.address_line_1, details.address_line_2, details.address_line_3};
        company_.post_code = full_post_code(details, extra);
    }

    // --- the selection dialogue ------------------------------------------

    // A question at its row of the dialogue; the answer's field follows it.
    Spot question(int row, std::string_view text, int width) {
        // The row is cleared from the question's column on, so an answer or a name left from an
        // earlier pass does not stay beside it.
        console_.print(console_.clear_line_at(row, kDialogueColumn) + std::string(text));
        // "Start account  : " has 17 characters, so its field begins at column 23 + 17 = 40; the
        // account name, at 23 + 25 = 48, stays clear of the four characters typed.
        return {row, kDialogueColumn + static_cast<int>(text.size()), width};
    }

    // The account taken, with its name 25 columns right of the question;
    // the number too when Enter chose it, so the field never stands empty.
    void show_account(const Spot& field, bool entered, int account) {
        if (entered) console_.print_at(field.row, field.column, std::to_string(account));
        // Enter can yield account 1 or 0 on a ledger without accounts, so the number is checked
        // before the record is read; the name is then left blank.
        const std::string name = account >= 1 && account <= highest_ ? books_.read_account_name(account).account_name : "";
        console_.print(console_.clear_line_at(field.row, kDialogueColumn + kAccountNameOffset) + name);
    }

    // An account typed into a 4-character field: digits, 1 to the highest in
    // use, and not below `lowest`.
    Answer<int> account_answer(const std::string& typed, int lowest, int on_enter) const {
        // The default is taken without the range check below, so the caller answers for it: 1 for
        // the start, the highest account for the end.
        if (typed.empty()) return Answer<int>::accept(on_enter);
        // Must come before std::stoi, which throws on text that does not start with a number. Four
        // digits at most keep the value within an int.
        if (!check_digits(typed)) return Answer<int>::refuse();
        const int account = std::stoi(typed);
        if (account < 1 || account > highest_ || account < lowest) return Answer<int>::refuse();
        return Answer<int>::accept(account);
    }

    // The run wanted, or nothing when the user ends the program.
    std::optional<RunChoice> choose() {
        // These commands are given to each question but the last. Leaving the start account ends
        // the dialogue; leaving a later question goes round the loop again with a fresh RunChoice,
        // so no earlier answer survives.
        const AskOptions commands = with_commands({kEndWord, kCancelWord});
        while (true) {
            console_.print(console_.clear_below(7, 1));
            RunChoice choice;
            bool entered = false;
            const Spot first_field = question(kStartRow, "Start account  : ", 4);
            const Answer<int> first = ask<int>(
                console_, first_field,
                [this, &entered](const std::string& typed) {
                    // Set again for each answer checked, so that afterwards it tells whether the
                    // accepted one was Enter and show_account() must fill in the number.
                    entered = typed.empty();
                    return account_answer(typed, 1, 1);
                },
                commands);
            if (first.left()) return std::nullopt;
            choice.first = first.value;
            show_account(first_field, entered, choice.first);

            const Spot last_field = question(kEndRow, "End   account  : ", 4);
            const Answer<int> last = ask<int>(
                console_, last_field,
                [this, &choice, &entered](const std::string& typed) {
                    entered = typed.empty();
                    // The start account is the lowest answer allowed: after a start of 5, "3" is
                    // refused, "5" prints one account and Enter runs to the highest.
                    return account_answer(typed, choice.first, highest_);
                },
                commands);
            if (last.left()) continue;
            choice.last = last.value;
            show_account(last_field, entered, choice.last);

            console_.print_at(kOptionsRow, kDialogueColumn, "1  All Accounts,");
            console_.print_at(kOptionsRow + 1, kDialogueColumn, "2  Statements,");
            console_.print_at(kOptionsRow + 2, kDialogueColumn, "3  Ledger Copies");
            const Answer<std::string> option =
                ask_one_of(console_, question(kOptionRow, "Enter Option ? ", 1), {"1", "2", "3"}, commands);
            if (option.left()) continue;
            // Only "1", "2" and "3" are offered, so the first character less '0' is a valid
            // Selection: "2" gives kStatements.
            choice.selection = static_cast<Selection>(option.value[0] - '0');

            const Answer<int> copies = ask<int>(
                console_, question(kCopiesRow, "How many copies would you like ? ", 1),
                [](const std::string& typed) {
                    if (typed.empty()) return Answer<int>::accept(1);
                    if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '9') return Answer<int>::accept(typed[0] - '0');
                    return Answer<int>::refuse();
                },
                commands);
            if (copies.left()) continue;
            choice.copies = copies.value;

            const Answer<bool> go = ask<bool>(console_, question(kConfirmRow, "Is it OK to continue (Y/N) ?  ", 1),
                                              [](const std::string& typed) {
                                                  if (typed.empty() || typed == "Y") return Answer<bool>::accept(true);
                                                  if (typed == "N") return Answer<bool>::accept(false);
                                                  return Answer<bool>::refuse();
                                              });
            // N falls through to the top of the loop, and the questions begin again from the start
            // account.
            if (go.value) return choice;
        }
    }

    // --- printing ---------------------------------------------------------

    // The books as they stand when the run starts, read in large pieces.
    void print_run(const RunChoice& choice) {
        // Matched by read_in_place() after the last copy. The dialogue's own name look-ups happen
        // outside this pair.
        books_.read_whole_files();
        console_.print(console_.clear_below(7, 1));
        // Copies are the outer loop, so the paper comes out in sets: accounts 1 to 3 in two copies
        // print as 1, 2, 3, 1, 2, 3.
        for (int copy = 1; copy <= choice.copies; ++copy) {
            console_.print_at(kCopyProgressRow, kDialogueColumn,
                              "Printing copy" + number_text_single(static_cast<float>(copy)));
            console_.bell();
            for (int account = choice.first; account <= choice.last; ++account) {
                console_.print_at(kAccountProgressRow, kDialogueColumn, "Processing account " + right_aligned(account, 4));
                print_account(account, choice.selection, copy);
            }
        }
        books_.read_in_place();
    }

    bool skipped(const AccountBalance& balance, Selection selection) const {
        // Rounded before it is compared with 0, so that a tiny remainder of floating-point
        // arithmetic does not count as a balance.
        const double figure = round_money(balance_owed(balance, books_.open_item()));
        switch (selection) {
            case Selection::kAll: return false;
            // The sign depends on the ledger: a sales account is printed when its figure is above
            // 0, a purchase account when it is below 0.
            case Selection::kStatements: return common_.sales() ? figure <= 0 : figure >= 0;
            // An account at nil is still printed if its chain has a first transaction; it is left
            // out only when both are 0.
            case Selection::kLedgerCopies: return figure == 0 && balance.first_transaction == 0;
        }
        return false;
    }

    void print_account(int number, Selection selection, int copy) {
        StatementAccount account;
        account.number = number;
        // Read first because the balance alone decides whether the account is skipped; the name
        // and the extension are read only for an account that prints.
        account.balance = books_.read_account_balance(number);
        if (skipped(account.balance, selection)) return;
        account.name = books_.read_account_name(number);
        if (options_.long_post_codes) account.post_code_tail = books_.read_account_extension(number).post_code_tail;

        // The document keeps references to the account, the options and lines_, so they must
        // outlive it. The calls go begin(), add() for each transaction in chain order, then
        // finish(); until finish(), lines_ may still hold lines of an earlier account.
        StatementDocument document(options_, settings_, company_, account, lines_);
        document.begin();
        books_.for_each_transaction(account.balance.first_transaction, [&](long record, const LedgerTransaction& t) {
            StatementItem item{t, ""};
            // The PTRAN2 record is found by the transaction's own record number, which is why the
            // callback needs the number as well as the transaction.
            if (options_.extra_references) item.extra_reference = books_.read_ptran2(record).invoice_number;
            document.add(item);
        });
        document.finish();
        // Only a "SIZE ERROR" or the debug line has anything to show.
        if (document.size_errors() > 0 || console_.debug()) {
            for (const StatementLine& line : lines_) console_.amounts_shown(line.text);
        }
        Printer& printer = console_.station().printer;
        // The last value marks repeats: false for the first copy, true from the second on.
        printer.begin_account_document(
            {"statement", common_.sales() ? 'S' : 'P', number, common_.run_date_number, copy > 1});
        printer.write(printed_bytes());
        printer.end_account_document();
    }

    // The account's pages as the printer takes them, in one piece.
    const std::string& printed_bytes() {
        printed_.clear();
        for (const StatementLine& line : lines_) {
            // Added apart from the line's text, so it does not pass through the mask, and it comes
            // out even when the line itself is blank.
            if (line.page_start) printed_ += settings_.page_start_string;
            if (line.blank) printed_ += kPrinterLineEnd;
            else append_masked_line(printed_, line.text, line.mask, settings_.colour_printing);
        }
        return printed_;
    }

    Console& console_;
    // Must stay declared before books_ and settings_: members are initialised in the order of
    // declaration, and both are made from it.
    const CommonArea& common_;
    LedgerBooks books_;
    const PrintSettings settings_;
    StatementOptions options_;
    StatementCompany company_;
    int highest_ = 0;
    std::vector<StatementLine> lines_;
    std::string printed_;
};

}  // namespace

std::string statements(Station& station, FileAccess& files) { return run_program<Statements>(station, files); }

// Hands over the two-argument function above, so both entry points run the same program and differ
// only in where the file access comes from.
std::string statements(Station& station) { return with_own_files(station, statements); }

}  // namespace daybook
