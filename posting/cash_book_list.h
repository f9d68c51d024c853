// The printed cash book list of a run: a paged colour report of 60 lines
// with 6 heading lines ("RECEIPTS - " or "PAYMENTS - " and the bank or cash
// account's name as its title), one line per entry with an amount or a
// discount, printed as the entry is made.
#pragma once
#include <string>

#include "core/common_area.h"
#include "platform/printer.h"
#include "posting/cash_book_entry.h"
#include "ui/console.h"
#include "ui/report_page.h"

namespace daybook {

// The list line of an entry: date at 1, reference at 10, the account number
// right-aligned in 4 at 17 ("N" for a nominal entry), the name at 22, the
// amount at 53 and the discount at 68 with the "-" suffix on negatives.
std::string cash_book_list_line(const CashEntry& entry);
// The list's column heading line.
std::string cash_book_list_columns();

class CashBookList {
public:
    CashBookList(const CommonArea& common, Printer& printer);

    // "RECEIPTS - " or "PAYMENTS - " and the first 38 characters of the name.
    void set_title(const std::string& account_name);
    void print_entry(const CashEntry& entry);

    ReportPage& page() { return page_; }
    Printer& printer() { return printer_; }
    const PrintSettings& settings() const { return settings_; }

private:
    const CommonArea& common_;
    Printer& printer_;
    PrintSettings settings_;
    ReportPage page_{60, 6};
};

}  // namespace daybook
