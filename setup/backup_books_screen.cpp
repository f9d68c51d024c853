// The backup from the configuration menu: rows 19 to 23 below the menu.
#include "setup/backup_books_screen.h"

#include <string>

#include "backup/company_backup.h"
#include "platform/run_time_error.h"
#include "store/suite_settings.h"

namespace daybook {

namespace {

// The outcome takes rows 19 to 21 and the key prompt row 23, so a message may grow by one row
// before it meets the prompt.
constexpr int kFirstRow = 19;
constexpr int kKeyRow = 23;
constexpr int kWidth = 79;
constexpr std::string_view kWorking = "BACKING UP THE BOOKS - PLEASE WAIT";
constexpr std::string_view kNoFolder = "NO BACKUP FOLDER IS SET: SET backup-folder ON THE INSTALLATION SETTINGS ('S')";
constexpr std::string_view kDone = "THE BOOKS ARE BACKED UP, READ BACK AND CHECKED, IN";
constexpr std::string_view kFailed = "NO BACKUP WAS MADE:";
constexpr std::string_view kPressAnyKey = "Press any key to continue";

// A text too long for its row by its last characters, after "...".
std::string fitted_tail(const std::string& text) {
    // A text of 79 characters is returned whole; one of 80 becomes "..." and its last 76, again 79
    // in all.
    if (text.size() <= kWidth) return text;
    return "..." + text.substr(text.size() - (kWidth - 3));
}

// Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path comes back.
std::string file_name_of(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

class BackupScreen {
public:
    BackupScreen(Console& console, const Drives& drives) : console_(console), drives_(drives) {}

    // Every outcome handled here, including a missing folder and a failed backup, comes down to
    // the same key prompt, so the message stays until it has been read.
    void run() {
        clear();
        const std::string folder = read_suite_settings(drives_).backup_folder;
        if (folder.empty()) {
            console_.bell();
            say(kFirstRow, std::string(kNoFolder));
        } else {
            back_up(folder);
        }
        console_.print_at(kKeyRow, 1, std::string(kPressAnyKey));
        console_.read_key();
    }

private:
    void back_up(const std::string& folder) {
        // The working message is flushed before take_backup, which holds up the screen until it
        // returns; without the flush the text could stay buffered meanwhile.
        console_.print(console_.cursor(kFirstRow, 1) + console_.reverse_on() + std::string(kWorking) + console_.reverse_off());
        console_.flush();
        try {
            const BackupResult result =
                take_backup(drives_, {folder, 0, console_.station().clock.now(), HeldCompany::Waiting()});
            clear();
            say(kFirstRow, std::string(kDone));
            console_.print(console_.cursor(kFirstRow + 1, 1) + console_.bold_on() + fitted_tail(folder) + console_.bold_off());
            console_.print(console_.cursor(kFirstRow + 2, 1) + console_.bold_on() + fitted_tail(file_name_of(result.archive)) +
                           console_.bold_off());
        } catch (const BackupFailed& failed) {
            // Only BackupFailed is turned into a message. Any other exception passes through to
            // the caller, and the key prompt is then not reached.
            clear();
            console_.bell();
            say(kFirstRow, std::string(kFailed));
            const std::string why = failed.what();
            say(kFirstRow + 1, why.substr(0, kWidth));
            // For a reason of 200 characters, row 20 shows the first 79 and row 21 "..." with the
            // last 76, leaving out the middle.
            if (why.size() > kWidth) say(kFirstRow + 2, fitted_tail(why.substr(kWidth)));
        }
    }

    void say(int row, const std::string& text) { console_.print(console_.clear_line_at(row, 1) + text); }
    void clear() { console_.print(console_.clear_below(kFirstRow, 1)); }

    Console& console_;
    const Drives& drives_;
};

}  // namespace

void backup_books_screen(Console& console, const Drives& drives) { BackupScreen(console, drives).run(); }

}  // namespace daybook
