// Building the VAT return's lines.
#include "period_end/vat_return_report.h"

#include "core/dates.h"
#include "core/folded_text.h"
#include "core/money.h"
#include "core/text.h"
#include "store/record_bytes.h"

namespace daybook {

namespace {

// Turns worked-out VAT boxes and the records behind them into lines of text; nothing is printed
// here. One path gives the nine boxes, each label folded by label_lines and its figure added by
// box_amount. The other runs side_lines once for sales and once for purchases, adding up the
// totals as it lists the records. Both place their fields by column and trim the blanks at the
// end, so line lengths vary. The page heading is set up by a separate call.
constexpr int kLastBoxInPence = 5;
constexpr int kPeriodColumn = 51;

// Record columns.
constexpr int kDateColumn = 1, kKindColumn = 10, kAccountColumn = 22, kReferenceColumn = 27, kCodeColumn = 34,
              kNetColumn = 36, kVatColumn = 48, kAcquisitionColumn = 60, kBoxesColumn = 72;

// Callers pass views of temporary strings, which last only until the calling expression ends, so
// the line is built here and no view may be kept.
std::string line_of(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line;
    for (const auto& [column, text] : fields) put_at(line, column, text);
    return trim_right(line);
}

std::string amount(long long pence) { return format_money_signed(pounds_of(pence), kSalesSignSuffix); }
std::string amount_or_blank(long long pence) { return pence == 0 ? std::string() : amount(pence); }

// Whole pounds with their units under those of an amount in pence: the
// places of the pence left blank.
std::string whole_pounds(long long pounds_only) {
    std::string text = format_money_signed(static_cast<double>(pounds_only), kSalesSignSuffix);
    // The text is taken to end in a point, two pence digits and one place for the sign, so the
    // three characters before the last are blanked: "125.00-" becomes "125   -" and the units stay
    // in line with the boxes in pence.
    text.replace(text.size() - 4, 3, "   ");
    return text;
}

std::string box_amount(const VatReturnBoxes& boxes, int box) {
    // The pence go before formatting: 12399 pence in box 6 shows as 123, not 124.
    return box <= kLastBoxInPence ? amount(boxes.box(box)) : whole_pounds(boxes.whole_pounds(box));
}

std::vector<std::string> label_lines(int box) {
    return folded(vat_box_label(box), {static_cast<std::size_t>(kVatBoxLabelWidth)});
}

std::string_view kind_text(EntryKind kind) {
    switch (kind) {
        case EntryKind::kInvoice: return "INVOICE";
        case EntryKind::kCreditNote: return "CREDIT NOTE";
        case EntryKind::kReceipt: return "RECEIPT";
        case EntryKind::kPayment: return "PAYMENT";
        case EntryKind::kNominal: return "NOMINAL";
    }
    // Reached only by a value outside the kinds above; the column is then blank.
    return "";
}

// A dispatch or an acquisition counts in its extra boxes as well as the usual ones, so 1 and 6, or
// 4 and 7, stay in the list.
std::string boxes_of(const VatReturnRecord& r) {
    if (r.sales()) return r.dispatch ? "1 6 8" : "1 6";
    return r.acquisition ? "2 4 7 9" : "4 7";
}

// Net and VAT are printed even when zero, but VAT code 0 and a zero acquisition VAT leave their
// columns blank.
std::string record_line(const VatReturnRecord& r) {
    return line_of({{kDateColumn, date_text_from_number(r.date)},
                    {kKindColumn, kind_text(r.kind)},
                    {kAccountColumn, right_aligned(r.account, 4)},
                    {kReferenceColumn, r.reference},
                    {kCodeColumn, r.vat_code == 0 ? std::string() : std::to_string(r.vat_code)},
                    {kNetColumn, amount(r.net)},
                    {kVatColumn, amount(r.vat)},
                    {kAcquisitionColumn, amount_or_blank(r.acquisition_vat)},
                    {kBoxesColumn, boxes_of(r)}});
}

// One side of the records: its title, headings, lines and totals.
void side_lines(std::vector<std::string>& out, const VatReturnBoxes& boxes, bool sales) {
    out.push_back(sales ? "SALES AND OTHER OUTPUTS - BOXES 1, 6 AND 8"
                        : "PURCHASES AND OTHER INPUTS - BOXES 2, 4, 7 AND 9");
    out.emplace_back();
    // The offsets make each amount's heading end over its last digit: a net of 10 characters from
    // column 36 ends in column 45, as does "NET" from column 43.
    out.push_back(line_of({{kDateColumn, "  DATE"}, {kKindColumn, "KIND"}, {kAccountColumn, " A/C"},
                           {kReferenceColumn, "REF."}, {kCodeColumn - 1, "VAT"}, {kNetColumn + 7, "NET"},
                           {kVatColumn + 7, "VAT"}, {kAcquisitionColumn + 2, "ACQ. VAT"}, {kBoxesColumn, "BOXES"}}));
    out.push_back(line_of({{kCodeColumn - 1, "CODE"}}));
    long long net = 0, vat = 0, acquisition_vat = 0, moved_net = 0, moved_vat = 0;
    bool any = false, moved = false;
    for (const VatReturnRecord& r : boxes.records) {
        if (r.sales() != sales) continue;
        out.push_back(record_line(r));
        any = true;
        net += r.net;
        vat += r.vat;
        acquisition_vat += r.acquisition_vat;
        // These sums are a part of the side's totals, not an addition to them: a net of 500.00 on
        // an acquisition code goes into both net and moved_net.
        if (r.dispatch || r.acquisition) {
            moved = true;
            moved_net += r.net;
            moved_vat += r.acquisition_vat;
        }
    }
    if (!any) out.push_back(line_of({{kKindColumn, "NO ENTRIES IN THE PERIOD"}}));
    const std::string rule(10, '-');
    out.push_back(line_of({{kNetColumn, rule}, {kVatColumn, rule}, {kAcquisitionColumn, sales ? "" : rule}}));
    // On the purchase side box 4 is two of these totals together: VAT of 300.00 and acquisition
    // VAT of 100.00 make 400.00 in box 4 and 100.00 in box 2.
    out.push_back(line_of({{kKindColumn, "TOTAL"},
                           {kNetColumn, amount(net)},
                           {kVatColumn, amount(vat)},
                           {kAcquisitionColumn, sales ? std::string() : amount(acquisition_vat)}}));
    if (moved) {
        out.push_back(line_of({{kKindColumn, sales ? "OF WHICH BOX 8" : "OF WHICH BOX 9"},
                               {kNetColumn, amount(moved_net)},
                               {kAcquisitionColumn, sales ? std::string() : amount(moved_vat)}}));
    }
}

}  // namespace

// Adds up the heights of the folded labels. It must fold them through label_lines, as
// vat_box_lines does, or the starts would drift from the lines: if box 1 takes two lines, box 2
// starts at index 2.
std::vector<std::size_t> vat_box_starts() {
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    for (int box = 1; box <= kVatReturnBoxes; ++box) {
        starts.push_back(at);
        at += label_lines(box).size();
    }
    return starts;
}

std::vector<std::string> vat_box_lines(const VatReturnBoxes& boxes) {
    std::vector<std::string> out;
    for (int box = 1; box <= kVatReturnBoxes; ++box) {
        const std::vector<std::string> labels = label_lines(box);
        for (std::size_t n = 0; n < labels.size(); ++n) {
            std::string line;
            if (n == 0) put_at(line, 1, right_aligned(box, 2));
            put_at(line, kVatBoxLabelColumn, labels[n]);
            if (n == 0) put_at(line, kVatBoxAmountColumn, box_amount(boxes, box));
            // The words go on the second line of box 5's label, so they depend on that label
            // folding to at least two lines. A zero box 5 gets neither wording.
            if (box == kLastBoxInPence && n == 1 && boxes.box(5) != 0) {
                // Keeping the last 10 characters right-aligns both wordings in columns 70 to 79:
                // "TO RECLAIM" fills them and "TO PAY" gets four blanks in front.
                put_at(line, kVatBoxAmountColumn, right_part("    " + std::string(boxes.repayment() ? "TO RECLAIM" : "TO PAY"), 10));
            }
            out.push_back(trim_right(line));
        }
    }
    return out;
}

std::string vat_period_text(float first, float last) {
    return date_text_from_number(first) + " TO " + date_text_from_number(last);
}

void set_up_vat_return_headings(ReportPage& page, const PrintSettings& settings, std::string_view title,
                                std::string_view company_name, std::string_view run_date,
                                std::string_view vat_number, std::string_view period) {
    page.set_up(kVatReturnPageLength, kVatReturnHeadingCount);
    page.heading(1) = title_line(company_name, settings);
    put_at(page.heading(2), 1, run_date.substr(0, 8));
    page.heading(3) = title_line(title, settings);
    put_at(page.heading(4), 1, "VAT REGISTRATION NO. " + std::string(vat_number));
    // The caption before the VAT number takes 21 columns, which leaves columns 22 to 50 for the
    // number before the period begins.
    put_at(page.heading(4), kPeriodColumn, "PERIOD " + std::string(period));
    page.heading(5) = std::string(kPrintWidth, '-');
    // Each colour run is as long as its heading, so this must come after the texts of headings 1
    // and 3 are set.
    colour_at(page.heading_mask(1), 1, static_cast<int>(page.heading(1).size()), settings.heading_colours[0]);
    colour_at(page.heading_mask(3), 1, static_cast<int>(page.heading(3).size()), settings.heading_colours[1]);
}

std::vector<std::string> vat_record_lines(const VatReturnBoxes& boxes) {
    std::vector<std::string> out;
    side_lines(out, boxes, true);
    out.emplace_back();
    out.emplace_back();
    side_lines(out, boxes, false);
    return out;
}

}  // namespace daybook
