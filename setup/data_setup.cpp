// Data set-up: the drive prompt, the nine detail lines, cancellation and
// the creation of the company's files.
#include "setup/data_setup.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "setup/boxed_heading.h"
#include "setup/common_area_fill.h"
#include "setup/company_files.h"
#include "setup/installation_settings.h"
#include "setup/settings_update.h"
#include "store/record_bytes.h"
#include "ui/console.h"
#include "ui/prompt.h"
#include "ui/terminal_family.h"

namespace daybook {

namespace {

// One thing to be typed. `length` is both the width of the entry field and the width its value is
// padded to.
struct Item {
    std::string_view prompt;
    std::size_t length;
    std::string_view allowed;   // "*" any text, "x" digits only, else the characters allowed
};

// The order is fixed by use: the index is the line number on the screen, with the drive at 0, and
// create() picks the values by the same indexes.
constexpr std::array<Item, 10> kItems = {{
    {"Data Drive Name", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {"Your Company Name", 28, "*"},
    {"Address Line 1   ", 20, "*"},
    {"Address Line 2   ", 20, "*"},
    {"Address Line 3   ", 20, "*"},
    {"Post Code        ", 10, "*"},
    {"Telephone Number ", 15, "*"},
    {"V.A.T. Reg. No.  ", 11, "*"},
    {"How Many SALES/CUSTOMER    Accounts", 4, "x"},
    {"How Many PURCHASE/SUPPLIER Accounts", 4, "x"},
}};
constexpr int kDetailLines = 9;   // items 2 to 10
constexpr int kLinePromptRow = 20;
constexpr int kLineNumberColumn = 59;
constexpr std::string_view kDriveExample = " Eg. FOR FLOPPY DISK TYPE 'B' ";
constexpr int kCreatedRow = 20;   // the line prompt and the band give way to what was made

// Holds one run of data set-up from the drive prompt to the result screen. The console works on a
// station of its own, made from the caller's devices and a private common area. `common_` is
// declared before `local_` because members are initialised in that order and `local_` is built
// from it.
class DataSetup {
public:
    explicit DataSetup(Station& station)
        : station_(station), local_{common_, station.terminal, station.printer, station.drives, station.clock,
                                    station.programs} {}

    // The drive is asked once; after that the loop alternates between choosing a line and editing
    // it until the user ends or cancels. Both ways out return an empty string.
    std::string run() {
        status_line_ = read_installation_status(station_.drives);
        // Has to happen before the first output, which uses these strings. Index 9 is
        // configuration character 10, and it exists because the line was read padded to 50.
        set_terminal_strings(common_, status_line_[9]);   // machine type
        Console console(local_);
        // Blank values of full length give each field its width on the screen before anything is
        // typed, and make the indexes of `values_` match those of kItems.
        for (const Item& item : kItems) values_.push_back(std::string(item.length, ' '));
        console.print(console.clear_screen());
        boxed_text(console, 1, " ACCOUNTING DATA SETUP " + std::string(kVersionLabel));
        ask_drive(console);
        show_details(console);
        int line = 1;
        while (true) {
            switch (ask_line(console, line)) {
                case LineChoice::kCancel: return cancel(console);
                case LineChoice::kEnd:
                    // When create() refuses, the loop goes on with all values kept, so the user
                    // can correct the name and end again.
                    if (create(console)) return "";
                    break;
                case LineChoice::kLine:
                    edit_line(console, line);
                    line = line == kDetailLines ? 1 : line + 1;
                    break;
            }
        }
    }

private:
    enum class LineChoice { kLine, kEnd, kCancel };

    // An empty entry is refused, so a drive has to be typed, and only the capitals A to Z are
    // accepted by the check.
    void ask_drive(Console& console) {
        const Item& drive = kItems[0];
        boxed_text(console, 19, kDriveExample);
        AskOptions options;
        options.label_spot = Spot{8, 25, 0};
        // The label starts at column 25 and its "B" is the 29th character, which puts it in column
        // 53, exactly where the entry field is. It is an example shown in the field, not a
        // default.
        options.label = "Enter The " + std::string(drive.prompt) + " - " + "B:";
        values_[0] = ask<std::string>(
                         console, {8, 53, 1},
                         [&drive](const std::string& typed) {
                             if (!typed.empty() && drive.allowed.find(typed[0]) != std::string_view::npos)
                                 return Answer<std::string>::accept(typed);
                             return Answer<std::string>::refuse();
                         },
                         options)
                         .value;
        // Removes the example box, as the line prompt is later written on row 20, in the middle of
        // these rows.
        for (int row = 19; row <= 21; ++row) console.print(console.clear_line_at(row, 1));
    }

    // Follows the layout of show_details: the number takes columns 15 and 16, " : " ends at 19,
    // the prompt starts at 20 and " - " follows it. "Your Company Name" has 17 characters, so its
    // value starts at column 40.
    static int value_column(int line) { return 23 + static_cast<int>(kItems[static_cast<std::size_t>(line)].prompt.size()); }

    void show_value(Console& console, int line) {
        console.print(console.cursor(line + 9, value_column(line)) + console.reverse_on() +
                      values_[static_cast<std::size_t>(line)] + console.reverse_off());
    }

    void show_details(Console& console) {
        for (int line = 1; line <= kDetailLines; ++line) {
            char number[4];
            std::snprintf(number, sizeof number, "%2d", line);
            console.print(console.cursor(line + 9, 15) + console.bold_on() + number + console.bold_off() + " : " +
                          std::string(kItems[static_cast<std::size_t>(line)].prompt) + " - ");
            show_value(console, line);
        }
    }

    // Enter keeps the line shown; a digit 1 to 9 goes to that line.
    LineChoice ask_line(Console& console, int& line) {
        AskOptions options;
        options.keep_on_enter = true;
        // Writes the number of the current line into the entry field before each attempt, so a
        // refused key is replaced by the line that Enter would choose.
        options.before_each = [&] {
            console.print_at(kLinePromptRow, 20, "Enter Line Number ( or 'E' to END ) - ");
            console.print_at(kLinePromptRow, kLineNumberColumn, std::to_string(line));
        };
        const Answer<LineChoice> choice = ask<LineChoice>(
            console, {kLinePromptRow, kLineNumberColumn, 1},
            [&line](const std::string& typed) {
                // An empty entry becomes a zero character, which is below '1' and so can never
                // select a line.
                const char key = typed.empty() ? '\0' : typed[0];
                if (key == 'C' || key == 'c') return Answer<LineChoice>::accept(LineChoice::kCancel);
                if (key == 'E' || key == 'e') return Answer<LineChoice>::accept(LineChoice::kEnd);
                if (key < '1' || key > '9') return Answer<LineChoice>::refuse();
                line = key - '0';
                return Answer<LineChoice>::accept(LineChoice::kLine);
            },
            options);
        // A kept answer carries no choice of its own: it means the line shown, and `line` is left
        // as it was.
        return choice.kept() ? LineChoice::kLine : choice.value;
    }

    // Enter keeps the value; a number item takes digits only.
    void edit_line(Console& console, int line) {
        const Item& item = kItems[static_cast<std::size_t>(line)];
        const Answer<std::string> value = ask<std::string>(
            console, {line + 9, value_column(line), static_cast<int>(item.length)},
            [&item](const std::string& typed) {
                if (typed.empty()) return Answer<std::string>::keep();
                // The digit check is made on the text as typed, before padding, because the spaces
                // added below would not pass as digits.
                if (item.allowed == "x" && !check_digits(typed)) return Answer<std::string>::refuse();
                std::string padded = typed;
                padded.resize(item.length, ' ');
                return Answer<std::string>::accept(padded);
            });
        if (value.has_value()) values_[static_cast<std::size_t>(line)] = value.value;
        show_value(console, line);
    }

    // Nothing has been written at this point: until create() is called, the run only reads STATUS.
    std::string cancel(Console& console) {
        constexpr std::string_view kCancelled = " SET UP PROGRAM CANCELLED ";
        console.print(console.cursor(22, static_cast<int>((80 - kCancelled.size()) / 2) + 1) + console.reverse_on() +
                      std::string(kCancelled) + console.reverse_off());
        console.bell();
        return "";
    }

    // Returns false (after the bell) when the company name is too short.
    bool create(Console& console) {
        std::string band(55, ' ');
        std::string message = std::string(20, ' ') + "PLEASE WAIT FOR DATA FILES CREATION";
        message.resize(55, ' ');
        console.print(console.cursor(22, 15) + console.reverse_on() + band + console.cursor(23, 15) + message +
                      console.cursor(24, 15) + band + console.reverse_off());
        NewCompany company;
        company.name = trim_right(values_[1]);
        // Tested after trimming, so a name of spaces or of one letter is refused, and before any
        // file is touched.
        if (company.name.size() < 2) {
            console.bell();
            return false;
        }
        company.drive = values_[0][0];
        company.address_line_1 = values_[2];
        company.address_line_2 = values_[3];
        company.address_line_3 = values_[4];
        company.post_code = values_[5];
        company.telephone = values_[6];
        company.vat_number = values_[7];
        // atoi stops at the padding: "120 " gives 120. A line never filled in is all spaces and
        // gives 0, which creates the account files without account records.
        company.sales_accounts = std::atoi(values_[8].c_str());
        company.purchase_accounts = std::atoi(values_[9].c_str());
        create_company_files(station_.drives, status_line_, company);
        show_created(console, company);
        return true;
    }

    // What was made and what to do next, in place of the band: the rates
    // of the VAT file as written, where to change them, how to start.
    void show_created(Console& console, const NewCompany& company) {
        // Read back after the files are made, so the rates shown are those that were stored and
        // not the constants used to create them.
        const InstallationValues values = read_installation_values(station_.drives);
        std::string rates;
        for (const Setting& setting : installation_settings()) {
            if (setting.store == SettingStore::kVatRate) rates += " " + setting_value(setting, values) + "%";
        }
        const std::string lines[] = {
            "COMPANY FILES CREATED FOR " + company.name + " ON DRIVE " + std::string(1, company.drive),
            "",
            "VAT RATES OF CODES 1 TO 6:" + rates,
            "CHANGE THEM AT START-UP: C AT THE RUN DATE, THEN S (OR WITH daybook-config)",
            "START THE SUITE ON IT: startup_config IN THIS FOLDER, OR ./daybook run FOLDER",
        };
        std::string out = console.clear_below(kCreatedRow, 1);
        int row = kCreatedRow;
        // Cut to 79 characters to stay clear of the last of the 80 columns. The five lines take
        // rows 20 to 24.
        for (const std::string& line : lines) out += console.cursor(row++, 1) + line.substr(0, 79);
        console.print(out);
    }

    Station& station_;
    CommonArea common_;   // its own: data set-up runs without the suite's
    Station local_;
    std::string status_line_;
    std::vector<std::string> values_;
};
}  // namespace

// The object lives only for this call; the result is returned by value.
std::string data_setup(Station& station) { return DataSetup(station).run(); }

}  // namespace daybook
