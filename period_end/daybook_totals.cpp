// Daybook totals' dialogue: continue?, the report, the zeroise question and
// its warning, the zeroise.
//
// Both nominal files are held whole from before the figures are read until
// the program ends (HeldNominalSummary): what is zeroised is exactly what was
// printed. The zeroise runs only after every line of the report has gone to
// the printer; a printer failure is a run-time error that ends the program
// before it. It runs only with the ledger held whole (posting/period_end_hold.h),
// so never while a posting run is open: the entries of an open run are on
// the ledger but not yet in the summary, and would land in the new period.
#include "period_end/daybook_totals.h"

#include <optional>
#include <vector>

#include "period_end/daybook_totals_report.h"
#include "period_end/daybook_totals_zeroise.h"
#include "posting/period_end_hold.h"
#include "posting/posting_books.h"
#include "posting/run_notices.h"
#include "posting/stopped_runs.h"
#include "store/file_access.h"
#include "store/posting_table.h"
#include "store/record_bytes.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

constexpr int kFirstReconciliationRow = 7;
constexpr int kQuestionRow = 20, kQuestionColumn = 20;
constexpr std::string_view kStoppedSinceTheReport = "A STOPPED RUN WAS POSTED - PRINT THE TOTALS AGAIN";

enum class YesNo { kYes, kNo };

class DaybookTotals {
public:
    DaybookTotals(Console& console, Station& station)
        : console_(console),
          station_(station),
          files_(station.drives),
          settings_(print_settings(station.common)),
          sales_(station.common.sales()) {}

    void run() {
        console_.screen_heading("PRINT " + daybook_totals_title(sales_));
        if (ask_continue() == YesNo::kNo) return;
        summary_.emplace(files_, station_.common);
        table_ = PostingTable::load(
            station_.drives.host_path(station_.common.nominal_path + station_.common.posting_table_file_name),
            station_.common.nominal_account_count);
        const DaybookTotalsReport report = build_report();
        print_report(report);
        if (ask_zeroise() == YesNo::kNo) return;
        if (!warning_taken()) return;
        const PeriodEndHold hold =
            hold_ledgers_whole(station_.drives, station_.common.ledger_path, sales_ ? "S" : "P");
        if (!hold.held()) return not_zeroised(hold.refusal);
        if (posted_a_run_stopped_since_the_report()) return not_zeroised(kStoppedSinceTheReport);
        summary_->zeroise(report.figures.control_account, report.figures.balance_at_close);
        print_line("");
        std::string done = blank_line();
        put_at(done, kFiguresZeroisedColumn, kFiguresZeroised);
        print_line(trim_right(done));
    }

    void close() {
        if (summary_) summary_->release();
        files_.close_all();
    }

private:
    // "CONTINUE PRINT? (Y/N) ": Enter is "Y"; "N" or "E" leaves.
    YesNo ask_continue() {
        console_.print_at(7, 30, "CONTINUE PRINT? (Y/N) ");
        const Answer<YesNo> answer = ask<YesNo>(console_, Spot{7, 52, 1}, [this](const std::string& typed) {
            if (typed.empty()) {
                console_.print_at(7, 52, "Y");
                return Answer<YesNo>::accept(YesNo::kYes);
            }
            if (typed == "Y") return Answer<YesNo>::accept(YesNo::kYes);
            if (typed == "N" || typed == "E") return Answer<YesNo>::accept(YesNo::kNo);
            return Answer<YesNo>::refuse();
        });
        return answer.value;
    }

    DaybookTotalsReport build_report() {
        const std::vector<NominalAccount> accounts = summary_->read_accounts();
        const MoneyText money = [this](double amount) {
            return console_.money(amount, MoneyStyle::kStandard, kReportMoneyLimit);
        };
        return daybook_totals_report(sales_, table_, accounts, money);
    }

    // The heading, then every line: printed ones to the printer, shown ones
    // on the screen from row 7, each at the next row.
    void print_report(const DaybookTotalsReport& report) {
        station_.printer.write(daybook_totals_heading(station_.common, settings_, sales_));
        bool screen_cleared = false;
        int row = kFirstReconciliationRow;
        for (const DaybookLine& line : report.lines) {
            if (line.shown && !screen_cleared) {
                console_.print(console_.clear_below(kFirstReconciliationRow, 1));
                screen_cleared = true;
            }
            if (line.printed) print_line(line.text);
            if (line.shown) console_.print_at(row++, 1, line.text);
        }
    }

    // "Y" goes on to the warning, "N" leaves; anything else is asked again.
    YesNo ask_zeroise() {
        console_.print_at(kQuestionRow, kQuestionColumn, "DO YOU WANT TO ZEROISE THESE FIGURES? ");
        const Answer<YesNo> answer =
            ask<YesNo>(console_, Spot{kQuestionRow, 58, 1}, [](const std::string& typed) {
                if (typed == "Y") return Answer<YesNo>::accept(YesNo::kYes);
                if (typed == "N") return Answer<YesNo>::accept(YesNo::kNo);
                return Answer<YesNo>::refuse();
            });
        return answer.value;
    }

    // The warning to print the nominal ledger sheets first; any key goes on,
    // "E" leaves with nothing changed.
    bool warning_taken() {
        console_.print(console_.clear_line_at(kQuestionRow, kQuestionColumn) +
                       "WARNING !! - Ensure that you have printed" + console_.cursor(21, kQuestionColumn) +
                       "your NOMINAL LEDGER sheets first" + console_.cursor(22, kQuestionColumn) +
                       "PRESS any key (or 'E' to END) ");
        const int key = console_.read_key();
        return key != 'E' && key != 'e';
    }

    // A run that stopped after the figures were read, and before the
    // ledger was held, is posted now into the period it belongs to; the
    // printed report lacks it, so nothing is zeroised this time.
    bool posted_a_run_stopped_since_the_report() {
        PostingBooks books(station_.common, station_.drives);
        const CompletedRuns late = complete_stopped_runs(run_printing(console_), books, EntryProgram::kDaybookTotals);
        books.close_all();
        show_completed_runs(console_, late);
        return late.count > 0;
    }

    // The zeroise refused: why, in place of the warning, until a key.
    void not_zeroised(std::string_view why) {
        console_.print(console_.clear_line_at(kQuestionRow, kQuestionColumn) + "FIGURES NOT ZEROISED" +
                       console_.clear_line_at(21, kQuestionColumn) + std::string(why) +
                       console_.clear_line_at(22, kQuestionColumn) + "PRESS any key ");
        console_.bell();
        console_.read_key();
    }

    void print_line(const std::string& text) { station_.printer.write(text + std::string(kPrinterLineEnd)); }

    Console& console_;
    Station& station_;
    FileAccess files_;
    PrintSettings settings_;
    bool sales_;
    std::optional<HeldNominalSummary> summary_;
    PostingTable table_;
};

}  // namespace

std::string daybook_totals(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        // A posting run stopped before its end is posted first, so that its
        // figures are in the report and a zeroise never leaves them to land in
        // the new period.
        {
            PostingBooks books(station.common, station.drives);
            show_completed_runs(console, complete_stopped_runs(run_printing(console), books, EntryProgram::kDaybookTotals));
            books.close_all();
        }
        DaybookTotals program(console, station);
        program.run();
        program.close();
        return std::string(chain::kLedgerMenu);
    });
}

}  // namespace daybook
