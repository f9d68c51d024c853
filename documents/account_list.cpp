// Account lists: the dialogue, the collection of accounts with its
// overflow warning, and the printing of each order and copy.
#include "documents/account_list.h"

#include "accounts/ledger_words.h"
#include "documents/account_list_layout.h"
#include "documents/account_list_selection.h"
#include "store/ledger_books.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

// These rows all lie below row 7, from where show_options clears the screen, so a new set of
// options also wipes the last question.
constexpr int kOptionColumn = 27, kPromptColumn = 29;
constexpr int kOptionPromptRow = 15, kQuestionRow = 16, kProgressRow = 20;

enum class Kind { kShortList, kDetails };

// Filled in by choose() and read by the rest of the run. When both orders are wanted both flags
// are set, and number order is printed first.
struct Choices {
    Kind kind = Kind::kShortList;
    bool number_order = false;
    bool name_order = false;
    std::optional<char> category;
    int copies = 1;
    // Asked for the detailed form alone; a short list leaves it false.
    bool labels = false;
};

// One run of the program: ask, read the wanted accounts into memory once, then print that one
// collection in each order and copy.
class AccountList {
public:
    // Members are initialised in the order of their declarations, not the order written here.
    // common_ needs console_, and books_, word_ and settings_ need common_, so the declarations at
    // the end of the class must keep that sequence.
    AccountList(Console& console, FileAccess& files)
        : console_(console),
          common_(console.common()),
          books_(files, common_, kAccountProgramFiles),
          word_(account_word(common_)),
          settings_(print_settings(common_)) {}

    std::string run() {
        console_.screen_heading("PRINT " + word_ + " DETAILS");
        // The questions come before any file is opened, so ending here has read nothing from the
        // ledger.
        if (!choose()) return leave();
        books_.open_accounts();
        // The list only reads: the header is taken without a lock.
        books_.open_transactions();
        // The highest number is copied out so that the transaction files can be closed before the
        // accounts are read; collecting needs just the account files.
        highest_ = books_.peek_header().highest_account;
        books_.close_transactions();
        if (choices_.labels) offer_sample_labels();

        const std::vector<ListedAccount> accounts = collect();
        if (choices_.number_order) {
            progress(choices_.kind == Kind::kDetails ? word_ + " DETAILS ARE PRINTING IN ACCOUNT NO. ORDER"
                                                     : word_ + "S ARE BEING PRINTED IN ACCOUNT NUMBER ORDER");
            for (int copy = 0; copy < choices_.copies; ++copy) print(accounts, ListOrder::kNumber);
        }
        if (choices_.name_order) {
            progress(word_ + " RECORDS ARE BEING SORTED - THIS MAY TAKE A WHILE");
            // A copy is sorted, so the collection itself stays in number order. The printing
            // methods take the accounts in the sequence they are given.
            std::vector<ListedAccount> by_name = accounts;
            sort_by_key(by_name);
            progress(choices_.kind == Kind::kDetails ? word_ + " DETAILS ARE PRINTING IN NAME ORDER"
                                                     : word_ + "S ARE BEING PRINTED IN NAME ORDER");
            for (int copy = 0; copy < choices_.copies; ++copy) print(by_name, ListOrder::kName);
        }
        progress("PRINTING COMPLETE");
        for (int i = 0; i < 3; ++i) console_.bell();
        return leave();
    }

private:
    std::string leave() {
        books_.close_all();
        return std::string(chain::kMaintenanceMenu);
    }

    // --- the dialogue ---------------------------------------------------

    void show_options(std::initializer_list<std::string_view> options) {
        // Options run down from row 8, an empty string leaving a blank row. The prompt is on row
        // 15, so a set has room for seven entries, blank ones included.
        std::string out = console_.clear_below(7, 1);
        int row = 8;
        for (std::string_view option : options) out += console_.cursor(row++, kOptionColumn) + std::string(option);
        out += console_.cursor(kOptionPromptRow, kPromptColumn) + "WHICH OPTION DO YOU REQUIRE ? ";
        console_.print(out);
    }

    // A question written again before each answer, its field after it.
    Spot question_at(int row, std::string_view question, AskOptions& options) {
        // The callback holds the question as a view, not a copy, and runs later while the answer
        // is being asked for. The characters must therefore outlive the options; the callers here
        // pass literals.
        options.before_each = [this, row, question] {
            console_.print(console_.clear_line_at(row, kPromptColumn) + std::string(question));
        };
        // The field starts right after the question: "HOW MANY COPIES DO YOU WANT ? " has 30
        // characters, so its answer is typed at column 29 + 30 = 59.
        return {row, kPromptColumn + static_cast<int>(question.size()), 1};
    }

    std::string option_answer(std::initializer_list<std::string_view> answers) {
        // The 30 is the length of the prompt written by show_options, trailing blank included; the
        // two must change together.
        return ask_one_of(console_, {kOptionPromptRow, kPromptColumn + 30, 1}, answers).value;
    }

    // False when the user ends without printing.
    bool choose() {
        show_options({"1  PRINT ACCOUNT NO. AND NAME ONLY", "2  PRINT ACCOUNT NO.,NAME AND ADDRESS", "",
                      "E  END WITHOUT PRINTING"});
        const std::string kind = option_answer({"E", "1", "2"});
        if (kind == "E") return false;
        choices_.kind = kind == "1" ? Kind::kShortList : Kind::kDetails;
        while (true) {   // "C" at the copies starts the order question again
            show_options({"1  PRINT IN ACCOUNT NUMBER ORDER", "2  PRINT IN ACCOUNT NAME   ORDER",
                          "3  BOTH OF THE ABOVE", "", "E  END WITHOUT PRINTING"});
            const std::string order = option_answer({"E", "C", "1", "2", "3"});
            // "C" ends the run here just as "E" does; at the copies question it goes back instead.
            if (order == "E" || order == "C") return false;
            // Each flag is turned off by the other order's number alone, so "3" leaves both on.
            choices_.number_order = order != "2";
            choices_.name_order = order != "1";

            AskOptions category_options;
            const Spot category_spot =
                question_at(kQuestionRow, "WHICH CATEGORY (CARRIAGE RETURN FOR ALL) ", category_options);
            const std::string category = daybook::ask<std::string>(
                                             console_, category_spot,
                                             [](const std::string& typed) {
                                                 if (typed.empty() || is_account_category(typed))
                                                     return Answer<std::string>::accept(typed);
                                                 return Answer<std::string>::refuse();
                                             },
                                             category_options)
                                             .value;
            // The selection compares a single character, so the first one typed is all that is
            // kept; no value means all categories.
            choices_.category = category.empty() ? std::nullopt : std::optional<char>(category[0]);

            AskOptions copies_options = with_commands({kEndWord, kCancelWord});
            const Spot copies_spot = question_at(kQuestionRow, "HOW MANY COPIES DO YOU WANT ? ", copies_options);
            const Answer<std::string> copies = daybook::ask<std::string>(
                console_, copies_spot,
                [](const std::string& typed) {
                    // The first character decides: "3" gives 3 copies below, and a bare carriage
                    // return gives 1. "0" is refused, so at least one copy is asked for.
                    if (typed.empty() || (typed[0] >= '1' && typed[0] <= '9')) return Answer<std::string>::accept(typed);
                    return Answer<std::string>::refuse();
                },
                copies_options);
            if (copies.ended()) return false;
            // Going round again asks for the order and the category afresh and overwrites both;
            // the choice between short list and details stands.
            if (copies.cancelled()) continue;
            choices_.copies = copies.value.empty() ? 1 : copies.value[0] - '0';
            break;
        }
        if (choices_.kind == Kind::kDetails) choices_.labels = yes_or_no("DO YOU WANT TO PRINT ON LABELS (Y/N) ? ");
        return true;
    }

    bool yes_or_no(std::string_view question) {
        AskOptions options;
        const Spot spot = question_at(kQuestionRow, question, options);
        return ask_one_of(console_, spot, {"Y", "N"}, options).value == "Y";
    }

    // Lets the user line up the stationery. Each "Y" prints one more sample row through
    // print_label_row, as the real labels are printed, so both move the paper by the same amount.
    void offer_sample_labels() {
        console_.print(console_.clear_line_at(18, 1) +
                       console_.cursor(18, 12) + "LOAD THE LABEL STATIONERY THEN PRESS ANY KEY TO CONTINUE");
        console_.read_key();
        console_.print(console_.clear_line_at(18, 1));
        while (yes_or_no("DO YOU WANT TO PRINT SAMPLE LABELS (Y/N) ")) print_label_row(sample_label_lines());
    }

    void progress(const std::string& text) {
        // Centres the text in 80 columns: "PRINTING COMPLETE" has 17 characters and starts at (80
        // - 17) / 2 + 1 = 32.
        const int column = std::max(1, static_cast<int>((80 - text.size()) / 2) + 1);
        console_.print(console_.clear_line_at(kProgressRow, 1) + console_.cursor(kProgressRow, column) + text);
    }

    // --- collecting -------------------------------------------------------

    std::vector<ListedAccount> collect() {
        progress("ACCOUNTS ARE BEING PROCESSED");
        console_.bell();
        AccountSelection selection = collect_accounts(books_, highest_, choices_.category);
        // The warning does not stop the run: the accounts that did fit are still printed.
        if (selection.overflow) overflow_warning();
        // A member of a local object is not moved on return by itself; without the move the whole
        // list would be copied.
        return std::move(selection.accounts);
    }

    void overflow_warning() {
        const std::string text =
            std::string("WARNING ***") + "  (((( OVERFLOW IN ACCOUNT ARRAY )))) " + "  CONTACT YOUR SUPPLIER";
        console_.print(console_.clear_below(6, 1));
        console_.bell();
        for (int row = 7; row <= 18; ++row) {
            // Each row starts two columns further right, from column 1 on row 7 to column 23 on
            // row 18. The 72 characters fit as far as row 11; from row 12 on the text is cut at
            // column 80. Progress messages use row 20 and leave the warning in view.
            const int column = 1 + 2 * (row - 7);
            console_.print(console_.clear_line_at(row, 1));
            console_.bell();
            console_.print_at(row, column, text.substr(0, static_cast<std::size_t>(81 - column)));
        }
    }

    // --- printing -------------------------------------------------------

    void print(const std::vector<ListedAccount>& accounts, ListOrder order) {
        if (choices_.labels) return print_labels(accounts);
        const std::string title = list_title(word_, order);
        if (choices_.kind == Kind::kShortList) print_short_list(accounts, order, title);
        else print_details(accounts, title);
    }

    void print_short_list(const std::vector<ListedAccount>& accounts, ListOrder order, const std::string& title) {
        ReportPage page;
        set_up_short_list(page, settings_, common_.company_name, common_.run_date, title, order);
        bool first_page = true;
        for (const std::vector<ShortListLine>& lines : short_list_pages(accounts.size())) {
            if (!first_page) page.new_page();
            first_page = false;
            for (const ShortListLine& line : lines) {
                page.line() = short_list_line(order, accounts[line.left], line.right ? &accounts[*line.right] : nullptr);
                report_print_line(page, console_.station().printer, settings_);
            }
        }
    }

    void print_details(const std::vector<ListedAccount>& accounts, const std::string& title) {
        ReportPage page;
        set_up_detail_list(page, settings_, common_.company_name, common_.run_date, title);
        for (std::size_t i = 0; i < accounts.size(); i += 2) {
            // With an odd number of accounts the last has no partner, and the null pointer says so
            // to the layout.
            const ListedAccount* right = i + 1 < accounts.size() ? &accounts[i + 1] : nullptr;
            const std::vector<std::string> lines = detail_block_lines(accounts[i], right, books_.extension_in_use());
            // A pair of blocks is never split across two pages.
            page.keep_together(static_cast<int>(lines.size()));
            for (const std::string& text : lines) {
                page.line() = text;
                report_print_line(page, console_.station().printer, settings_);
            }
            // The gap ends at the foot of the page, so its blank lines do not run over onto the
            // next one.
            for (int n = 0; n < kLinesAfterDetailBlocks && page.lines_left() > 0; ++n)
                report_print_line(page, console_.station().printer, settings_);
        }
    }

    void print_labels(const std::vector<ListedAccount>& accounts) {
        for (std::size_t i = 0; i < accounts.size(); i += 2) {
            const ListedAccount* right = i + 1 < accounts.size() ? &accounts[i + 1] : nullptr;
            print_label_row(label_lines(accounts[i], right, books_.extension_in_use()));
        }
    }

    // Labels run on continuous stationery: no headings and no pages.
    void print_label_row(const std::vector<std::string>& lines) {
        Printer& printer = console_.station().printer;
        for (const std::string& line : lines) {
            // For a line of blanks the line end alone is sent: the paper moves on just the same.
            if (line.find_first_not_of(' ') != std::string::npos) printer.write(line);
            printer.write(kPrinterLineEnd);
        }
        // Five label lines and these four make nine from one row of labels to the next; any change
        // shifts every later row against the stationery.
        for (int n = 0; n < kLinesAfterLabels; ++n) printer.write(kPrinterLineEnd);
    }

    Console& console_;
    const CommonArea& common_;
    LedgerBooks books_;
    const std::string word_;
    const PrintSettings settings_;
    Choices choices_;
    int highest_ = 0;
};

}  // namespace

std::string account_list(Station& station, FileAccess& files) { return run_program<AccountList>(station, files); }

std::string account_list(Station& station) { return with_own_files(station, account_list); }

}  // namespace daybook
