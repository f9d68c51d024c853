// The file maintenance menu: a table per ledger, drawn from row 7, and the
// choice that chains to one of its programs; run-time errors trapped.
#include "accounts/maintenance_menu.h"

#include <array>

#include "accounts/ledger_words.h"
#include "platform/run_time_error.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/program_error.h"

namespace daybook {

namespace {

// Builds the menu for the ledger in use, draws it and waits for an answer that names the next
// program to chain to. maintenance_entries filters the fixed table by configuration, and run_menu
// numbers what is left, so an option's number is its place on the screen and not in the table. The
// chosen program's name is returned to the caller, and an empty name ends the suite. A program
// that needs a disk goes through the disk check first, which can send the user back to the prompt.
struct MenuRow {
    std::string_view sales_label;
    std::string_view purchase_label;
    std::string_view program;
    bool disk_check;
    std::string_view disk_name;
    int switch_position;    // configuration character that must be "Y"; 0 = always present
};

constexpr std::array<MenuRow, 7> kMenu = {{
    {"Create   New Customer", "Create   New Supplier", chain::kAccountCreate, false, "", 0},
    {"Amend    Customer Details", "Amend    Supplier Details", chain::kAccountAmend, false, "", 0},
    {"Display  Customer Details", "Display  Supplier Details", chain::kAccountDisplay, false, "", 0},
    {"Print    Customer Details", "Print    Supplier Details", chain::kAccountList, false, "", 0},
    {"Delete   Customer", "Delete   Supplier", chain::kAccountDelete, false, "", 0},
    {"Customer Activity Report", "Supplier Activity Report", chain::kActivityReport, false, "", 9},
    {"Internal Customer Directory", "Internal Supplier Directory", chain::kInternalDirectory, false, "", 30},
}};

constexpr int kFirstRow = 7, kColumn = 23;

constexpr std::string_view kProgramDisk = "MASTER";

// Pads to two places so that the digits line up in one column.
std::string menu_number(std::size_t number) {
    std::string text = std::to_string(number);
    return text.size() < 2 ? " " + text : text;
}

}  // namespace

std::vector<MaintenanceEntry> maintenance_entries(const CommonArea& common) {
    std::vector<MaintenanceEntry> entries;
    for (const MenuRow& row : kMenu) {
        // Entries left out close the gap: with character 9 not "Y" and character 30 "Y", the
        // directory moves up from option 7 to option 6.
        if (row.switch_position != 0 && common.config(row.switch_position) != 'Y') continue;
        entries.push_back({common.sales() ? row.sales_label : row.purchase_label, row.program, row.disk_check,
                           row.disk_name});
    }
    return entries;
}

namespace {

std::string run_menu(Console& console) {
    const std::vector<MaintenanceEntry> entries = maintenance_entries(console.common());

    console.screen_heading(account_word(console.common()) + " FILE MAINTENANCE");
    std::string out;
    int row = kFirstRow;
    // row ends one below the last entry, where the END line goes. Seven entries fill rows 7 to 13,
    // END is on row 14 and the prompt on row 17.
    for (std::size_t i = 0; i < entries.size(); ++i, ++row) {
        out += console.cursor(row, kColumn) + console.bold_on() + menu_number(i + 1) + console.bold_off() + "  " +
               std::string(entries[i].label);
    }
    out += console.cursor(row, kColumn) + console.bold_on() + (entries.size() > 9 ? "E   END" : " E  END") +
           console.bold_off();
    const int prompt_row = row + 3;
    out += console.cursor(prompt_row, kColumn) + "    Which Option Do You Require ? ";
    console.print(out);
    // The prompt text is 34 characters long, so the field starts right behind it, at column 57.
    // Change the two together.
    const int field_column = kColumn + 34;

    while (true) {
        const std::string answer = console.field_entry_at(prompt_row, field_column, 2);
        // Enter alone just asks again, without the bell.
        if (answer.empty()) continue;
        if (answer == "E" || answer == "e") {
            // An empty name from the disk check means cancelled. It must not be returned, since an
            // empty result from this function ends the suite.
            std::string next = program_disk_check(console, chain::kLedgerMenu, kProgramDisk);
            if (!next.empty()) return next;
            continue;   // the return was cancelled at the disk prompt
        }
        // Tested before the digit check, which would refuse it with the bell.
        if (answer == "QQ") return "";
        // One digit from 1 to 9 is accepted, so "07" is refused although the field is 2 wide. A
        // tenth entry in the table could be drawn but not chosen.
        const bool one_digit = answer.size() == 1 && answer[0] >= '1' && answer[0] <= '9';
        const std::size_t choice = one_digit ? static_cast<std::size_t>(answer[0] - '0') : 0;
        // 0 stands for an answer that was no digit; the second test refuses numbers past the last
        // entry shown.
        if (choice == 0 || choice > entries.size()) {
            console.bell();
            continue;
        }
        const MaintenanceEntry& entry = entries[choice - 1];
        if (!entry.disk_check) return std::string(entry.program);
        std::string next = program_disk_check(console, entry.program, entry.disk_name);
        // When the disk check is cancelled the loop goes round and the menu stays as drawn.
        if (!next.empty()) return next;
    }
}

}  // namespace

// Run-time errors are trapped: the menu shows its own error report and
// stops, and the error goes on to the runner, which gives the keyboard back.
std::string maintenance_menu(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        try {
            return run_menu(console);
        } catch (const RunTimeError& error) {
            show_program_error(console, error);
            // A bare throw passes on the same error object, so the runner still sees its full
            // type.
            throw;
        }
    });
}

}  // namespace daybook
