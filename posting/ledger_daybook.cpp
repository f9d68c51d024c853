// The daybook's heading block, entry lines and totals.
#include "posting/ledger_daybook.h"

#include "posting/column_text.h"
#include "store/transaction_records.h"

namespace daybook {

namespace {

// Columns of an entry line.
constexpr int kDateColumn = 1, kAccountColumn = 10, kOpenColumn = 15, kNameColumn = 16;
constexpr int kReferenceColumn = 33, kTotalColumn = 40, kVatColumn = 51, kNetColumn = 63;
constexpr int kVatCodeColumn = 75, kNominalColumn = 78;
constexpr int kInvoiceNumberColumn = 26;

}  // namespace

LedgerDaybook::LedgerDaybook(Console& console, Printer& printer, bool invoice_numbering)
    : console_(console),
      printer_(printer),
      invoice_numbering_(invoice_numbering),
      suffix_(console.common().sales() ? kSalesSignSuffix : kPurchaseSignSuffix),
      settings_(print_settings(console.common())) {
    set_headings(console.common());
}

void LedgerDaybook::set_headings(const CommonArea& common) {
    const std::string ledger_name = common.sales() ? "SALES" : "PURCHASE";
    page_.heading(1) = title_line(common.company_name, settings_);
    page_.heading(2) = blank_line();
    put_at(page_.heading(2), 1, common.run_date.substr(0, 8));
    page_.heading(3) = title_line(ledger_name + " DAYBOOK", settings_);
    page_.heading(4) = std::string(80, '-');
    std::string& columns = page_.heading(5);
    put_at(columns, 1, invoice_numbering_ ? "  DATE     A/C NAME      INV." : "  DATE     A/C    DESCRIPTION");
    put_at(columns, 34, invoice_numbering_ ? "INV.       TOTAL     V.A.T.       NET   VAT NOM"
                                           : "REF.       TOTAL     V.A.T.       NET   VAT NOM");
    std::string& codes = page_.heading(6);
    if (invoice_numbering_) put_at(codes, 26, "REF.    NO.");
    put_at(codes, 75, "CD  CD");
    page_.heading(7) = std::string(80, '-');
}

std::string LedgerDaybook::amount(double value) { return console_.money_signed(value, suffix_).substr(0, 11); }

void LedgerDaybook::print_entry(const LedgerEntryItem& item, int invoice_number) {
    const int lines = item.lines.empty() ? 1 : static_cast<int>(item.lines.size());
    if (page_.lines_left < lines) page_.lines_left = 0;

    std::string& line = page_.line;
    put_at(line, kDateColumn, item.date_text);
    put_at(line, kAccountColumn, right_aligned(item.account, 4));
    put_at(line, kOpenColumn, "(");
    if (invoice_numbering_) {
        put_at(line, kNameColumn, item.account_name.substr(0, 9));
        put_at(line, 25, ")");
        put_at(line, kInvoiceNumberColumn, purchase_invoice_number_text(invoice_number) + "-");
    } else {
        put_at(line, kNameColumn, item.account_name.substr(0, 15));
        put_at(line, 31, ")");
    }
    put_at(line, kReferenceColumn, item.reference);
    put_at(line, kTotalColumn, amount(item.total));
    put_at(line, kVatColumn, amount(item.vat));
    gross_total_ += item.total;
    vat_total_ += item.vat;
    if (item.lines.empty()) {
        print_line();
        return;
    }
    for (const AnalysisLine& analysis : item.lines) {
        put_at(page_.line, kNetColumn, amount(analysis.value));
        put_at(page_.line, kVatCodeColumn, std::to_string(analysis.vat_code));
        put_at(page_.line, kNominalColumn, right_aligned(analysis.nominal_account, 3));
        net_total_ += analysis.value;
        print_line();
    }
}

void LedgerDaybook::print_totals() {
    if (page_.lines_left < 3) page_.lines_left = 0;
    for (int column : {kTotalColumn, kVatColumn, kNetColumn}) put_at(page_.line, column, std::string(10, '-'));
    print_line();
    put_at(page_.line, 33, "TOTALS");
    put_at(page_.line, kTotalColumn, amount(gross_total_));
    put_at(page_.line, kVatColumn, amount(vat_total_));
    put_at(page_.line, kNetColumn, amount(net_total_));
    print_line();
    for (int column : {kTotalColumn, kVatColumn, kNetColumn}) put_at(page_.line, column, std::string(10, '='));
    print_line();
}

}  // namespace daybook
