// The lines of the printed daybook and the column totals they add up to,
// built without a screen or a printer: one line per posted entry (one more
// per further analysis line) and the three closing lines of the run.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "posting/ledger_entry_item.h"

namespace daybook {

// The text of a daybook amount: format_money_signed with the ledger's sign
// suffixes (the printing program's console also rings the bell on a size
// error). The daybook prints its first 11 characters.
using DaybookAmountText = std::function<std::string(double)>;

// The daybook's two column heading lines (its heading lines 5 and 6).
std::array<std::string, 2> daybook_column_lines(bool invoice_numbering);

class DaybookLines {
public:
    // `invoice_numbering`: the purchase ledger numbers its invoices, and the
    // daybook shows the number after a shortened account name.
    DaybookLines(bool invoice_numbering, DaybookAmountText amount_text);

    // The 80-column lines of one posted (signed) entry, and its amounts
    // added to the column totals. `invoice_number` is shown only with
    // numbering on.
    std::vector<std::string> entry(const LedgerEntryItem& signed_item, int invoice_number);
    // The closing lines: rules, the totals of every entry so far, double rules.
    std::vector<std::string> totals() const;

    double gross_total() const { return gross_total_; }
    double vat_total() const { return vat_total_; }
    double net_total() const { return net_total_; }

private:
    std::string amount(double value) const;   // 11 characters

    bool invoice_numbering_;
    DaybookAmountText amount_text_;
    double gross_total_ = 0;
    double vat_total_ = 0;
    double net_total_ = 0;
};

}  // namespace daybook
