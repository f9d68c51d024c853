// The installation settings screen: the list, the line prompt, and the
// change of one setting.
#include "setup/installation_settings_screen.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "setup/common_area_fill.h"
#include "setup/settings_update.h"
#include "ui/console.h"
#include "ui/prompt.h"

namespace daybook {

namespace {

// The list takes rows 7 to 19, with the column titles on row 6 and the prompt, hint and message on
// rows 21 to 23. A longer page would run into the prompt.
constexpr int kFirstRow = 7;
constexpr int kLinesPerPage = 13;
// The columns follow from the widths show_line prints: the name fills 4 to 22, the value 23 to 37,
// a blank stands at 38 and the meaning starts at 39. Change one and the others must follow.
constexpr int kNameColumn = 4, kValueColumn = 23, kMeaningColumn = 39;
constexpr int kValueWidth = 15;
// A folder is typed over the rest of its row.
constexpr int kFolderWidth = 80 - kValueColumn;
constexpr int kPromptRow = 21, kHintRow = 22, kMessageRow = 23;
constexpr std::string_view kPrompt = "Enter Line Number ( 'N' Next Page, 'E' to END ) - ";
constexpr int kPromptColumn = 3;
constexpr std::string_view kUnusual = "UNUSUAL VALUE - ARE YOU SURE ";

int setting_count() { return static_cast<int>(installation_settings().size()); }
// Rounds up, so a part page counts: the table's 27 settings make (27 + 12) / 13 = 3 pages.
int page_count() { return (setting_count() + kLinesPerPage - 1) / kLinesPerPage; }
int page_of(int line) { return (line - 1) / kLinesPerPage; }
int row_of(int line) { return kFirstRow + (line - 1) % kLinesPerPage; }
const Setting& setting_of(int line) { return installation_settings()[static_cast<std::size_t>(line - 1)]; }

// Pads a short text and cuts a long one. The padding also wipes what is left of a longer value
// shown before on the same row.
std::string fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The word of the setting's choices that `typed` is, or begins alone (in
// any case): "i" is "integrated"; "o" is neither "on" nor "off".
std::string choice_typed(const Setting& setting, const std::string& typed) {
    // Other forms, and an empty entry, pass through unchanged; the empty one must, since change
    // takes it as keeping the value.
    if (setting.form != SettingForm::kChoice || typed.empty()) return typed;
    std::string found;
    for (const SettingChoice& choice : setting.choices) {
        if (choice.word.size() < typed.size()) continue;
        bool begins = true;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            begins = begins && std::tolower(static_cast<unsigned char>(typed[i])) == choice.word[i];
        }
        if (!begins) continue;
        // A whole word wins at once, even if it were also the beginning of another.
        if (choice.word.size() == typed.size()) return std::string(choice.word);
        // An ambiguous entry goes back as typed, and set_setting then refuses it. Ambiguity
        // depends on the row: "o" is refused for a switch but is "open-item" for ledger-method.
        if (!found.empty()) return typed;   // more than one begins so
        found = choice.word;
    }
    return found.empty() ? typed : found;
}

// The value as its column shows it: a folder too long for the column by its
// last characters, after "...".
std::string shown_value(const Setting& setting, const InstallationValues& values) {
    std::string value = setting_value(setting, values);
    constexpr std::size_t width = kValueWidth;
    // Three dots and the last 12 characters make up the 15 of the column: "/media/usb/backup"
    // shows as "...a/usb/backup".
    if (setting.form == SettingForm::kFolder && value.size() > width) value = "..." + value.substr(value.size() - (width - 3));
    return value;
}

// The folder field is 57 characters wide and runs over the meaning, which is why change clears and
// redraws that row.
int entry_width(const Setting& setting) { return setting.form == SettingForm::kFolder ? kFolderWidth : kValueWidth; }

// Shows the settings page by page and changes them one at a time. values_ is read once at the
// start and from then on replaced by the outcome of each written change, so the rows show what was
// last read or written. run picks the line, change does the asking and writing, and show_line
// redraws a row from values_.
class SettingsScreen {
public:
    SettingsScreen(Console& console, const Drives& drives)
        : console_(console), drives_(drives), values_(read_installation_values(drives)) {}

    void run() {
        int page = 0;
        draw(page);
        while (true) {
            const std::optional<int> line = ask_line();
            if (!line) return;
            // The next page after the last is the first again: on page 2 of 0 to 2, (2 + 1) % 3
            // gives 0. For a line number, the page it stands on is drawn before the change starts,
            // because row_of tells the row but not the page.
            const int wanted = *line == 0 ? (page + 1) % page_count() : page_of(*line);
            if (wanted != page) draw(page = wanted);
            // The outcome stays on the rows below until the next change.
            if (*line != 0) change(*line);
        }
    }

private:
    void draw(int page) {
        console_.screen_heading("INSTALLATION SETTINGS");
        const int first = page * kLinesPerPage + 1;
        // The second test ends the last page early; with 27 settings it holds a single line.
        for (int line = first; line < first + kLinesPerPage && line <= setting_count(); ++line) show_line(line);
        const std::string page_text = "PAGE " + std::to_string(page + 1) + " OF " + std::to_string(page_count());
        console_.print(console_.cursor(kFirstRow - 1, kNameColumn) + "SETTING" + console_.cursor(kFirstRow - 1, kValueColumn) +
                       "VALUE" + console_.cursor(kFirstRow - 1, kMeaningColumn) + "MEANING" +
                       console_.cursor(kFirstRow - 1, 70) + page_text);
        console_.print_at(kPromptRow, kPromptColumn, kPrompt);
    }

    void show_line(int line) {
        const Setting& setting = setting_of(line);
        char number[4];
        std::snprintf(number, sizeof number, "%2d", line);
        console_.print(console_.cursor(row_of(line), 1) + console_.bold_on() + number + console_.bold_off() + " " +
                       fitted(std::string(setting.name), kValueColumn - kNameColumn) + console_.bold_on() +
                       fitted(shown_value(setting, values_), kValueWidth) + console_.bold_off() + " " +
                       std::string(setting.meaning));
    }

    // A line number, 0 for the next page, or nothing for "E".
    std::optional<int> ask_line() {
        // The entry field starts right behind the prompt, so a reworded prompt moves it along.
        const int column = kPromptColumn + static_cast<int>(kPrompt.size());
        const Answer<int> line = ask<int>(
            console_, {kPromptRow, column, 2},
            [](const std::string& typed) {
                // 0 can stand for the next page because a typed "0" is refused below, as is text
                // that is not digits, which also becomes 0.
                if (typed == "N" || typed == "n") return Answer<int>::accept(0);
                const long number = check_digits(typed) ? std::strtol(typed.c_str(), nullptr, 10) : 0;
                if (number < 1 || number > setting_count()) return Answer<int>::refuse();
                return Answer<int>::accept(static_cast<int>(number));
            },
            with_commands({kEndWord, {"e", AnswerKind::kEnd}}));
        if (line.ended()) return std::nullopt;
        return line.value;
    }

    void say(int row, const std::string& text) {
        // A message longer than a row goes on over the next.
        console_.print(console_.clear_line_at(row, 1) + text.substr(0, 79));
        // Just the hint row can run on, into the message row; a text on the message row is cut at
        // 79 characters, and a long hint at 158.
        if (text.size() > 79 && row < kMessageRow) console_.print(console_.clear_line_at(row + 1, 1) + text.substr(79, 79));
    }

    // Both rows are cleared together because a long hint may have run on into the second.
    void clear_hints() {
        console_.print(console_.clear_line_at(kHintRow, 1) + console_.clear_line_at(kMessageRow, 1));
    }

    // Asks until the value is written, refused by the update, or left empty. A value of the wrong
    // form, or an unusual rate not confirmed, asks again.
    void change(int line) {
        const Setting& setting = setting_of(line);
        // The full value rather than shown_value, so a folder cut short in its column can be read
        // whole in the hint.
        const std::string shown = setting_value(setting, values_);
        while (true) {
            say(kHintRow, std::string(setting.name) + ": " + setting_accepts(setting) + " (Enter keeps " + shown + ")");
            const std::string typed = choice_typed(
                setting, console_.field_entry_at(row_of(line), kValueColumn, entry_width(setting), true));
            // A field wider than the column covered the meaning: the row is drawn afresh.
            if (entry_width(setting) > kValueWidth) console_.print(console_.clear_line_at(row_of(line), 1));
            if (typed.empty()) {
                clear_hints();
                break;
            }
            // The copy just tests whether the value is acceptable and is then dropped. The change
            // itself goes through change_installation_settings, and values_ stays as it was until
            // that reports the change as written.
            InstallationValues trial = values_;
            if (!set_setting(setting, typed, trial)) {
                console_.bell();
                show_line(line);
                say(kMessageRow, typed + ": " + std::string(setting.name) + " accepts " + setting_accepts(setting));
                continue;
            }
            // This comes after set_setting has accepted the text, so usual_rate can convert it
            // without checking it again.
            if (setting.form == SettingForm::kPercent && !usual_rate(typed)) {
                show_line(line);
                continue;
            }
            const SettingChange change{&setting, typed};
            const SettingsOutcome outcome = change_installation_settings(drives_, {&change, 1});
            clear_hints();
            if (!outcome.written()) {
                console_.bell();
                // One reason is enough for the user, so the first refusal is shown; the stored
                // value stays and the row is redrawn below.
                say(kHintRow, outcome.refusals.front());
                break;
            }
            // The values come from the outcome, not from `trial`, and the configuration line is
            // passed on to the common area, which would otherwise keep the line from before the
            // change.
            values_ = outcome.values;
            take_status_line(console_.common(), values_.status_line);
            say(kMessageRow, std::string(setting.name) + " is now " + setting_value(setting, values_));
            break;
        }
        // Each way out of the loop ends here, so the typed text on the row gives way to the value
        // now in force.
        show_line(line);
    }

    // A rate of 0, or above 1 and below 25, is taken at once; any other
    // asks first, as the VAT memorandum does.
    bool usual_rate(const std::string& typed) {
        const double rate = std::strtod(typed.c_str(), nullptr);
        // The bounds themselves are not usual: 17.5 and 20 pass, while 0.5, 1 and 25 bring up the
        // question.
        if (rate == 0 || (rate > 1 && rate < 25)) return true;
        console_.print(console_.clear_line_at(kMessageRow, 1) + console_.cursor(kMessageRow, 25) + std::string(kUnusual));
        const std::string sure = console_.field_entry_at(kMessageRow, 25 + static_cast<int>(kUnusual.size()), 1);
        console_.print(console_.clear_line_at(kMessageRow, 1));
        // An answer other than Y, a bare Enter included, counts as no, and change then asks for
        // the rate again.
        return sure == "Y" || sure == "y";
    }

    Console& console_;
    const Drives& drives_;
    InstallationValues values_;
};

}  // namespace

// The screen object is a temporary that lasts until run returns, so the references it keeps to the
// console and the drives need to hold no longer than this call.
void installation_settings_screen(Console& console, const Drives& drives) { SettingsScreen(console, drives).run(); }

}  // namespace daybook
