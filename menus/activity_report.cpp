// The activity report: a screen that says what the report lists, the
// question whether to print it, and the printed list.
#include "menus/activity_report.h"

#include "accounts/account_view.h"
#include "accounts/ledger_words.h"
#include "store/ledger_books.h"
#include "ui/chain_names.h"
#include "ui/console.h"
#include "ui/program_entry.h"
#include "ui/prompt.h"
#include "ui/report_page.h"

namespace daybook {

namespace {


// Prints one line for each account in use, from 1 to `highest`, in order of account number. The
// headings are set once, before the first line; from then on each pass fills the page's current
// line and hands it to report_print_line. The columns given below must agree with those of heading
// 5.
void print_report(Console& console, const LedgerBooks& books, int highest) {
    const CommonArea& common = console.common();
    const PrintSettings settings = print_settings(common);
    // The suffix that marks an amount's sign differs between the sales and the purchase ledger, so
    // it is chosen once here for both turnover columns.
    const SignSuffix& suffix = common.sales() ? kSalesSignSuffix : kPurchaseSignSuffix;
    ReportPage page(60, 6);
    page.heading(1) = title_line(common.company_name, settings);
    put_at(page.heading(2), 1, common.run_date);
    page.heading(3) = title_line(account_word(common) + " ACTIVITY REPORT", settings);
    put_at(page.heading(4), 1, std::string(80, '-'));
    put_at(page.heading(5), 1, " A/C NAME");
    put_at(page.heading(5), 38, "LAST TRAN.");
    put_at(page.heading(5), 50, "THIS MONTH");
    put_at(page.heading(5), 64, "YEAR TO DATE");
    put_at(page.heading(6), 1, std::string(80, '-'));
    for (int account = 1; account <= highest; ++account) {
        const AccountRecords records = books.read_account(account);
        // A free account number is passed over without a line, so the numbers printed may have
        // gaps.
        if (is_free_account(records.name)) continue;
        const AccountBalance& b = records.balance;
        put_at(page.line(), 1, account_number_text(account));
        put_at(page.line(), 6, records.name.account_name);
        // A date of zero means that none is recorded; the column is then left blank.
        if (b.last_transaction_date != 0) put_at(page.line(), 39, date_text_from_number(b.last_transaction_date));
        put_at(page.line(), 50, format_money_signed(b.turnover_this_month, suffix));
        put_at(page.line(), 64, format_money_signed(b.turnover_ytd, suffix));
        report_print_line(page, console.station().printer, settings);
    }
}

}  // namespace

std::string activity_report(Station& station) {
    return started(station, [&](Console& console) -> std::string {
        const CommonArea& common = console.common();
        const std::string word = account_word(common);

        console.screen_heading(word + " ACTIVITY REPORT");
        std::string out = console.cursor(8, 10) + "THIS REPORT LISTS EVERY " + word + " IN USE WITH ITS ACCOUNT NO.,";
        out += console.cursor(9, 10) + "NAME, DATE OF THE LAST TRANSACTION, TURNOVER THIS MONTH";
        out += console.cursor(10, 10) + "AND TURNOVER YEAR TO DATE.";
        const std::string question = "PRINT THE REPORT (Y/N) ? ";
        out += console.cursor(14, 20) + question;
        console.print(out);
        const std::string answer =
            ask_one_of(console, {14, 20 + static_cast<int>(question.size()), 1}, {"Y", "N"}).value;
        if (answer == "Y") {
            // The ledger files are opened only after "Y", so an operator who answers "N" goes back
            // to the menu without touching them.
            FileAccess files(station.drives);
            LedgerBooks books(files, common, kAccountProgramFiles);
            books.open_accounts();
            const int highest = books.read_header().highest_account;
            console.print_at(20, 26, "THE REPORT IS BEING PRINTED");
            print_report(console, books, highest);
            books.close_all();
            // The row is cleared first because this shorter text, from column 31 to 47, would
            // leave both ends of the earlier one, from 26 to 52, on the screen.
            console.print(console.clear_line_at(20, 1) + console.cursor(20, 31) + "PRINTING COMPLETE");
            console.bell();
        }
        return std::string(chain::kMaintenanceMenu);
    });
}

}  // namespace daybook
