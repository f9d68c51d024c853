// The printed daybook of a ledger entry run: a paged colour report of 60
// lines with 7 heading lines, one line per posted entry (and one more per
// further analysis line), amounts with the ledger's sign suffixes so that
// credit notes show "-", and the column totals at the end of the run.
#pragma once
#include <string>

#include "framework/common_area.h"
#include "framework/console.h"
#include "framework/report_page.h"
#include "platform/printer.h"
#include "posting/ledger_entry_item.h"

namespace daybook {

class LedgerDaybook {
public:
    // `invoice_numbering`: the purchase ledger numbers its invoices, and the
    // daybook shows the number after a shortened account name.
    LedgerDaybook(Console& console, Printer& printer, bool invoice_numbering);

    // The lines of one posted (signed) entry; a new page first when they do
    // not all fit on this one. `invoice_number` is printed only with
    // numbering on.
    void print_entry(const LedgerEntryItem& signed_item, int invoice_number);
    // The totals of the gross, VAT and net columns printed so far.
    void print_totals();

    double gross_total() const { return gross_total_; }
    double vat_total() const { return vat_total_; }
    double net_total() const { return net_total_; }

    ReportPage& page() { return page_; }
    const PrintSettings& settings() const { return settings_; }

private:
    void set_headings(const CommonArea& common);
    std::string amount(double value);   // 11 characters: format_money_signed cut
    void print_line() { report_print_line(page_, printer_, settings_); }

    Console& console_;
    Printer& printer_;
    bool invoice_numbering_;
    SignSuffix suffix_;
    PrintSettings settings_;
    ReportPage page_{60, 7};
    double gross_total_ = 0;
    double vat_total_ = 0;
    double net_total_ = 0;
};

}  // namespace daybook
