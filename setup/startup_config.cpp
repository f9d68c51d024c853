// The start-up program: first run, notice, run-date screen and its options,
// the system choice and the chain to the menu.
#include "setup/startup_config.h"

#include <cctype>
#include <cstdio>

#include "setup/boxed_heading.h"
#include "setup/common_area_fill.h"
#include "setup/configuration_display.h"
#include "setup/configuration_menu.h"
#include "setup/notice_screen.h"
#include "setup/printer_definitions.h"
#include "setup/printer_selection.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

constexpr int kDateRow = 8;
constexpr int kDateColumn = 41;
constexpr int kSystemRow = kDateRow + 2;
constexpr std::string_view kSystemQuestion = "WHICH SYSTEM DO YOU WANT TO USE (S/P) ? ";

// One run of the start-up program. It works directly on the station's common area through a
// reference, so the station must outlive it, and what is set here is there for the program chained
// to.
class StartupConfig {
public:
    explicit StartupConfig(Station& station) : station_(station), common_(station.common) {}

    // Returns the name of the program to chain to, or an empty string to end. The three option
    // screens fall back into the loop, where the run-date screen is drawn afresh; only a date or E
    // leaves it.
    std::string run() {
        bool printers_missing = false;
        // The marker "O.K." tells that the common area is already filled, as when a menu starts
        // this program again; the files are then not read and the missing-printers message is not
        // shown.
        if (common_.start_marker != "O.K.") printers_missing = first_run();
        Console console(station_);
        show_notice(console, printers_missing);
        while (true) {
            switch (ask_run_date(console)) {
                case Choice::kEnd: return "";
                case Choice::kShowConfiguration: configuration_display(console); break;
                case Choice::kPrinters: printer_selection(console, station_.drives, printers()); break;
                case Choice::kConfigure: configuration_menu(console, station_.drives); break;
                case Choice::kDate: return choose_system(console);
            }
        }
    }

private:
    enum class Choice { kDate, kEnd, kShowConfiguration, kPrinters, kConfigure };

    // Returns true when PRINTERS.DRV gave no printers.
    bool first_run() {
        printers_ = read_printer_definitions(station_.drives.host_path(kPrinterFileName));
        printers_loaded_ = true;
        fill_installation(common_, read_installation_status(station_.drives), *printers_);
        return printers_->empty();
    }

    // A run started again from a menu has not read the printer file; the
    // printer selection reads it when it is first asked for.
    const std::vector<PrinterDefinition>& printers() {
        // The flag and not the length of the list decides, so a missing or empty printer file is
        // not read again at each request.
        if (!printers_loaded_) {
            printers_ = read_printer_definitions(station_.drives.host_path(kPrinterFileName));
            printers_loaded_ = true;
        }
        return *printers_;
    }

    // The computer's date in the form the operator would type, so it can go through the same
    // check: 7 March 1987 gives "070387".
    std::string today_typed() const {
        CalendarDate today = station_.clock.today();
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%02d", today.day % 100, today.month % 100, today.year % 100);
        return text;
    }

    void draw_run_date_screen(Console& console) {
        std::string title = common_.system_kind == "S" ? "ACCOUNTING SYSTEM" : "INTEGRATED ACCOUNTING SYSTEM";
        console.print(console.clear_screen() + console.bold_off());
        boxed_text(console, 1, title + "  " + std::string(kVersionLabel));
    }

    // Stays here until it has an option letter or a valid date; a refused entry sounds the bell
    // and the date is shown again.
    Choice ask_run_date(Console& console) {
        draw_run_date_screen(console);
        while (true) {
            console.print(console.cursor(kDateRow, 32) + "Run Date " + console.bold_on() + today_typed() +
                          console.bold_off());
            std::string typed = console.field_entry_at(kDateRow, kDateColumn, 6);
            // Options count only when typed alone, in either case. Any other single character
            // falls through to the date handling below, which is how "R" gets there.
            if (typed.size() == 1) {
                switch (std::toupper(static_cast<unsigned char>(typed[0]))) {
                    case 'E': return Choice::kEnd;
                    case 'S': return Choice::kShowConfiguration;
                    case 'P': return Choice::kPrinters;
                    case 'C': return Choice::kConfigure;
                }
            }
            DateCheck date;
            // Enter means the date shown only while no run date is in force. After that it keeps
            // the earlier run date, even though the screen shows today's.
            if (typed.empty() && common_.run_date.empty()) {
                // Enter alone on the first run takes the date shown, the
                // computer's date.
                date = check_date(today_typed());
            } else if (typed.empty() || typed == "R") {
                // The run date already in force (a run started again from a menu).
                date.text = common_.run_date;
                date.number = date_number_from_text(date.text);
                // A date in force is eight characters long, as in "15.03.87". "R" typed before
                // there is one leaves the text empty, so it is refused with the bell.
                date.valid = date.text.size() == 8;
            } else {
                date = check_date(typed);
            }
            if (!date.valid || date.number < 1) {
                console.bell();
                continue;
            }
            set_run_date(common_, date);
            // Shows the date actually taken over the typed field, since after Enter or "R" it may
            // differ from the one displayed.
            console.print_at(kDateRow, kDateColumn, date.text);
            return Choice::kDate;
        }
    }

    std::string choose_system(Console& console) {
        // Any kind but "S" has a single menu, so no question is asked. With "S" the operator picks
        // the sales or purchase ledger, and its files are selected before the menu's name is
        // returned.
        if (common_.system_kind != "S") {
            please_wait(console);
            select_integrated_files(common_, station_.drives);
            return std::string(chain::kIntegratedMenu);
        }
        AskOptions options;
        // The question is redrawn before each try, so a refused answer is wiped from the line.
        options.before_each = [&] {
            console.print(console.clear_line_at(kSystemRow, 21) + std::string(kSystemQuestion));
        };
        // The question is 40 characters long, so the answer is typed in column 61.
        const int column = 21 + static_cast<int>(kSystemQuestion.size());
        const Answer<char> key = ask<char>(
            console, {kSystemRow, column, 1},
            [](const std::string& answer) {
                // Enter alone becomes a null character, which is refused like any other key
                // outside the four. The question offers S and P, but C and E are taken too and
                // both leave.
                const char key = answer.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
                if (key == 'C' || key == 'E' || key == 'S' || key == 'P') return Answer<char>::accept(key);
                return Answer<char>::refuse();
            },
            options);
        if (key.value == 'C' || key.value == 'E') return leave(console);
        please_wait(console);
        select_ledger_files(common_, station_.drives, key.value);
        return std::string(chain::kLedgerMenu);
    }

    void please_wait(Console& console) {
        console.print(console.cursor(kSystemRow, 35) + console.reverse_on() + "PLEASE WAIT" + console.reverse_off());
    }

    // Ends start-up with the same empty name as E at the run date, but with a reminder on the
    // screen first. The second line is padded with spaces so that the two rows form one
    // reverse-video block.
    std::string leave(Console& console) {
        console.print(console.cursor(12, 20) + console.reverse_on() + " Be sure to run the DATA VALIDATION check " +
                      console.reverse_off() + console.cursor(13, 20) + console.reverse_on() +
                      " before backing-up.                       " + console.reverse_off());
        return "";
    }

    Station& station_;
    CommonArea& common_;
    // Empty until the printer file has been read, so it must be reached through printers() except
    // in first_run(), which fills it.
    std::optional<std::vector<PrinterDefinition>> printers_;
    bool printers_loaded_ = false;
};

}  // namespace

std::string startup_config(Station& station) { return StartupConfig(station).run(); }

}  // namespace daybook
