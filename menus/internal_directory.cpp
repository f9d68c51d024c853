// The internal directory: twelve accounts to a screen, Enter for the next
// screen and "E" to end.
#include "menus/internal_directory.h"

#include "accounts/account_view.h"
#include "accounts/ledger_words.h"
#include "store/ledger_books.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"

namespace daybook {

namespace {

constexpr int kFirstRow = 10, kRowsPerScreen = 12, kPromptRow = 23;

struct DirectoryLine {
    int account;
    AccountRecords records;
};

// Reads account 1 up to highest one by one and keeps only those whose name record is not free, so
// gaps in the numbering take no row: with 1 and 3 in use and 2 free, two lines come back. A
// highest of 0 gives an empty list.
std::vector<DirectoryLine> directory_lines(const LedgerBooks& books, int highest) {
    std::vector<DirectoryLine> lines;
    for (int account = 1; account <= highest; ++account) {
        AccountRecords records = books.read_account(account);
        if (!is_free_account(records.name)) lines.push_back({account, std::move(records)});
    }
    return lines;
}

void show_frame(Console& console, const std::string& word) {
    console.screen_heading("INTERNAL " + word + " DIRECTORY");
    std::string out = console.cursor(7, 1) + "ACCOUNT NO., NAME, CONTACT AND TELEPHONE OF EVERY " + word + " IN USE";
    out += console.cursor(9, 1) + " A/C  NAME";
    out += console.cursor(9, 38) + "CONTACT";
    out += console.cursor(9, 64) + "TEL.";
    console.print(out);
}

}  // namespace

std::string internal_directory(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        const CommonArea& common = console.common();
        const std::string word = account_word(common);

        FileAccess files(station.drives);
        LedgerBooks books(files, common, kAccountProgramFiles);
        books.open_accounts();
        const int highest = books.read_header().highest_account;
        const std::vector<DirectoryLine> lines = directory_lines(books, highest);
        // Everything to be shown is in lines by now, so paging needs no more reads and shows the
        // accounts as they stood at the start.
        books.close_all();

        // Kept outside the loop because it carries the position from screen to screen: 30 accounts
        // leave it at 12, 24 and then 30.
        std::size_t next = 0;
        do {
            show_frame(console, word);
            std::string out;
            // Stops at row 21 or at the end of the list, whichever comes first, which keeps row 22
            // clear above the prompt.
            for (int row = kFirstRow; row < kFirstRow + kRowsPerScreen && next < lines.size(); ++row, ++next) {
                const DirectoryLine& line = lines[next];
                out += console.cursor(row, 1) + account_number_text(line.account);
                out += console.cursor(row, 7) + line.records.name.account_name;
                out += console.cursor(row, 38) + line.records.extension.contact;
                out += console.cursor(row, 64) + line.records.name.telephone;
            }
            if (lines.empty()) out += console.cursor(kFirstRow, 7) + "NO " + word + " ACCOUNTS IN USE";
            // Worked out after the rows are filled, so 24 accounts end on the second screen and no
            // empty third one follows.
            const bool more = next < lines.size();
            const std::string prompt =
                more ? "PRESS ENTER FOR THE NEXT SCREEN OR E TO END " : "END OF DIRECTORY - PRESS ENTER ";
            out += console.cursor(kPromptRow, 20) + prompt;
            console.print(out);
            const std::string answer = console.field_entry(1);
            // On the last screen any answer ends; before it only "E" does, and any other entry
            // goes on.
            if (!more || answer == "E") break;
        } while (true);
        return std::string(chain::kMaintenanceMenu);
    });
}

}  // namespace daybook
