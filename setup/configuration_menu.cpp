#include "setup/configuration_menu.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "setup/backup_books_screen.h"
#include "setup/common_area_fill.h"
#include "setup/installation_settings_screen.h"
#include "ui/console.h"

namespace daybook {

namespace {

struct MenuLine {
    std::string_view label;
    std::string_view allowed;   // the characters the line accepts
};

constexpr std::array<MenuLine, 3> kLines = {{
    {"Data Drive", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {"Statements", "YN"},
    {"Invoices  ", "YN"},
}};
constexpr int kFirstRow = 8;
constexpr int kColumn = 30;
constexpr int kPromptRow = kFirstRow + 2 * (static_cast<int>(kLines.size()) - 1) + 2;
constexpr int kPromptColumn = kColumn + 3;
// Below the prompt: the way to every other setting of the installation.
constexpr int kSettingsRow = kPromptRow + 2;
constexpr std::string_view kSettingsHint = "( or 'S' for the Installation Settings )";
// And below that, the backup of the whole company.
constexpr int kBackupRow = kSettingsRow + 1;
constexpr std::string_view kBackupHint = "( or 'B' to BACK UP THE BOOKS )";

int line_row(std::size_t index) { return kFirstRow + 2 * static_cast<int>(index); }
// The 6 covers the two-digit number, a space and the " - " after the label. Each label is ten
// characters wide, so the values line up in column 46.
int value_column(std::size_t index) { return kColumn + 6 + static_cast<int>(kLines[index].label.size()); }

void show_value(Console& console, std::size_t index, char value) {
    console.print(console.cursor(line_row(index), value_column(index)) + console.bold_on() + std::string(1, value) +
                  console.bold_off());
}

}  // namespace

void configuration_menu(Console& console, const Drives& drives) {
    // Data drive (character 32), statements (6), invoices (12). A common
    // drive of "N" stands for the data drive (character 1): that letter is
    // shown, so that leaving the menu writes the drive in use into both
    // characters rather than making "N" the data drive.
    std::array<char, 3> values{};
    auto take_values = [&] { values = {common_drive(console.common()), console.config(6), console.config(12)}; };
    auto draw = [&] {
        console.screen_heading("CONFIGURATION MENU");
        for (std::size_t i = 0; i < kLines.size(); ++i) {
            char number[3];
            std::snprintf(number, sizeof number, "%2zu", i + 1);
            console.print(console.cursor(line_row(i), kColumn) + console.bold_on() + number + console.bold_off() +
                          " " + std::string(kLines[i].label) + " - ");
            show_value(console, i, values[i]);
        }
        console.print_at(kPromptRow, kPromptColumn, "Enter Line Number ( or 'E' to END )");
        console.print_at(kSettingsRow, kPromptColumn, kSettingsHint);
        console.print_at(kBackupRow, kPromptColumn, kBackupHint);
    };
    take_values();
    draw();
    while (true) {
        std::string answer = console.field_entry_at(kPromptRow, kPromptColumn + 39, 1);
        if (answer.empty()) continue;
        if (answer == "E" || answer == "e") break;
        if (answer == "S" || answer == "s") {
            // The settings screen writes its changes itself; the menu's
            // three values are taken again from what it left.
            installation_settings_screen(console, drives);
            take_values();
            draw();
            continue;
        }
        if (answer == "B" || answer == "b") {
            // The lines typed so far stay as typed, to be written at "E".
            backup_books_screen(console, drives);
            draw();
            continue;
        }
        if (answer[0] < '1' || answer[0] > '3') {
            console.bell();
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(answer[0] - '1');
        std::string value = console.field_entry_at(line_row(index), value_column(index), 1, true);
        if (!value.empty()) {
            if (kLines[index].allowed.find(value[0]) == std::string_view::npos) {
                show_value(console, index, values[index]);
                console.bell();
                continue;
            }
            values[index] = value[0];
        }
        show_value(console, index, values[index]);
    }
    change_configuration(console.common(), drives, [&values](std::string& line) {
        line[0] = line[31] = values[0];
        line[5] = values[1];
        line[11] = values[2];
    });
}

}  // namespace daybook
