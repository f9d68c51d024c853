// The daybook's heading block, and its built lines sent to the printer.
#include "posting/ledger_daybook.h"

#include "posting/run_notices.h"

namespace daybook {

LedgerDaybook::LedgerDaybook(const CommonArea& common, Printer& printer, bool invoice_numbering, AmountShown shown)
    : printer_(printer),
      invoice_numbering_(invoice_numbering),
      lines_(invoice_numbering,
             [shown = std::move(shown), suffix = common.sales() ? kSalesSignSuffix : kPurchaseSignSuffix](double value) {
                 // The suffix is picked once, from the ledger, and held by value with the
                 // notifier, so the formatter keeps no reference to the common area.
                 return printed_money(value, shown) + sign_suffix_of(value, suffix);
             }),
      settings_(print_settings(common)) {
    // Runs after the initialisers because the title lines need the print settings and the column
    // lines need the numbering flag. The headings are set this once and serve every page.
    set_headings(common);
}

LedgerDaybook::LedgerDaybook(Console& console, Printer& printer, bool invoice_numbering)
    : LedgerDaybook(console.common(), printer, invoice_numbering, shown_on(console)) {}

void LedgerDaybook::set_headings(const CommonArea& common) {
    const std::string ledger_name = common.sales() ? "SALES" : "PURCHASE";
    page_.heading(1) = title_line(common.company_name, settings_);
    page_.heading(2) = blank_line();
    put_at(page_.heading(2), 1, common.run_date.substr(0, 8));
    page_.heading(3) = title_line(ledger_name + " DAYBOOK", settings_);
    page_.heading(4) = std::string(80, '-');
    const std::array<std::string, 2> columns = daybook_column_lines(invoice_numbering_);
    page_.heading(5) = columns[0];
    page_.heading(6) = columns[1];
    page_.heading(7) = std::string(80, '-');
}

void LedgerDaybook::print_together(const std::vector<std::string>& lines) {
    // Room is asked for the whole group before its first line goes out; asked line by line, an
    // entry could split across two pages.
    page_.keep_together(static_cast<int>(lines.size()));
    for (const std::string& line : lines) {
        page_.line() = line;
        report_print_line(page_, printer_, settings_);
    }
}

// Expects the item as posted, with its signs applied, since the sign suffixes are worked from the
// values given here.
void LedgerDaybook::print_entry(const LedgerEntryItem& item, int invoice_number) {
    print_together(lines_.entry(item, invoice_number));
}

// The totals lines are kept together like those of an entry, so they are never parted by a page
// break.
void LedgerDaybook::print_totals() { print_together(lines_.totals()); }

}  // namespace daybook
