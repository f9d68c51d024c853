// The VAT memorandum's dialogue. The stopped runs of both ledgers are posted
// first, so their VAT is in the figures shown. The VAT record is locked from
// the read to the write, so the figures zeroised are the figures shown: a
// posting run's VAT cannot arrive in between and be cleared unseen. A
// zeroise holds the ledgers whose VAT it clears whole (sales for the
// outputs, purchase for the inputs), so it never runs while a posting run
// of them is open: that run's entries are in no figure yet, and their VAT
// would land in the next quarter.
#include "period_end/vat_memo.h"

#include <array>
#include <string_view>

#include "period_end/vat_memo_table.h"
#include "platform/host_file.h"
#include "platform/run_time_error.h"
#include "posting/period_end_hold.h"
#include "posting/posting_books.h"
#include "posting/run_notices.h"
#include "setup/common_area_fill.h"
#include "store/company_wide_files.h"
#include "store/file_access.h"
#include "store/vat_record.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/program_error.h"
#include "ui/prompt.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

constexpr int kVatFile = 1;
constexpr std::string_view kProgramDisk = "MAIN";
constexpr std::string_view kTitle = "VAT MEMORANDUM";

constexpr int kOptionColumn = 20;
constexpr int kZeroiseRow = 19;
constexpr int kRatesRow = 20;
constexpr int kRateNumberRow = 22, kRateNumberColumn = 30;
constexpr int kRateColumn = 7, kRateWidth = 5;
constexpr int kUnusualRow = 23, kUnusualColumn = 25;

enum class Zeroise { kEnd, kBoth, kInputs, kOutputs };

struct ZeroiseChoice {
    std::string_view key;
    Zeroise zeroise;
    std::string_view option;    // shown on the screen
    std::string_view printed;   // printed once done
    std::string_view ledgers;   // whose posting runs add to the figures cleared
};

constexpr std::array<ZeroiseChoice, 3> kZeroiseChoices = {{
    {"B", Zeroise::kBoth, "B - Zero    Both", "*** ALL V.A.T. FIGURES ZEROISED ***", "SP"},
    {"I", Zeroise::kInputs, "I - Inputs  Only", "*** INPUT V.A.T. FIGURES ZEROISED ***", "P"},
    {"O", Zeroise::kOutputs, "O - Outputs Only", "*** OUTPUT V.A.T. FIGURES ZEROISED ***", "S"},
}};

constexpr std::string_view kStoppedSinceShown = "A STOPPED RUN WAS POSTED - SHOW THE FIGURES AGAIN";

const ZeroiseChoice& choice_of(Zeroise zeroise) {
    for (const ZeroiseChoice& c : kZeroiseChoices) {
        if (c.zeroise == zeroise) return c;
    }
    throw std::logic_error("no such zeroise");
}

// The printer's colour strings: on a colour printer the three heading
// colours of configuration characters 15 to 17 and the reset; else empty.
struct ColourStrings {
    std::array<std::string, 3> heading;
    std::string reset;
};

ColourStrings colour_strings(const PrintSettings& settings) {
    ColourStrings out;
    if (!settings.colour_printing) return out;
    for (std::size_t i = 0; i < out.heading.size(); ++i) {
        const char digit = settings.heading_colours[i];
        out.heading[i] = colour_select(digit >= '0' && digit <= '9' ? digit - '0' : 0);
    }
    out.reset = colour_reset();
    return out;
}

AskOptions end_word() {
    AskOptions options;
    options.commands = {kEndWord};
    return options;
}

AskOptions keeping_on_enter() {
    AskOptions options;
    options.keep_on_enter = true;
    return options;
}

class VatMemo {
public:
    VatMemo(Console& console, Station& station)
        : console_(console),
          station_(station),
          files_(station.drives),
          settings_(print_settings(station.common)),
          colours_(colour_strings(settings_)) {}

    void run() {
        const CompletedRuns completed = complete_stopped_runs_of_both_ledgers();
        file_.emplace(files_, vat_file_name(station_.common.ledger_path), kVatFile);
        vat_ = file_->read_for_change();
        print_heading();
        console_.screen_heading(kTitle);
        show_table();
        show_completed_runs(console_, completed);
        const Zeroise choice = ask_zeroise();
        if (choice == Zeroise::kEnd) return;
        const PeriodEndHold hold =
            hold_ledgers_whole(station_.drives, station_.common.ledger_path, choice_of(choice).ledgers);
        if (!hold.held()) return not_zeroised(hold.refusal);
        if (complete_stopped_runs_of_both_ledgers().count > 0) return not_zeroised(kStoppedSinceShown);
        zeroise(choice);
        change_rates();
        file_->write(vat_);
        // Only once the figures are cleared on file does the paper say so: a
        // run stopped before the write has zeroised nothing and says nothing.
        print_zeroised(choice);
    }

    void close() {
        file_.reset();
        files_.close_all();
    }

private:
    void print_line(const std::string& text) { station_.printer.write(text + std::string(kPrinterLineEnd)); }

    // Each ledger's stopped runs, where it has run files: their VAT reaches
    // the file before its figures are read.
    CompletedRuns complete_stopped_runs_of_both_ledgers() {
        CompletedRuns all;
        const std::string folder = folder_of_path(station_.drives.host_path(station_.common.ledger_path + "RUN"));
        for (const char ledger : {'S', 'P'}) {
            if (run_file_names(folder, ledger).empty()) continue;
            CommonArea common = station_.common;
            select_ledger_files(common, station_.drives, ledger);
            PostingBooks books(common, station_.drives);
            const CompletedRuns done = complete_stopped_runs({common, station_.printer, shown_on(console_), &station_.clock}, books, EntryProgram::kVatMemo);
            books.close_all();
            all.count += done.count;
            if (done.count > 0) all.run_date = done.run_date;
            all.summaries += done.summaries;
            if (done.summaries > 0) all.summary_run_date = done.summary_run_date;
        }
        return all;
    }

    // The zeroise refused: why, in place of the choices, until a key; the
    // figures and rates stay as they are.
    void not_zeroised(std::string_view why) {
        console_.print(console_.clear_below(kZeroiseRow, kOptionColumn) + "V.A.T. FIGURES NOT ZEROISED" +
                       console_.clear_line_at(kRatesRow, kOptionColumn) + std::string(why) +
                       console_.clear_line_at(kRateNumberRow - 1, kOptionColumn) + "PRESS any key ");
        console_.bell();
        console_.read_key();
    }

    void print_heading() {
        const CommonArea& common = station_.common;
        station_.printer.write(settings_.page_start_string);
        print_line(colours_.heading[0] + title_line(common.company_name, settings_) + colours_.reset);
        print_line(common.run_date);
        print_line(colours_.heading[1] + title_line(kTitle, settings_) + colours_.reset);
        print_line("");
    }

    std::string money(double amount) { return console_.money(amount, MoneyStyle::kUnbiased); }

    void show_table() {
        const std::vector<std::string> lines = vat_memo_table(vat_, [this](double a) { return money(a); });
        int row = kVatTableRow;
        for (const std::string& line : lines) {
            console_.print_at(row++, 1, line);
            print_line(line);
        }
    }

    Zeroise ask_zeroise() {
        std::string options;
        int row = kZeroiseRow + 1;
        for (const ZeroiseChoice& choice : kZeroiseChoices)
            options += console_.cursor(row++, kOptionColumn) + std::string(choice.option);
        options += console_.cursor(row, kOptionColumn) + "E - END";
        console_.print(options + console_.cursor(kZeroiseRow, kOptionColumn) + "Do you want to zeroise any figures ");
        return ask<Zeroise>(console_, Spot{kZeroiseRow, 55, 1}, [](const std::string& typed) {
                   if (typed == "E" || typed == "e") return Answer<Zeroise>::accept(Zeroise::kEnd);
                   for (const ZeroiseChoice& choice : kZeroiseChoices)
                       if (typed == choice.key) return Answer<Zeroise>::accept(choice.zeroise);
                   return Answer<Zeroise>::refuse();
               }).value;
    }

    void zeroise(Zeroise choice) {
        if (choice == Zeroise::kInputs || choice == Zeroise::kBoth) {
            vat_.inputs.fill(0);
            vat_.total_input_vat = 0;
        }
        if (choice == Zeroise::kOutputs || choice == Zeroise::kBoth) {
            vat_.outputs.fill(0);
            vat_.total_output_vat = 0;
        }
    }

    void print_zeroised(Zeroise choice) {
        for (const ZeroiseChoice& c : kZeroiseChoices) {
            if (c.zeroise != choice) continue;
            print_line(colours_.heading[2] + std::string(kOptionColumn - 1, ' ') + std::string(c.printed) +
                       colours_.reset);
        }
    }

    // "Do you want to change any V.A.T. rates ( Y/N ) ": Enter is "N".
    bool wants_rate_changes() {
        console_.print(console_.clear_below(kRatesRow, kOptionColumn) + "Do you want to change any V.A.T. rates " +
                       "( Y/N ) ");
        return ask<bool>(console_, Spot{kRatesRow, 67, 1}, [this](const std::string& typed) {
                   if (typed.empty()) {
                       console_.print_at(kRatesRow, 66, "N");
                       return Answer<bool>::accept(false);
                   }
                   if (typed == "N" || typed == "E") return Answer<bool>::accept(false);
                   if (typed == "Y") return Answer<bool>::accept(true);
                   return Answer<bool>::refuse();
               }).value;
    }

    void change_rates() {
        if (!wants_rate_changes()) return;
        while (true) {
            console_.print_at(kRateNumberRow, kRateNumberColumn, "Enter rate number ");
            console_.print(console_.clear_below(kRateNumberRow, 48));
            const Answer<int> number = ask<int>(
                console_, Spot{kRateNumberRow, 48, 1},
                [](const std::string& typed) {
                    if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '0' + kVatCodes)
                        return Answer<int>::accept(typed[0] - '0');
                    return Answer<int>::refuse();
                },
                end_word());
            if (number.ended()) return;
            change_rate(number.value);
        }
    }

    // The rate of one code typed on its own table line. Enter keeps it (with
    // the bell); a rate of 0 is taken at once, one outside 1 to 25 only
    // once the user is sure.
    void change_rate(int code) {
        const int row = kVatTableRow + 1 + code;
        float& rate = vat_.rates[static_cast<std::size_t>(code - 1)];
        // The old rate's figures come off the line, so that the field stands
        // alone and no digit of the old rate is left beside the new one.
        console_.print_at(row, 3, std::string(9, ' '));
        while (true) {
            const Answer<AmountCheck> typed = ask<AmountCheck>(
                console_, Spot{row, kRateColumn, kRateWidth},
                [](const std::string& text) {
                    AmountCheck check = check_amount(text);
                    return check.valid ? Answer<AmountCheck>::accept(check) : Answer<AmountCheck>::refuse();
                },
                keeping_on_enter());
            if (typed.kept()) {
                console_.bell();
                console_.print_at(row, 4, vat_rate_text(rate, [this](double a) { return money(a); }));
                return;
            }
            console_.print_at(row, kRateColumn, typed.value.display.substr(typed.value.display.size() - 5));
            const double percent = typed.value.value;
            if (percent == 0 || (percent > 1 && percent < 25) || sure_of_unusual_value()) {
                rate = VatRecord::rate_from_percent(percent);
                return;
            }
        }
    }

    bool sure_of_unusual_value() {
        console_.print_at(kUnusualRow, kUnusualColumn, "UNUSUAL VALUE - ARE YOU SURE ");
        const std::string answer = console_.field_entry_at(kUnusualRow, 54, 1);
        console_.print(console_.clear_line_at(kUnusualRow, kUnusualColumn));
        return answer == "Y";
    }

    Console& console_;
    Station& station_;
    FileAccess files_;
    std::optional<VatFile> file_;
    PrintSettings settings_;
    ColourStrings colours_;
    VatRecord vat_;
};

// Back to the ledger menu, the program disk asked for until it is in; "C"
// at the prompt starts the check again.
std::string back_to_ledger_menu(Console& console) {
    while (true) {
        std::string next = program_disk_check(console, chain::kLedgerMenu, kProgramDisk);
        if (!next.empty()) return next;
    }
}

}  // namespace

std::string vat_memo(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        try {
            VatMemo program(console, station);
            program.run();
            program.close();
            return back_to_ledger_menu(console);
        } catch (const RunTimeError& error) {
            show_program_error(console, error);
            throw;
        }
    });
}

}  // namespace daybook
