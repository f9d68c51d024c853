// The posting summary: a block of heading lines, one line per account moved
// by the run, the control account, and the closing line.
#include "posting/posting_summary.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/text.h"
#include "posting/run_notices.h"

namespace daybook {

namespace {

constexpr int kSummaryBlockLines = 10;   // fewer left than this: a new page first

class SummaryPrinter {
public:
    SummaryPrinter(ReportPage& page, Printer& printer, const PrintSettings& settings, const AmountShown& shown)
        : page_(page), printer_(printer), settings_(settings), shown_(shown) {}

    void line() { report_print_line(page_, printer_, settings_); }
    void line_with(int column, std::string_view text) {
        put_at(page_.line(), column, text);
        line();
    }
    // Account number at 17, name at 22, side at 50, magnitude at 54.
    void account_line(int account, const std::string& name, std::size_t name_width, double total) {
        put_at(page_.line(), 17, right_aligned(account, 4));
        put_at(page_.line(), 22, name.substr(0, name_width));
        put_at(page_.line(), 50, total >= 0 ? "DR." : "CR.");
        put_at(page_.line(), 54, printed_money(std::fabs(total), shown_));
        line();
    }
    // The same line with the magnitude in full from column 54.
    void full_line(int account, const std::string& name, double total) {
        put_at(page_.line(), 17, right_aligned(account, 4));
        put_at(page_.line(), 22, name.substr(0, 25));
        put_at(page_.line(), 50, total >= 0 ? "DR." : "CR.");
        put_at(page_.line(), 54, money_in_full(total));
        line();
    }
    // A page that the last line filled still takes `lines` more.
    void keep_on_page(int lines) {
        if (page_.lines_left() <= 0) page_.run_on(lines);
    }

private:
    ReportPage& page_;
    Printer& printer_;
    const PrintSettings& settings_;
    const AmountShown& shown_;
};

// Totals of 10,000,000 or more: the 10 characters above cannot show their
// pence (or show "SIZE ERROR"), but they were posted to the penny; each is
// printed again in full.
void print_totals_in_full(SummaryPrinter& out, const NominalRunTotals& totals, int control_account) {
    std::vector<int> large;
    for (int account = 1; account <= totals.account_count(); ++account) {
        if ((account == control_account || totals.total(account) != 0) && std::fabs(round_money(totals.total(account))) >= 1e7)
            large.push_back(account);
    }
    if (large.empty()) return;
    out.line();
    out.line_with(17, "TOTALS TOO LARGE TO PRINT ABOVE, POSTED IN FULL:");
    for (int account : large) out.full_line(account, totals.name(account), totals.total(account));
}

}  // namespace

void print_posting_summary(Console& console, ReportPage& page, Printer& printer, const PrintSettings& settings,
                           const NominalRunTotals& totals, int control_account) {
    console.print(console.cursor(10, 25) + "POSTINGS SUMMARY IS BEING PRINTED   " + console.clear_line_at(10, 59));
    console.bell();
    print_posting_summary_block(page, printer, settings, totals, control_account, shown_on(console));
}

void print_posting_summary_block(ReportPage& page, Printer& printer, const PrintSettings& settings,
                                 const NominalRunTotals& totals, int control_account, const AmountShown& shown) {
    page.keep_together(kSummaryBlockLines);
    SummaryPrinter out(page, printer, settings, shown);
    out.line();
    out.line();
    out.line_with(28, "P O S T I N G   S U M M A R Y");
    out.line_with(28, std::string(29, '='));
    out.line();
    out.line_with(17, "A/C      DESCRIPTION");
    out.line();

    for (int account = 1; account <= totals.account_count(); ++account) {
        if (account == control_account || totals.total(account) == 0) continue;
        out.account_line(account, totals.name(account), 25, totals.total(account));
    }
    out.line_with(54, std::string(10, '-'));
    out.keep_on_page(1);
    out.account_line(control_account, totals.name(control_account), 27, totals.total(control_account));
    out.line_with(54, std::string(10, '='));
    out.keep_on_page(2);
    out.line();
    out.line_with(27, "***** NOMINAL UPDATED *****");
    print_totals_in_full(out, totals, control_account);
}

}  // namespace daybook
