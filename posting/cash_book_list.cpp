// The cash book list's headings and entry lines.
#include "posting/cash_book_list.h"

#include "core/money.h"
#include "core/text.h"

namespace daybook {

namespace {
// Prints the cash book list entry by entry through the one ReportPage that CashBookList owns. The
// constructor fills every heading but the third, which set_title() writes, so the title has to be
// set before the first print_entry(). Each entry becomes one line of fixed columns, placed in
// page_.line() and then printed by report_print_line() with the shared settings.
constexpr int kDateColumn = 1, kReferenceColumn = 10, kAccountColumn = 17, kNameColumn = 22;
constexpr int kAmountColumn = 53, kDiscountColumn = 68;
constexpr std::size_t kNameWidth = 30, kTitleNameWidth = 38;
}  // namespace

std::string cash_book_list_line(const CashEntry& entry) {
    std::string line = blank_line();
    put_at(line, kDateColumn, entry.date_text);
    put_at(line, kReferenceColumn, entry.reference);
    put_at(line, kAccountColumn, entry.nominal ? std::string("N") : right_aligned(entry.account, 4));
    // Thirty characters from column 22 end at 51, which leaves column 52 free before the amount.
    put_at(line, kNameColumn, entry.account_name.substr(0, kNameWidth));
    put_at(line, kAmountColumn, format_money_signed(entry.amount, kSalesSignSuffix));
    put_at(line, kDiscountColumn, format_money_signed(entry.discount, kSalesSignSuffix));
    return line;
}

std::string cash_book_list_columns() {
    std::string columns = blank_line();
    put_at(columns, 1, "  DATE    REF.   A/C    DESCRIPTION");
    put_at(columns, 57, "AMOUNT       DISCOUNT");
    return columns;
}

// The common area and the printer are held by reference, so both must outlive the list;
// set_title() asks the common area for the ledger at each call.
CashBookList::CashBookList(const CommonArea& common, Printer& printer)
    : common_(common), printer_(printer), settings_(print_settings(common)) {
    page_.heading(1) = title_line(common.company_name, settings_);
    page_.heading(2) = blank_line();
    put_at(page_.heading(2), 1, common.run_date.substr(0, 8));
    page_.heading(4) = std::string(80, '-');
    page_.heading(5) = cash_book_list_columns();
    page_.heading(6) = std::string(80, '-');
}

void CashBookList::set_title(const std::string& account_name) {
    const std::string title = (common_.sales() ? "RECEIPTS - " : "PAYMENTS - ") + account_name.substr(0, kTitleNameWidth);
    page_.heading(3) = title_line(title, settings_);
}

void CashBookList::print_entry(const CashEntry& entry) {
    page_.line() = cash_book_list_line(entry);
    report_print_line(page_, printer_, settings_);
}

}  // namespace daybook
