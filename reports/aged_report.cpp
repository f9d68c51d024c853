// The aged report: the selection screen, the confirmation, and the report
// printed account by account with its totals.
#include "reports/aged_report.h"

#include <optional>

#include "core/text.h"
#include "reports/aged_report_lines.h"
#include "store/ledger_books.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

// run() also uses the balance number to count that file's records, so it must stay the number
// LedgerBooks opens the file under.
constexpr LedgerFileNumbers kAgedReportFiles{.name = 1, .balance = 2, .transactions = 3};
constexpr int kQuestionColumn = 20, kAnswerColumn = 60;
constexpr int kTelephoneRow = 10, kCategoryRow = 12, kMinimumRow = 14;
constexpr double kHighestMinimum = 900000;
constexpr int kProgressRow = 14;

// Runs the report from questions to last page. choose() fills selection_, which the headings and
// the account loop then read; the ledger files are opened only once the choices are complete, and
// page_ carries the printing position from the first account to the totals.
class AgedReport {
public:
    AgedReport(Console& console, FileAccess& files)
        : console_(console),
          common_(console.common()),
          books_(files, common_, kAgedReportFiles),
          settings_(print_settings(common_)),
          debtors_(common_.sales()) {
        selection_.sales = debtors_;
    }

    // Each way out returns the ledger menu's chain name, whether the report was printed, declined
    // or left at a question.
    std::string run() {
        if (!choose()) return leave();
        books_.open_accounts();
        books_.open_transactions();
        // The report only reads: the header is taken without a lock.
        highest_ = books_.peek_header().highest_account;
        // Accounts past the end of the balance file have no records to print.
        const long balance_records = books_.files().record_count(kAgedReportFiles.balance);
        // Example: a header naming 250 as the highest account with 240 balance records stops the
        // loop at 240. The cast cannot overflow, since the count is below an int here.
        if (highest_ > balance_records) highest_ = static_cast<int>(balance_records);
        // Needs the finished selection, so it comes after choose(); it must also come before the
        // first printed line.
        set_up_aged_headings(page_, settings_, common_.company_name, common_.run_date, selection_);
        if (!confirmed()) return leave();
        print_report();
        books_.close_all();
        // Only a report with neither category nor minimum waits for a key. A minimum of 0 is still
        // a minimum, so it skips the wait too.
        if (!selection_.category && !selection_.minimum) {
            console_.print(console_.clear_line_at(kProgressRow, 1));
            console_.print_at(kProgressRow, 27, "Press any key to continue...");
            console_.read_key();
        }
        return leave();
    }

private:
    // Reached with files open, never opened, or already closed by run(), so close_all() has to
    // cope with nothing being open.
    std::string leave() {
        books_.close_all();
        return std::string(chain::kLedgerMenu);
    }

    std::string word() const { return debtors_ ? "DEBTORS" : "CREDITORS"; }

    // --- the selection screen ----------------------------------------------

    enum class Step { kTelephones, kCategory, kMinimum, kDone, kLeave };

    // False when the user leaves with "E".
    bool choose() {
        console_.screen_heading("AGED " + word() + " - REPORT FORMAT SELECTION");
        const bool telephones_configured = common_.config(7) != 'N';
        selection_.telephones = telephones_configured;
        Step step = telephones_configured ? Step::kTelephones : Step::kCategory;
        while (step != Step::kDone && step != Step::kLeave) {
            switch (step) {
                case Step::kTelephones: step = ask_telephones(); break;
                case Step::kCategory:
                    step = ask_category();
                    // With telephones configured off there is no earlier question, so going back
                    // from the category simply asks it again.
                    if (step == Step::kTelephones && !telephones_configured) step = Step::kCategory;
                    break;
                case Step::kMinimum: step = ask_minimum(); break;
                default: break;
            }
        }
        return step == Step::kDone;
    }

    Step ask_telephones() {
        console_.print_at(kTelephoneRow, kQuestionColumn, "Do you want TELEPHONE numbers printed - Y/N");
        AskOptions options = with_commands({kEndWord});
        options.keep_on_enter = true;
        const Answer<std::string> answer = ask<std::string>(
            console_, {kTelephoneRow, kAnswerColumn, 1}, Answer<std::string>::accept, options);
        if (answer.ended()) return Step::kLeave;
        // Only a typed "N" turns telephones off. Enter alone, which brings no value, or another
        // character leaves them on, and the row then shows the configured character instead of
        // what was typed.
        const bool off = answer.has_value() && answer.value == "N";
        selection_.telephones = !off;
        console_.print_at(kTelephoneRow, kAnswerColumn, std::string(1, off ? 'N' : common_.config(7)) + "  ");
        return Step::kCategory;
    }

    Step ask_category() {
        console_.print(console_.clear_line_at(kCategoryRow, kQuestionColumn) +
                       "Select a CATEGORY (CR - for ALL)      - ");
        const Answer<std::string> answer = ask<std::string>(
            console_, {kCategoryRow, kAnswerColumn, 1},
            [](const std::string& typed) {
                // Enter is accepted as an empty text and becomes "no category" below, which
                // selects all of them.
                if (typed.empty() || is_account_category(typed)) return Answer<std::string>::accept(typed);
                return Answer<std::string>::refuse();
            },
            with_commands({kEndWord, kCancelWord}));
        if (answer.ended()) return Step::kLeave;
        if (answer.cancelled()) return back_from(kCategoryRow, Step::kTelephones);
        selection_.category = answer.value.empty() ? std::nullopt : std::optional<char>(answer.value[0]);
        return Step::kMinimum;
    }

    Step ask_minimum() {
        console_.print(console_.clear_line_at(kMinimumRow, kQuestionColumn) +
                       "Enter MINIMUM balance level           - ");
        console_.print_at(kMinimumRow + 1, kQuestionColumn, "(Eg. all accounts with 200.00 or more )");
        console_.print_at(kMinimumRow + 2, kQuestionColumn, "(    outstanding only.)");
        const Answer<std::optional<double>> answer = ask<std::optional<double>>(
            console_, {kMinimumRow, kAnswerColumn, 10},
            [](const std::string& typed) {
                using Minimum = Answer<std::optional<double>>;
                // An empty entry means no minimum at all, kept apart from a typed 0 by the
                // optional.
                if (typed.empty()) return Minimum::accept(std::nullopt);
                const AmountCheck amount = check_amount(typed);
                // Both ends are allowed: 0 and 900000 pass, while -1 and 900000.01 are refused and
                // asked again.
                if (!amount.valid || amount.value < 0 || amount.value > kHighestMinimum) return Minimum::refuse();
                return Minimum::accept(amount.value);
            },
            with_commands({kEndWord, kCancelWord}));
        if (answer.ended()) return Step::kLeave;
        if (answer.cancelled()) return back_from(kMinimumRow, Step::kCategory);
        selection_.minimum = answer.value;
        if (selection_.minimum) {
            console_.print(console_.clear_line_at(kMinimumRow, kAnswerColumn));
            console_.print_at(kMinimumRow, kAnswerColumn + 2, format_money(*selection_.minimum));
        }
        return Step::kDone;
    }

    // "C" goes back a question: the "C" typed comes off the screen.
    Step back_from(int row, Step step) {
        // Clears the answer of the question being left, not of the one being returned to; only the
        // part from the answer column on goes, so the question text stays.
        console_.print(console_.clear_line_at(row, kAnswerColumn));
        return step;
    }

    // Enter counts as "Y" and is shown as such. No command words are offered here, so "N" is the
    // way to decline, and run() then leaves without printing.
    bool confirmed() {
        console_.screen_heading("PRINT AGED " + word() + " REPORT");
        console_.print_at(10, 28, "O.K. To Continue (Y/N) ? ");
        const Answer<std::string> answer = ask<std::string>(console_, {10, 53, 1}, [](const std::string& typed) {
            if (typed.empty() || typed == "Y") return Answer<std::string>::accept("Y");
            if (typed == "N") return Answer<std::string>::accept("N");
            return Answer<std::string>::refuse();
        });
        console_.print_at(10, 53, answer.value);
        return answer.value == "Y";
    }

    // --- printing -----------------------------------------------------------

    void print_line(const AgedLine& line) {
        console_.amounts_shown(line.text);
        // The text and its mask belong together: page_ is reused for each line, so both are
        // replaced before report_print_line() takes the page.
        page_.line() = line.text;
        page_.line_mask() = line.mask;
        report_print_line(page_, console_.station().printer, settings_);
    }

    // The accounts as they stand when the report starts, read in large pieces.
    void print_report() {
        // Comes before the loop, whose balance and name reads are made account by account.
        books_.read_whole_accounts();
        console_.print_at(kProgressRow, 27, "Account No. ");
        console_.print_at(kProgressRow, 47, " Of " + std::to_string(highest_));
        AgedTotals totals;
        bool any_over_limit = false;
        for (int account = 1; account <= highest_; ++account) {
            // Shown before the selection test, so the count also moves on through accounts that
            // are skipped.
            console_.print_at(kProgressRow, 41, right_aligned(account, 5));
            const AccountBalance balance = books_.read_account_balance(account);
            const AgedAmounts amounts = aged_amounts(balance);
            // A skipped account adds nothing to the totals and cannot set the over-limit flag; its
            // name is not read either.
            if (!aged_selected(selection_, balance.category[0], amounts)) continue;
            const AccountName name = books_.read_account_name(account);
            const bool over_limit = over_credit_limit(amounts, balance.credit_limit);
            // Stays true once one printed account is over its limit, and is passed on to the
            // totals block.
            any_over_limit = any_over_limit || over_limit;
            totals.add(amounts);
            print_line(aged_account_line(account, name.account_name, amounts, over_limit, debtors_));
            if (selection_.telephones) print_line(telephone_line(name.telephone));
        }
        // Printed even when no account was selected, with totals to which nothing was added.
        print_totals_block(aged_totals_block(totals, any_over_limit, debtors_));
    }

    // The closing block, never split by a page heading, after an empty line
    // sent straight to the printer. That line is counted in keeping the block
    // together, so that it never runs past the page's end, and it is left
    // out when the block starts a page, whose heading already ends in one.
    void print_totals_block(const std::vector<AgedLine>& block) {
        // A block of 8 lines asks for 9, the extra one being the empty line below.
        page_.keep_together(static_cast<int>(block.size()) + 1);
        if (page_.lines_left() > 0) console_.station().printer.write(kPrinterLineEnd);
        for (const AgedLine& line : block) print_line(line);
    }

    Console& console_;
    // Members are initialised in the order declared here, and books_, settings_ and debtors_ are
    // all built from common_, so it has to stay above them.
    const CommonArea& common_;
    LedgerBooks books_;
    const PrintSettings settings_;
    const bool debtors_;
    AgedSelection selection_;
    ReportPage page_;
    // The last account to print, after run() has lowered it to the balance file's record count
    // where needed.
    int highest_ = 0;
};

}  // namespace

std::string aged_report(Station& station, FileAccess& files) { return run_program<AgedReport>(station, files); }

std::string aged_report(Station& station) { return with_own_files(station, aged_report); }

}  // namespace daybook
