// The lines of the daybook totals report, computed apart from printing: the
// heading block, the nominal accounts of each section by category code with
// their running totals, and the control account reconciliation, which is
// printed and also shown on the screen. Used by daybook_totals.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common_area.h"
#include "store/nominal_records.h"
#include "store/posting_table.h"
#include "ui/report_page.h"

namespace daybook {

// The category codes of each part of the report, for one ledger.
struct DaybookSections {
    std::vector<std::string_view> analysis_1;
    std::vector<std::string_view> analysis_2;
    std::string_view control;
    std::vector<std::string_view> receipts;   // cash, bank and discount: receipts or payments
};
const DaybookSections& daybook_sections(bool sales);

// One line of the report: printed, shown on the screen (at the next screen
// row of the reconciliation), or both. Texts stand at their columns with
// trailing blanks removed; an empty text is an empty line.
struct DaybookLine {
    std::string text;
    bool printed = true;
    bool shown = false;
};

struct DaybookFigures {
    double analysis_total = 0;     // T after sections 1 and 2
    double daybook_total = 0;      // D = -T
    double balance_at_start = 0;   // S: the control account brought forward
    double balance_at_close = 0;   // C: the control account's current balance
    double receipts_total = 0;     // T of section 3
    int control_account = 0;
};

struct DaybookTotalsReport {
    std::vector<DaybookLine> lines;
    DaybookFigures figures;
};

// The amount text of a report (format_money, limit 10,000,000, unsigned).
using MoneyText = std::function<std::string(double)>;

// `accounts` holds nominal accounts 1 to N at index 0 to N - 1. An account
// is listed under a code when it lies in the code's range, carries that code
// itself and is not named exactly "UNUSED" and blanks.
DaybookTotalsReport daybook_totals_report(bool sales, const PostingTable& table,
                                          std::span<const NominalAccount> accounts, const MoneyText& money);

// "SALES DAYBOOK TOTALS" or "PURCHASE DAYBOOK TOTALS".
std::string daybook_totals_title(bool sales);

// The printed heading: the page-start string, then the company name centred
// and emphasised, the run date with "DAYBOOK SUMMARY" at column 65, the
// title centred and emphasised and two empty lines, each line with its end.
std::string daybook_totals_heading(const CommonArea& common, const PrintSettings& settings, bool sales);

// The closing line printed once the figures are zeroised.
inline constexpr std::string_view kFiguresZeroised = "*****  FIGURES ZEROISED  *****";
inline constexpr int kFiguresZeroisedColumn = 25;

}  // namespace daybook
