// The VAT return's dialogue: the period's first and last days, the boxes
// shown, the two print questions; again for another period until "E".
//
// Screen: the title at row 5; "PERIOD FROM" at row 6, column 10, its date
// at column 22, "TO" at column 32 and its date at column 35; the boxes from
// row 7 to row 22 (period_end/vat_return_report.h); the questions at row
// 23, column 10.
#include "period_end/vat_return.h"

#include <algorithm>

#include "period_end/vat_return_books.h"
#include "period_end/vat_return_report.h"
#include "store/entries_file.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// Works one period after another. Each pass asks the two dates, reads the books, works the boxes
// from them and shows them, then hands those same books and boxes to whichever printing is asked
// for, so that paper and screen agree. The console, the station and the print settings are held by
// one program object for the whole run. The run ends when no period is given, and the name of the
// menu to chain to is then returned.
constexpr std::string_view kTitle = "VAT RETURN";
constexpr std::string_view kRecordsTitle = "VAT RETURN - THE RECORDS BEHIND THE BOXES";
constexpr int kPeriodRow = 6, kLabelColumn = 10, kFromColumn = 22, kToLabelColumn = 32, kToColumn = 35;
constexpr int kQuestionRow = 23;
constexpr std::string_view kPrintReturn = "PRINT THE RETURN (Y/N) ? ";
constexpr std::string_view kPrintRecords = "PRINT THE RECORDS BEHIND THE BOXES (Y/N) ? ";

static_assert(kVatBoxFirstRow + kVatBoxRows - 1 < kQuestionRow, "the boxes end above the questions");

struct Period {
    Console::DateEntry first, last;
};

class VatReturnProgram {
public:
    VatReturnProgram(Console& console, Station& station)
        : console_(console), station_(station), settings_(print_settings(station.common)) {}

    void run() {
        console_.screen_heading(kTitle);
        while (const std::optional<Period> period = ask_period()) {
            // Read again for each period, so that a later one is worked from the files as they
            // stand by then.
            const VatReturnBooks books = read_vat_return_books(station_.drives, station_.common);
            // The period goes in as date keys, the form in which dates are compared, while its
            // text is made from the date numbers as entered.
            const VatReturnBoxes boxes = books.boxes(
                {entry_date_key(period->first.number), entry_date_key(period->last.number)});
            show_boxes(boxes);
            const std::string period_text = vat_period_text(period->first.number, period->last.number);
            if (yes_to(kPrintReturn)) print_boxes(books, boxes, period_text);
            if (yes_to(kPrintRecords)) print_records(books, boxes, period_text);
            // Only the question's row is cleared: the boxes stay in view while the next period's
            // dates are asked.
            console_.print(console_.clear_line_at(kQuestionRow, 1));
        }
    }

private:
    // The first and last days: "E" at the first ends; "C" at the last asks
    // the first again; a last day before the first rings the bell.
    std::optional<Period> ask_period() {
        while (true) {
            console_.print(console_.clear_line_at(kPeriodRow, 1) + console_.cursor(kPeriodRow, kLabelColumn) +
                           "PERIOD FROM" + console_.cursor(kPeriodRow, kToLabelColumn) + "TO");
            Period period;
            period.first = console_.enter_date(kPeriodRow, kFromColumn);
            if (period.first.kind == Console::DateEntry::Kind::kEnd) return std::nullopt;
            if (period.first.kind == Console::DateEntry::Kind::kCancel) continue;
            // Repeats the last day alone, so the first day stands after a last day that is too
            // early.
            while (true) {
                period.last = console_.enter_date(kPeriodRow, kToColumn);
                // "E" and "C" both leave the inner loop here. The test below it ends the program
                // on "E"; anything else goes round the outer loop to a fresh first day.
                if (period.last.kind != Console::DateEntry::Kind::kDate) break;
                // Equal keys pass, so a period may be a single day.
                if (entry_date_key(period.last.number) >= entry_date_key(period.first.number)) return period;
                console_.bell();
            }
            if (period.last.kind == Console::DateEntry::Kind::kEnd) return std::nullopt;
        }
    }

    // The clearing comes first in the string and the boxes after it, one to a row, and the whole
    // is printed at once.
    void show_boxes(const VatReturnBoxes& boxes) {
        std::string out = console_.clear_below(kVatBoxFirstRow, 1);
        int row = kVatBoxFirstRow;
        for (const std::string& line : vat_box_lines(boxes)) {
            console_.amounts_shown(line);
            out += console_.cursor(row++, 1) + line;
        }
        console_.print(out);
    }

    // Enter, "N" and "E" are no.
    bool yes_to(std::string_view question) {
        console_.print(console_.clear_line_at(kQuestionRow, 1) + console_.cursor(kQuestionRow, kLabelColumn) +
                       std::string(question));
        // The one-character answer field stands straight after the question: the 25 characters of
        // the first question, from column 10, put it at column 35.
        const Answer<std::string> answer = ask_one_of(
            console_, {kQuestionRow, kLabelColumn + static_cast<int>(question.size()), 1}, {"Y", "N", "E", ""});
        // "E" declines this one question and does not end the program, which ends only at a date.
        return answer.value == "Y";
    }

    void print(ReportPage& page, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            // The page's line must be filled before the call that prints it, as that call is given
            // the page and not the text.
            page.line() = line;
            report_print_line(page, station_.printer, settings_);
        }
    }

    void set_up(ReportPage& page, std::string_view title, const VatReturnBooks& books, const std::string& period) {
        set_up_vat_return_headings(page, settings_, title, books.company_name, station_.common.run_date,
                                   books.vat_number, period);
    }

    void print_boxes(const VatReturnBooks& books, const VatReturnBoxes& boxes, const std::string& period) {
        ReportPage page;
        set_up(page, kTitle, books, period);
        const std::vector<std::string> lines = vat_box_lines(boxes);
        const std::vector<std::size_t> starts = vat_box_starts();
        std::vector<std::string> spaced;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            // A blank line goes before each listed start except the first line of all, so the page
            // does not open with one. With starts 0, 2 and 3, four lines become six.
            if (n > 0 && std::find(starts.begin(), starts.end(), n) != starts.end()) spaced.emplace_back();
            spaced.push_back(lines[n]);
        }
        print(page, spaced);
    }

    void print_records(const VatReturnBooks& books, const VatReturnBoxes& boxes, const std::string& period) {
        ReportPage page;
        set_up(page, kRecordsTitle, books, period);
        // Lists the records kept with the boxes when they were worked, so the listing cannot
        // differ from the figures shown.
        print(page, vat_record_lines(boxes));
    }

    Console& console_;
    Station& station_;
    PrintSettings settings_;
};

}  // namespace

std::string vat_return(Station& station) {
    return started(station, [&](Console& console) {
        printer_warning(console);
        VatReturnProgram(console, station).run();
        // Back to the menu it was chosen from.
        return std::string(station.notes.chained_from == chain::kIntegratedMenu ? chain::kIntegratedMenu
                                                                                 : chain::kLedgerMenu);
    });
}

}  // namespace daybook
