// Month-end's dialogue (the multi-user warning, the questions, the
// year-end reminder), its progress screen over the pass, and the exit.
#include "period_end/month_end.h"

#include <algorithm>

#include "core/text.h"
#include "period_end/month_end_books.h"
#include "posting/period_end_hold.h"
#include "store/file_access.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

constexpr std::string_view kTitle = "MONTH-END PROCESSING";
constexpr int kTextColumn = 10;
constexpr std::string_view kFirstQuestion = "Is it OK to continue with Month-End (Y/N) ? ";
constexpr std::string_view kYearEndQuestion = "Enter 'YEAREND' to perform Year-End Turnover processing ";
constexpr std::string_view kYearEndWord = "YEAREND";
constexpr std::string_view kLastQuestion = "Is it OK to continue Month-End ";
constexpr std::string_view kYearEndMark = "& YEAR-END";
constexpr std::string_view kYesNo = " (Y/N) ? ";
constexpr std::string_view kInProgress = " Processing is in progress - this will take a while";
constexpr int kProgressRow = 15;
constexpr std::string_view kNotDone = "MONTH-END NOT DONE - NOTHING HAS BEEN CHANGED";
constexpr std::string_view kEveryProblem = "daybook-check LISTS EVERY PROBLEM";
constexpr std::string_view kOtherMonthEndRunning = "THE OTHER LEDGER'S MONTH-END IS RUNNING ON ANOTHER TERMINAL";
constexpr std::string_view kPrintAdvices = "Do you want to print remittance advices (Y/N) ? ";

// Gives the column just past a text printed at the given column, which is where its answer field
// starts. The first question is 44 characters long with its trailing blank, so printed at column
// 10 it puts the answer at column 54. Rewording a prompt therefore moves its field with it.
int after(int column, std::string_view text) { return column + static_cast<int>(text.size()); }

// The dialogue runs in two stages: agreed() puts the questions and fills choice_ and
// question_row_, then process() takes the locks, lets MonthEndBooks do the work and reports on
// rows counted from question_row_. process() relies on both fields, so it must not run before
// agreed() has returned true.
class MonthEnd {
public:
    explicit MonthEnd(Console& console) : console_(console), common_(console.common()) {}

    // Returns the name of the program to chain to. Answering N, a refusal and a completed run all
    // wait for a key and go to the ledger menu; only a request for remittance advices leaves at
    // once, without the key press.
    std::string run() {
        console_.screen_heading(kTitle);
        if (common_.config(33) != 'N') show_multi_user_warning();
        if (agreed() && process() == Next::kRemittanceAdvices) return std::string(chain::kRemittanceAdvices);
        console_.print_at(18, 10, "Press any key to return to the menu. ");
        console_.read_key();
        return std::string(chain::kLedgerMenu);
    }

private:
    Answer<std::string> yes_or_no(int row, int column) {
        return ask_one_of(console_, Spot{row, column, 1}, {"Y", "N"});
    }

    // Builds the whole box as one string and prints it in a single call, in reverse video
    // throughout. The blank rows are laid down before the wording, which would otherwise be
    // overwritten by them. The box is 43 columns wide, 20 to 62, so its texts are centred on
    // column 41.
    void show_multi_user_warning() {
        constexpr int kTop = 16, kLeft = 20, kInside = 41;
        const auto edge = [](unsigned char left, unsigned char fill, unsigned char right) {
            return std::string(1, static_cast<char>(left)) + std::string(kInside, static_cast<char>(fill)) +
                   std::string(1, static_cast<char>(right));
        };
        std::string box = console_.reverse_on() + console_.cursor(kTop, kLeft) + edge(218, 196, 191);
        for (int row = kTop + 1; row <= kTop + 5; ++row) box += console_.cursor(row, kLeft) + edge(179, ' ', 179);
        box += console_.cursor(kTop + 6, kLeft) + edge(192, 196, 217);
        box += console_.cursor(17, 38) + "WARNING" + console_.cursor(18, 38) + "=======";
        box += console_.cursor(19, 24) + "ALL OTHER USERS MUST NOW  SHUT-DOWN";
        box += console_.cursor(20, 24) + "IF ANY ACCESS IS ATTEMPTED ON *ANY*";
        box += console_.cursor(21, 24) + "OTHER SCREENS DATA MAY BE CORRUPTED";
        console_.print(box + console_.reverse_off());
    }

    // The three questions; true when the user has agreed to go on.
    bool agreed() {
        console_.print_at(10, kTextColumn, "It is strongly recommended that statements are printed");
        console_.print_at(11, kTextColumn, "before Month-End processing.");
        if (common_.config(3) == 'S') console_.print_at(12, kTextColumn, "Nominal ledger print-outs are also recommended.");
        console_.print_at(14, kTextColumn, kFirstQuestion);
        // N here ends the program before any ledger file has been opened or locked.
        if (yes_or_no(14, after(kTextColumn, kFirstQuestion)).value == "N") return false;

        console_.screen_heading(kTitle);
        console_.print_at(10, kTextColumn, kYearEndQuestion);
        // Only an empty answer or the exact word is accepted; anything else is refused, so a
        // mistyped word cannot pass for an ordinary month-end. The field is as wide as the word,
        // seven characters.
        const Answer<std::string> word = ask<std::string>(
            console_, Spot{10, after(kTextColumn, kYearEndQuestion), static_cast<int>(kYearEndWord.size())},
            [](const std::string& typed) {
                return typed.empty() || typed == kYearEndWord ? Answer<std::string>::accept(typed)
                                                              : Answer<std::string>::refuse();
            });
        // Both choices must be settled before process() builds MonthEndBooks, which keeps its own
        // copy of them.
        choice_.year_end = word.value == kYearEndWord;
        choice_.open_item = common_.ledger_method == "O";

        // The year-end reminder takes row 11 and pushes the last question down to row 12.
        // process() starts its messages two rows below the question, so on row 13 or 14.
        question_row_ = 11;
        if (choice_.year_end) {
            console_.print_at(11, kTextColumn, common_.config(3) == 'I'
                                                   ? "DON'T FORGET TO PERFORM NOMINAL YEAR-END PROCESSING"
                                                   : "DON'T FORGET TO ZEROISE SUMMARY TOTALS");
            console_.bell();
            question_row_ = 12;
        }
        console_.print_at(question_row_, kTextColumn, kLastQuestion);
        // The column is added up from the visible texts alone, because the reverse video codes
        // take no room on the screen. The answer stands at 10 + 31 + 9 = 50, or at 60 when the ten
        // characters of the year-end mark come between.
        int column = after(kTextColumn, kLastQuestion);
        if (choice_.year_end) {
            console_.print(console_.reverse_on() + std::string(kYearEndMark) + console_.reverse_off());
            column = after(column, kYearEndMark);
        }
        console_.print(kYesNo);
        return yes_or_no(question_row_, after(column, kYesNo)).value == "Y";
    }

    // After the pass (or a refusal): the exit, or the remittance advices.
    enum class Next { kExit, kRemittanceAdvices };

    // Each lock or check that fails ends the run here with its reason shown, before the ledger's
    // data has been changed.
    Next process() {
        const int message_row = question_row_ + 2;
        // Never while a posting run of the ledger is open: its entries would
        // be renumbered under it.
        const PeriodEndHold hold = hold_ledgers_whole(console_.station().drives, common_.ledger_path, common_.ledger);
        if (!hold.held()) {
            show_not_done(message_row);
            console_.print_at(message_row + 1, kTextColumn, hold.refusal);
            return Next::kExit;
        }
        // Both ledgers' month-ends build their new files under the same work
        // file names: one at a time.
        const std::optional<LedgerLock> work_files =
            LedgerLock::for_month_end_work_files(console_.station().drives, common_.ledger_path);
        if (!work_files) {
            show_not_done(message_row);
            console_.print_at(message_row + 1, kTextColumn, kOtherMonthEndRunning);
            return Next::kExit;
        }
        // Declared after the hold and the work file lock, so these two outlive the file access and
        // the books at every return.
        FileAccess files(console_.station().drives);
        MonthEndBooks books(files, console_.station().drives, common_, choice_);
        // open() returns a refusal with its files still locked, so they are let go before
        // show_refusal() can wait on the user's answer. After a successful pass commit() lets them
        // go itself.
        if (const std::optional<MonthEndRefusal> refusal = books.open()) {
            books.let_go();
            return show_refusal(*refusal, message_row);
        }
        console_.print_at(message_row, kTextColumn, "Month-End");
        if (choice_.year_end) console_.print(" " + console_.reverse_on() + std::string(kYearEndMark) + console_.reverse_off());
        console_.print(kInProgress);
        console_.print_at(kProgressRow, 20, "Processed -       Remaining -");

        const int highest = books.highest_account();
        // The counters are printed before the account is worked on: with 120 accounts the first
        // pass shows 1 processed and 119 remaining. process_account() only builds the new records
        // in memory, so stopping within this loop leaves the ledger as it was; the writing is all
        // in commit().
        for (int account = 1; account <= highest; ++account) {
            console_.print_at(kProgressRow, 32, right_aligned(account, 5));
            console_.print_at(kProgressRow, 50, right_aligned(highest - account, 5));
            books.process_account(account);
        }
        if (choice_.open_item) show_please_wait(true);
        books.commit();
        // Taken off once the copy-back is done: the exit's text goes on the
        // same row and would stand over its reverse video.
        if (choice_.open_item) show_please_wait(false);
        // This lands on row 16 or 17, just above the exit's text on row 18.
        console_.print_at(message_row + 3, kTextColumn, "Month-End processing complete");
        console_.bell();
        return Next::kExit;
    }

    // What stopped the month-end, on the rows the progress would have used,
    // above the exit's row 18; nothing has been written. Advices not yet
    // printed can be printed from here: their program is the only way to
    // them besides a payments run.
    Next show_refusal(const MonthEndRefusal& refusal, int row) {
        show_not_done(row);
        if (refusal.kind == MonthEndRefusal::Kind::kAdvicesNotPrinted) {
            const std::string payments = refusal.payments == 1 ? "1 PAYMENT" : std::to_string(refusal.payments) + " PAYMENTS";
            console_.print_at(row + 1, kTextColumn, "REMITTANCE ADVICES FOR " + payments + " ARE NOT YET PRINTED:");
            console_.print_at(row + 2, kTextColumn, "THE MONTH-END CAN BE RUN ONCE THEY ARE.");
            console_.print_at(row + 3, kTextColumn, kPrintAdvices);
            const Answer<std::string> answer =
                ask_one_of(console_, Spot{row + 3, after(kTextColumn, kPrintAdvices), 1}, {"Y", "N"});
            return answer.value == "Y" ? Next::kRemittanceAdvices : Next::kExit;
        }
        console_.print_at(row + 1, kTextColumn, "THE LEDGER'S FILES ARE DAMAGED:");
        // Problems start two rows below the heading and must stop at row 16, since row 17 holds
        // the closing line. That leaves room for two when row is 13 and one when it is 14; the
        // floor of 0 keeps a larger row from turning into a huge unsigned count.
        const std::size_t shown = std::min<std::size_t>(refusal.problems.size(), static_cast<std::size_t>(std::max(0, 15 - row)));
        for (std::size_t n = 0; n < shown; ++n) {
            // Cut to 70 characters, so that a long problem line does not run past the 80-column
            // screen onto the next row.
            console_.print_at(row + 2 + static_cast<int>(n), kTextColumn, refusal.problems[n].substr(0, 80 - kTextColumn));
        }
        // With five problems and two shown, the closing line begins "3 MORE - "; when all are
        // shown it only names the checking program.
        const std::size_t more = refusal.problems.size() - shown;
        console_.print_at(17, kTextColumn, more == 0 ? std::string(kEveryProblem)
                                                     : std::to_string(more) + " MORE - " + std::string(kEveryProblem));
        return Next::kExit;
    }

    // The clearing comes first, as it would otherwise take the message with it. Callers add the
    // reason on the rows beneath.
    void show_not_done(int row) {
        console_.print(console_.clear_below(row, 1));
        console_.print_at(row, kTextColumn, console_.reverse_on() + std::string(kNotDone) + console_.reverse_off());
        console_.bell();
    }

    // Turning it off prints as many blanks as the text has letters, over the same columns 34 to
    // 44, leaving the rest of row 18 alone.
    void show_please_wait(bool on) {
        constexpr std::string_view kPleaseWait = "PLEASE WAIT";
        console_.print(console_.cursor(18, 34) +
                       (on ? console_.reverse_on() + std::string(kPleaseWait) + console_.reverse_off()
                           : std::string(kPleaseWait.size(), ' ')));
    }

    Console& console_;
    const CommonArea& common_;
    MonthEndChoice choice_;
    // Row of the last question, 11 or 12, set by agreed() and read by process() to place its
    // messages.
    int question_row_ = 11;
};

}  // namespace

std::string month_end(Station& station) { return run_program<MonthEnd>(station); }

}  // namespace daybook
