// The lines of a VAT return, computed apart from the screen and the
// printer: the nine boxes with HMRC's labels, as the vat_return screen
// shows them from row 7 and the printout prints them; the printout's
// heading (the company, its VAT registration number, the period); and the
// records behind the boxes, the entries of the period by VAT code, each
// signed as it counts, with totals that are the boxes. Used by vat_return.
//
// A box's line: its number right-aligned in columns 1-2, HMRC's label
// folded over as many lines as it needs from column 4 to 69, and on its
// first line the amount in columns 70-79 (a minus sign in column 80):
// boxes 1-5 in pounds and pence, boxes 6-9 in whole pounds (the pence
// dropped, as HMRC takes them), their units under the others'. Under box
// 5's amount, "TO PAY" or "TO RECLAIM".
//
// A record's line: the date (1), the kind (10), the account (22, 4
// right-aligned), the reference (27), the VAT code (34), the net (36), the
// VAT (48), an acquisition's VAT (60), each amount 10 characters and its
// sign, and the boxes it counts in (72).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "period_end/vat_return_boxes.h"
#include "ui/report_page.h"

namespace daybook {

inline constexpr int kVatBoxLabelColumn = 4;
inline constexpr int kVatBoxLabelWidth = 66;
inline constexpr int kVatBoxAmountColumn = 70;
// The screen's rows of the boxes: every label folded fits in them.
inline constexpr int kVatBoxFirstRow = 7;
inline constexpr int kVatBoxRows = 16;

// The box lines, trailing blanks removed: all nine boxes, each box's lines
// together, `kVatBoxRows` in all.
std::vector<std::string> vat_box_lines(const VatReturnBoxes& boxes);
// Where each box starts in those lines (index 0 is box 1).
std::vector<std::size_t> vat_box_starts();

// "01.01.87 TO 31.03.87".
std::string vat_period_text(float first, float last);

// The printout's heading block (page length 60): the company's name centred
// and emphasised; the run date and page; `title` centred and emphasised;
// "VAT REGISTRATION NO. " and the number, and "PERIOD " and the period
// from column 51; a rule.
inline constexpr int kVatReturnPageLength = 60;
inline constexpr int kVatReturnHeadingCount = 5;
void set_up_vat_return_headings(ReportPage& page, const PrintSettings& settings, std::string_view title,
                                std::string_view company_name, std::string_view run_date,
                                std::string_view vat_number, std::string_view period);

// The records' lines: the sales side (boxes 1, 6 and 8) then the purchase
// side (boxes 2, 4, 7 and 9), each under its title and column headings,
// with its totals; "NO ENTRIES" for a side without any.
std::vector<std::string> vat_record_lines(const VatReturnBoxes& boxes);

}  // namespace daybook
