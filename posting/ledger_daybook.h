// The printed daybook of a ledger entry run: a paged colour report of 60
// lines with 7 heading lines, one line per posted entry (and one more per
// further analysis line), amounts with the ledger's sign suffixes so that
// credit notes show "-", and the column totals at the end of the run. The
// lines and their totals are built by DaybookLines; this prints them.
#pragma once
#include <string>
#include <vector>

#include "core/common_area.h"
#include "platform/printer.h"
#include "posting/daybook_lines.h"
#include "posting/ledger_entry_item.h"
#include "posting/run_printing.h"
#include "ui/report_page.h"

namespace daybook {

class Console;

class LedgerDaybook {
public:
    // `invoice_numbering`: the purchase ledger numbers its invoices, and the
    // daybook shows the number after a shortened account name. Each amount
    // printed is told to `shown`.
    LedgerDaybook(const CommonArea& common, Printer& printer, bool invoice_numbering, AmountShown shown = {});
    // Printed by a program on a screen: its console is told of each amount.
    LedgerDaybook(Console& console, Printer& printer, bool invoice_numbering);

    // The lines of one posted (signed) entry; a new page first when they do
    // not all fit on this one. `invoice_number` is printed only with
    // numbering on.
    void print_entry(const LedgerEntryItem& signed_item, int invoice_number);
    // The totals of the gross, VAT and net columns printed so far.
    void print_totals();

    double gross_total() const { return lines_.gross_total(); }
    double vat_total() const { return lines_.vat_total(); }
    double net_total() const { return lines_.net_total(); }

    ReportPage& page() { return page_; }
    const PrintSettings& settings() const { return settings_; }

private:
    void set_headings(const CommonArea& common);
    // The lines on one page: a new page first when they do not all fit.
    void print_together(const std::vector<std::string>& lines);

    Printer& printer_;
    bool invoice_numbering_;
    DaybookLines lines_;
    PrintSettings settings_;
    ReportPage page_{60, 7};
};

}  // namespace daybook
