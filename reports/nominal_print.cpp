// Nominal print's menus and the printing of each report from its lines.
#include "reports/nominal_print.h"

#include "core/number_text.h"
#include "reports/business_summaries.h"
#include "reports/chain_damage.h"
#include "reports/combined_trial_balance.h"
#include "reports/nominal_account_prompt.h"
#include "reports/nominal_print_lines.h"
#include "store/nominal_books.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

constexpr int kMenuColumn = 28;
constexpr int kProgressRow = 15;

// Prints the nominal reports from one set of open books. Each report is built as a list of lines
// first and printed afterwards, so its size errors are known, and rung for, before the first line
// goes to the printer. heading_ is filled once and serves them all.
class NominalPrint {
public:
    explicit NominalPrint(Console& console)
        : console_(console), files_(console.station().drives), books_(files_, console.common()) {
        const CommonArea& common = console.common();
        heading_.settings = print_settings(common);
        heading_.company = common.company_name;
        heading_.run_date = common.run_date;
    }

    // Opens the books once for the whole visit and closes them after the last report. A
    // stand-alone system goes straight to the ledger sheets and back to the ledger menu; otherwise
    // the report menu runs until the end word.
    std::string run() {
        books_.load_posting_table(console_.station().drives);
        books_.open_accounts();
        books_.open_postings();
        const bool stand_alone = console_.common().system_kind == "S";
        if (stand_alone) {
            ledger_sheets();
        } else {
            report_menu();
        }
        books_.close_all();
        return std::string(stand_alone ? chain::kLedgerMenu : chain::kNominalMenu);
    }

private:
    // --- the report menu (integrated system) -----------------------------------

    void report_menu() {
        // The menu is drawn afresh on each turn, since the ledger sheets put their own screen in
        // its place.
        while (true) {
            console_.screen_heading("PRINT NOMINAL DETAILS");
            std::string out = console_.cursor(7, kMenuColumn) + "OPTION     FUNCTION";
            out += console_.cursor(8, kMenuColumn) + "  1        Print Code List";
            out += console_.cursor(9, kMenuColumn) + "  2        Print Trial Balance";
            out += console_.cursor(10, kMenuColumn) + "  3        Print Ledger Sheets";
            out += console_.cursor(11, kMenuColumn) + "  4        Print Combined Trial Balance";
            out += console_.cursor(13, kMenuColumn) + "Enter Option ";
            console_.print(out);
            const Answer<std::string> option =
                ask_one_of(console_, Spot{13, 41, 1}, {"1", "2", "3", "4"}, with_commands({kEndWord}));
            if (option.ended()) return;
            if (option.value == "1") print_code_list();
            if (option.value == "2") print_trial_balance();
            if (option.value == "3") ledger_sheets();
            if (option.value == "4") print_combined_trial_balance();
        }
    }

    // --- code list and trial balance ----------------------------------------------

    void print_code_list() {
        console_.print_at(kProgressRow, kMenuColumn, "CODE LIST PRINTING");
        std::vector<CodeListAccount> accounts;
        // Accounts are numbered from 1 and read in that order, which is the order the list's
        // builder is given them in.
        for (int n = 1; n <= books_.account_count(); ++n)
            accounts.push_back({n, books_.read_account(n).name, books_.group_of(n)});
        ReportPage page;
        set_up_code_list(page, heading_);
        print_through(page, code_list_lines(accounts));
        console_.bell();
    }

    void print_trial_balance() {
        console_.print_at(kProgressRow, kMenuColumn, "TRIAL BALANCE PRINTING");
        std::vector<TrialBalanceAccount> accounts;
        for (int n = 1; n <= books_.account_count(); ++n) {
            const NominalAccount account = books_.read_account(n);
            accounts.push_back({n, account.name, account.current_balance, ""});
        }
        CountedMoney money;
        const TrialBalance report = trial_balance(accounts, money);
        // Rung only after trial_balance has returned: the count is complete once the lines have
        // been built.
        ring_for(money);
        ReportPage page;
        set_up_trial_balance(page, heading_);
        print_through(page, report.lines);
    }

    // Both summaries as they stand on disk; this summary's own files stay
    // open as they are, nothing is written.
    void print_combined_trial_balance() {
        console_.print_at(kProgressRow, kMenuColumn, "COMBINED TRIAL BALANCE PRINTING");
        // read_business_summaries opens the files through a FileAccess of its own, so its file
        // numbers do not disturb those books_ is using.
        const BusinessSummaries summaries = read_business_summaries(console_.station().drives, console_.common().ledger_path);
        CountedMoney money;
        const TrialBalance report = combined_trial_balance(summaries, money);
        ring_for(money);
        ReportPage page;
        set_up_combined_trial_balance(page, heading_);
        print_through(page, report.lines);
    }

    // Each line is put in the page's current line and then printed. The page must have been set up
    // by the caller first, and the same page is passed for all the lines of one report.
    void print_through(ReportPage& page, const std::vector<std::string>& lines) {
        Printer& printer = console_.station().printer;
        for (const std::string& line : lines) {
            page.line() = line;
            report_print_line_plain(page, printer, heading_.settings);
        }
    }

    // --- ledger sheets ------------------------------------------------------------

    // What the ledger-sheet prompt was given.
    struct SheetChoice {
        // The account number has a meaning for kOne only; the other two carry 0.
        enum class Kind { kOne, kAll, kUpdated } kind = Kind::kOne;
        int account = 0;
    };

    // A single sheet leads back to the question, so sheets can be printed one after another. A run
    // over all or the updated accounts rings once at its end and leaves the screen.
    void ledger_sheets() {
        console_.screen_heading("PRINT LEDGER SHEETS");
        std::string out = console_.cursor(7, kMenuColumn) + "OPTION    FUNCTION";
        out += console_.cursor(8, kMenuColumn) + "  A       ALL Accounts";
        out += console_.cursor(9, kMenuColumn) + "  U       Accounts Updated This Month";
        out += console_.cursor(10, kMenuColumn) + " num      Actual Account Number";
        console_.print(out);
        while (true) {
            const Answer<SheetChoice> choice = ask_sheet();
            if (choice.ended()) return;
            if (choice.value.kind == SheetChoice::Kind::kOne) {
                // Set only for a single sheet. After an A or U run Enter therefore still steps on
                // from the last account asked for singly: with 26 printed before the run, it
                // offers 27 if there is one.
                last_printed_ = choice.value.account;
                print_sheet(choice.value.account);
                continue;
            }
            const bool updated_only = choice.value.kind == SheetChoice::Kind::kUpdated;
            for (int n = 1; n <= books_.account_count(); ++n) {
                // An account whose first transaction is 0 has no chain of postings, so the run for
                // updated accounts passes it by.
                if (updated_only && books_.read_account(n).first_transaction == 0) continue;
                print_sheet(n);
            }
            console_.bell();
            return;
        }
    }

    Answer<SheetChoice> ask_sheet() {
        AskOptions options;
        options.label_spot = Spot{12, kMenuColumn, 0};
        options.label = "Enter Option ";
        options.commands = {kEndWord};
        // The number Enter stepped to stays in view at column 40 until the
        // next key: the field is drawn over it only once a key is typed.
        options.keep_on_enter = stepped_;
        options.parse_enter = true;
        // Cleared only after keep_on_enter has taken its value, so the flag lasts for one question
        // after the step. The other way round, the number shown would never be kept.
        stepped_ = false;
        return ask<SheetChoice>(
            console_, Spot{12, 41, 4},
            [this](const std::string& typed) {
                // The letters are tried before the account number, as nominal_account_answer takes
                // nothing but digits or an empty entry.
                if (typed == "A") return Answer<SheetChoice>::accept({SheetChoice::Kind::kAll, 0});
                if (typed == "U") return Answer<SheetChoice>::accept({SheetChoice::Kind::kUpdated, 0});
                // An empty entry is Enter, the one case in which the account prompt shows the
                // number itself.
                stepped_ = typed.empty();
                // With its leading blank the number starts at column 41, in the field. The three
                // blanks after it cover a longer number shown before: when Enter goes round from
                // 126 to 1, the text fills columns 40 to 44 and the old digits in 41 to 43 are
                // gone.
                const Answer<int> account =
                    nominal_account_answer(console_, books_, typed, last_printed_, {12, 40, "   "});
                if (!account.has_value()) return Answer<SheetChoice>::refuse();
                return Answer<SheetChoice>::accept({SheetChoice::Kind::kOne, account.value});
            },
            options);
    }

    // Reads the account and its postings, builds all the sheet's pages and then prints them. A
    // damaged chain does not stop the sheet: what was read before the damage is printed, and the
    // screen message follows.
    void print_sheet(int number) {
        console_.print(console_.clear_line_at(kProgressRow, 20) + "PRINTING LEDGER SHEET FOR ACCOUNT" +
                       number_text_single(static_cast<float>(number)));
        const NominalAccount account = books_.read_account(number);
        const PostingWalk walk = books_.postings_of(account);
        CountedMoney money;
        const std::vector<SheetPage> pages = ledger_sheet(heading_, number, account, walk, money);
        ring_for(money);
        Printer& printer = console_.station().printer;
        for (const SheetPage& page : pages) {
            // Sent before each page's lines, the first page's included, so every page begins in
            // the same way.
            printer.write(heading_.settings.page_start_string);
            for (const std::string& line : page.lines) {
                // A line of blanks sends only its line end. The paper still moves on by one line,
                // so the lines below keep their places on the page.
                if (line.find_first_not_of(' ') != std::string::npos) printer.write(line);
                printer.write(kPrinterLineEnd);
            }
        }
        if (walk.damaged()) show_damage(walk);
    }

    // A damaged chain is named on the screen as well as on its sheet; the
    // run goes on with the next sheet.
    void show_damage(const PostingWalk& walk) {
        // Two rows below the progress message, so the next sheet's progress does not overwrite it
        // during a run.
        console_.print(console_.clear_line_at(kProgressRow + 2, 20) + console_.reverse_on() +
                       chain_damage_message(walk.damaged_at) + console_.reverse_off());
        console_.bell();
    }

    // Rings once for each size error counted, so three amounts too large give three bells and a
    // report without one gives none. It must come after the lines are built, for the count grows
    // as they are.
    void ring_for(const CountedMoney& money) {
        for (int n = 0; n < money.size_errors(); ++n) console_.bell();
    }

    Console& console_;
    // Must stay ahead of books_, which takes it in the constructor: members are constructed in the
    // order of their declaration.
    FileAccess files_;
    NominalBooks books_;
    NominalReportHeading heading_;
    int last_printed_ = 0;   // the last sheet asked for by number or Enter; 0 until then
    bool stepped_ = false;   // the last sheet was Enter's: its number is shown
};

}  // namespace

std::string nominal_print(Station& station) { return run_program<NominalPrint>(station); }

}  // namespace daybook
