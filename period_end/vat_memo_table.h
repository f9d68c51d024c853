// The VAT memorandum's table, computed apart from showing and printing it:
// the rates, outputs and inputs of the six VAT codes with their column
// totals, the total output and input VAT and the net liability. The same
// eleven lines go to the screen (rows 6 to 16) and the printer. Amounts use
// the memorandum's own money form: cut to pence with no bias, a figure in
// whole pence held just below them in binary shown as those pence.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "store/vat_record.h"

namespace daybook {

// The 10-character amount of the memorandum (format_money, unbiased variant).
std::string vat_memo_money(double amount);

// |total output VAT| - |total input VAT|: negative when more VAT was paid
// than charged, shown with "Cr.".
double net_liability(const VatRecord& vat);

// The amount text a program formats with: vat_memo_money, or the program's
// own that also rings the bell at "SIZE ERROR".
using VatMoneyText = std::function<std::string(double)>;

// The lines as PRINT with TAB lays them out, trailing blanks removed.
std::vector<std::string> vat_memo_table(const VatRecord& vat, const VatMoneyText& money = vat_memo_money);

// Row of the screen where the table's first line stands; the line of VAT
// code i is at row kVatTableRow + 1 + i.
inline constexpr int kVatTableRow = 6;

// The rate as the table shows it in columns 4 to 11: the last 8 characters
// of the amount text of rate x 100.
std::string vat_rate_text(float rate, const VatMoneyText& money = vat_memo_money);

}  // namespace daybook
