// The discount table program: read, show, edit, print, save.
#include "invoicing/discount_table.h"

#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/text.h"
#include "invoicing/entry_rules.h"
#include "store/company_wide_files.h"
#include "store/file_access.h"
#include "store/stock_records.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// Runs the discount table screen: load, show, edit group by group, offer a printout, save, then
// back to the ledger menu. While the program runs, the rates being edited live in rates_ as
// percentages, but the settlement days are changed in table_ itself; save brings the two together.
// A rate is checked as it is typed against the whole table, so that the checksum can still be
// stored. The file object lives from the start of run to the end of save, which must come last.
constexpr int kDiscountFile = 1;
constexpr int kRateColumn = 36, kDaysColumn = 56, kQuestionRow = 22;
constexpr int kGroupsWithDays = 10;
constexpr std::string_view kColumnHeading =
    "DISCOUNT GROUP          DISCOUNT RATE %       SETTLEMENT TIME (days)";
constexpr int kPrintedPageLength = 65, kPrintedHeadingLines = 7;

// The subtraction is unsigned, so a text must not be longer than 80 characters; one of 18 gives
// column 31.
int centred_column(std::string_view text) { return static_cast<int>((80 - text.size()) / 2); }

// What a stored single can hold: MBF's exponent reaches 2^127.
bool storable_single(float value) { return std::isfinite(value) && std::fabs(value) < 0x1p127f; }

// A typed rate as the table takes it (its value as VAL reads it, so text
// that is no number is 0), or nothing when the table could not store it:
// its stored value (rate x 10000, a single), or the checksum of the table
// with it, past what a single holds, as "1E40" is. Refused, it rings the
// bell and is asked again; saving then never overflows.
std::optional<float> storable_rate(const std::string& typed, std::size_t group,
                                   const std::array<float, kDiscountGroups>& rates) {
    const float rate = static_cast<float>(number_value(typed));
    // 1E34 passes, as its stored value 1E38 is below 2^127 (about 1.7E38); 1E35 would be stored as
    // 1E39 and is refused.
    if (!std::isfinite(rate) || !storable_single(rate * 10000.0f)) return std::nullopt;
    // The sum takes the new rate in place of the group's old one. With one group at 1E34 already,
    // a second 1E34 makes about 2E38 and is refused, though each fits alone.
    float checksum = 0;
    for (std::size_t g = 0; g < rates.size(); ++g) checksum += (g == group ? rate : rates[g]) * 10000.0f;
    // Infinity or NaN from an overflow on the way fails here too.
    if (!storable_single(checksum)) return std::nullopt;
    return rate;
}
// Groups 1 to 12 take rows 9 to 20, leaving 21 for the checksum warning and 22 for questions.
int group_row(int group) { return 8 + group; }

class DiscountTableProgram {
public:
    explicit DiscountTableProgram(Console& console) : console_(console), files_(console.station().drives) {}

    void run() {
        file_.emplace(files_, discount_file_name(console_.common().ledger_path), kDiscountFile);
        table_ = file_->read_for_change();
        // A stored 75000 is a rate of 7.5. scaled_rates stays as read until save, so the checksum
        // test below still judges what the file held.
        for (int g = 1; g <= kDiscountGroups; ++g) rates_[index(g)] = table_.scaled_rates[index(g)] / 10000.0f;
        // Groups 11 and 12 (cash terms) never carry a settlement period:
        // days found there are shown and saved as none.
        for (int g = kGroupsWithDays + 1; g <= kDiscountGroups; ++g) table_.settlement_days[index(g)] = 0;

        draw();
        // Shown below the table, where the drawing of the screen cannot
        // clear it before it is read.
        if (!table_.checksum_tallies()) {
            // The mismatch only warns: editing goes on, and save writes a fresh checksum.
            console_.print(console_.cursor(21, 10) + console_.reverse_on() + std::string(kChecksumMismatch) +
                           console_.reverse_off());
            for (int n = 0; n < 5; ++n) console_.bell();
        }
        edit();
        // The printout shows the table as edited, before it is on disk.
        if (wants_printout()) print_table();
        save();
    }

private:
    // Groups count from 1, arrays from 0; a group of 0 would wrap round to a huge index.
    static std::size_t index(int group) { return static_cast<std::size_t>(group - 1); }

    // Also called after an edit, to write over what was typed in the fields.
    void show_group(int g) {
        console_.print(console_.cursor(group_row(g), 2) + right_aligned(g, 2) + console_.cursor(group_row(g), 10) +
                       table_.group_codes[index(g)] + console_.cursor(group_row(g), kRateColumn) +
                       rate_text(rates_[index(g)]) + console_.cursor(group_row(g), kDaysColumn) +
                       right_aligned(table_.settlement_days[index(g)], 2));
    }

    void draw() {
        console_.screen_heading("DISCOUNT TABLE OPTION");
        console_.print_at(7, centred_column(kColumnHeading), kColumnHeading);
        for (int g = 1; g <= kDiscountGroups; ++g) show_group(g);
    }

    void edit() {
        int suggested = 1;
        const std::string question = "Which do you wish to change < 1 - 12 > ";
        const int column = centred_column(question);
        while (true) {
            console_.print(console_.clear_line_at(kQuestionRow, 1) + console_.cursor(kQuestionRow, column) + question);
            const Answer<int> group = ask<int>(
                console_, {kQuestionRow, column + static_cast<int>(question.size()), 2},
                [&](const std::string& typed) {
                    if (typed.empty()) return Answer<int>::accept(suggested);
                    const std::optional<int> g = typed_whole_number(typed, 1, kDiscountGroups);
                    return g ? Answer<int>::accept(*g) : Answer<int>::refuse();
                },
                answer_options({kEndWord, {"e", AnswerKind::kEnd}}));
            // The only way out of the loop.
            if (group.ended()) return;
            edit_group(group.value);
            // The next group in turn is what Enter alone will take: after 5 comes 6, after 12
            // comes 12 % 12 + 1 = 1.
            suggested = group.value % kDiscountGroups + 1;
        }
    }

    void edit_group(int g) {
        const int row = group_row(g);
        const Answer<float> rate = ask<float>(
            console_, {row, kRateColumn, 7},
            [&](const std::string& typed) {
                const std::optional<float> r = storable_rate(typed, index(g), rates_);
                return r ? Answer<float>::accept(*r) : Answer<float>::refuse();
            },
            answer_options({}, true));
        // Without a value the old rate stands.
        if (rate.has_value()) rates_[index(g)] = rate.value;
        console_.print_at(row, kRateColumn, rate_text(rates_[index(g)]));

        // A reference into table_, so what is typed here is what save writes.
        int& days = table_.settlement_days[index(g)];
        if (g > kGroupsWithDays) {
            days = 0;
        } else {
            AskOptions keeping = answer_options({}, true);
            keeping.shown = right_aligned(days, 2);
            const Answer<int> typed_days = ask<int>(
                console_, {row, kDaysColumn, 2},
                [](const std::string& typed) {
                    const std::optional<int> d = typed_whole_number(typed, 0, 99);
                    return d ? Answer<int>::accept(*d) : Answer<int>::refuse();
                },
                keeping);
            if (typed_days.has_value()) days = typed_days.value;
        }
        show_group(g);
    }

    bool wants_printout() {
        const std::string question = "DO YOU WANT TO PRINT THE TABLE <Y/N> ";
        const int column = centred_column(question);
        console_.print(console_.clear_line_at(kQuestionRow, 1) + console_.cursor(kQuestionRow, column) + question);
        const Answer<bool> answer = ask<bool>(
            console_, {kQuestionRow, column + static_cast<int>(question.size()), 1},
            [](const std::string& typed) {
                if (typed.empty()) return Answer<bool>::refuse();
                // Anything but Y or y means no; only an empty answer is asked again.
                return Answer<bool>::accept(typed == "Y" || typed == "y");
            },
            [] {
                AskOptions options;
                options.quiet_refusal = true;   // Enter just asks again
                return options;
            }());
        return answer.value;
    }

    void print_table() {
        const PrintSettings settings = print_settings(console_.common());
        Printer& printer = console_.station().printer;
        ReportPage page(kPrintedPageLength, kPrintedHeadingLines);
        page.heading(1) = title_line(trim_right(console_.common().company_name), settings);
        std::string& dated = page.heading(2);
        put_centred(dated, "DISCOUNT TABLE");
        put_at(dated, 1, console_.common().run_date);
        put_at(page.heading(4), 1, std::string(80, '-'));
        put_at(page.heading(5), 10, kColumnHeading);
        for (int g = 1; g <= kDiscountGroups; ++g) {
            // Plain printing leaves the line as it was, so each group starts from blanks and no
            // text of the row before shows through.
            page.line() = blank_line();
            put_at(page.line(), 2, right_aligned(g, 2));
            put_at(page.line(), 15, table_.group_codes[index(g)]);
            put_at(page.line(), 40, rate_text(rates_[index(g)]));
            put_at(page.line(), 65, right_aligned(table_.settlement_days[index(g)], 2));
            report_print_line_plain(page, printer, settings);
        }
        page.line() = blank_line();
        report_print_line_plain(page, printer, settings);
        // The line is still blank after the first print, so this gives a second empty one.
        report_print_line_plain(page, printer, settings);
        page.line() = title_line("END OF REPORT", settings);
        report_print_line_plain(page, printer, settings);
    }

    void save() {
        for (int g = 1; g <= kDiscountGroups; ++g) {
            // The edited rates reach table_ only here: 7.5 goes back as 75000.
            table_.scaled_rates[index(g)] = rates_[index(g)] * 10000.0f;
        }
        file_->save(table_);   // with the checksum of what is written
        // After this file_ is empty, so save can be called only once for each run.
        file_.reset();
        const std::string saved = "DATA SAVED TO DISK";
        console_.print(console_.clear_line_at(kQuestionRow, 1) + console_.cursor(kQuestionRow, centred_column(saved)) +
                       console_.reverse_on() + saved + console_.reverse_off());
        console_.bell();
    }

    Console& console_;
    FileAccess files_;
    std::optional<DiscountTableFile> file_;
    DiscountTable table_;
    std::array<float, kDiscountGroups> rates_{};
};

}  // namespace

// Gives seven characters with the point third, so that rates line up: "7.5" becomes " 7.5000" and
// "12" becomes "12.0000".
std::string rate_text(float rate) {
    std::string text = number_text_single(rate);
    // Without a point the second loop below would never end, as find would go on giving npos.
    if (text.find('.') == std::string::npos) text += ".0000";
    while (text.find('.') < 2) text.insert(0, " ");
    while (text.find('.') > 2) text.erase(0, 1);
    if (text.size() < 7) text.append(7 - text.size(), '0');
    return text.substr(0, 7);
}

// The name returned tells run_chain which program comes next.
std::string discount_table(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        DiscountTableProgram(console).run();
        return std::string(chain::kLedgerMenu);
    });
}

}  // namespace daybook
