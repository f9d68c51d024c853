// The daybook's entry lines, totals lines and column totals.
#include "posting/daybook_lines.h"

#include <utility>

#include "core/text.h"
#include "store/transaction_records.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// Columns of an entry line.
constexpr int kDateColumn = 1, kAccountColumn = 10, kOpenColumn = 15, kNameColumn = 16;
constexpr int kReferenceColumn = 33, kTotalColumn = 40, kVatColumn = 51, kNetColumn = 63;
constexpr int kVatCodeColumn = 75, kNominalColumn = 78;
constexpr int kInvoiceNumberColumn = 26;
constexpr int kTotalsWordColumn = 33;
// The money columns that get a rule above and below the totals.
constexpr int kAmountColumns[] = {kTotalColumn, kVatColumn, kNetColumn};

std::string rule_line(char rule) {
    std::string line = blank_line();
    for (int column : kAmountColumns) put_at(line, column, std::string(10, rule));
    return line;
}

}  // namespace

std::array<std::string, 2> daybook_column_lines(bool invoice_numbering) {
    std::array<std::string, 2> lines = {blank_line(), blank_line()};
    put_at(lines[0], 1, invoice_numbering ? "  DATE     A/C NAME      INV." : "  DATE     A/C    DESCRIPTION");
    // Both wordings have the same length, so TOTAL, V.A.T. and NET stand in the same columns with
    // or without numbering.
    put_at(lines[0], 34, invoice_numbering ? "INV.       TOTAL     V.A.T.       NET   VAT NOM"
                                           : "REF.       TOTAL     V.A.T.       NET   VAT NOM");
    if (invoice_numbering) put_at(lines[1], 26, "REF.    NO.");
    put_at(lines[1], 75, "CD  CD");
    return lines;
}

DaybookLines::DaybookLines(bool invoice_numbering, DaybookAmountText amount_text)
    : invoice_numbering_(invoice_numbering), amount_text_(std::move(amount_text)) {}

// Eleven characters fill the space from the total column at 40 to the VAT column at 51 exactly; a
// longer text would run into its neighbour. The amount_text_ function must be set, as calling an
// empty one throws.
std::string DaybookLines::amount(double value) const { return amount_text_(value).substr(0, 11); }

// Each call adds to the column totals, so it must be made once per entry, with amounts that
// already carry their ledger sign.
std::vector<std::string> DaybookLines::entry(const LedgerEntryItem& item, int invoice_number) {
    std::string line = blank_line();
    put_at(line, kDateColumn, item.date_text);
    put_at(line, kAccountColumn, right_aligned(item.account, 4));
    put_at(line, kOpenColumn, "(");
    if (invoice_numbering_) {
        // Nine characters of the name end just before the bracket at 25, making room for the
        // invoice number from 26; without numbering, fifteen fit before the bracket at 31.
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
    // Added ahead of the early return, so an entry without analysis lines still counts in the
    // gross and VAT totals, with its net column blank.
    gross_total_ += item.total;
    vat_total_ += item.vat;
    if (item.lines.empty()) return {line};

    // The first analysis line shares the entry's line; each further one has
    // a line of its own with only its net, VAT code and nominal account.
    std::vector<std::string> lines;
    for (const AnalysisLine& analysis : item.lines) {
        put_at(line, kNetColumn, amount(analysis.value));
        put_at(line, kVatCodeColumn, std::to_string(analysis.vat_code));
        put_at(line, kNominalColumn, right_aligned(analysis.nominal_account, 3));
        net_total_ += analysis.value;
        // The line is moved away and must be set afresh before reuse. The blank one also keeps the
        // date, account and total from repeating: an entry with three analysis lines shows its
        // total on the first alone.
        lines.push_back(std::move(line));
        line = blank_line();
    }
    return lines;
}

// Reads the sums without resetting them. The net total comes from the analysis values, not from
// gross less VAT, so the printed columns can be checked against each other.
std::vector<std::string> DaybookLines::totals() const {
    std::string sums = blank_line();
    put_at(sums, kTotalsWordColumn, "TOTALS");
    put_at(sums, kTotalColumn, amount(gross_total_));
    put_at(sums, kVatColumn, amount(vat_total_));
    put_at(sums, kNetColumn, amount(net_total_));
    return {rule_line('-'), sums, rule_line('=')};
}

}  // namespace daybook
