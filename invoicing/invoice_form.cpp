// The lines of the printed document, built into 80-column buffers.
#include "invoicing/invoice_form.h"

#include <cmath>

#include "core/folded_text.h"
#include "core/money.h"
#include "core/number_text.h"
#include "core/text.h"
#include "store/record_bytes.h"
#include "ui/report_page.h"

namespace daybook {

namespace {

// Lays out a document as lines of text, each paired with a mask of one digit per column.
// InvoiceForm::lines drives the work: it brings the header up to date, then joins header, body,
// VAT analysis and narrative with blank lines between them. The header is kept from one document
// to the next and overwritten in place, so each of its changing fields has to be written in full
// every time. The other parts start from blank lines for each document. Columns and header lines
// count from 1.
const SignSuffix kPrintSuffix = {"-", " ", " "};

std::string amount(double value) { return format_money(value); }
std::string amount_signed(double value) { return format_money_signed(value, kPrintSuffix); }
std::string mask_of(char digit) { return std::string(kPrintWidth, digit); }
// Lets the code below use the form's own line numbers; line must lie from 1 to
// kInvoiceHeaderLines, as 0 would index outside the array.
std::string& line_at(std::array<std::string, kInvoiceHeaderLines>& header, int line) {
    return header[static_cast<std::size_t>(line - 1)];
}

// Clear of the VAT amounts to its left, which start at column 22, and of the totals at column 71.
constexpr int kOfferColumn = 36;

// The settlement offer of a document whose VAT was charged on the price
// less the discount.
std::vector<std::string> settlement_offer(const InvoiceDocument& document) {
    // Six entries, one for each line of the VAT analysis they are printed beside. The discount
    // carries its sign, so a credit note shows it with a trailing minus.
    return {
        "SETTLEMENT DISCOUNT",
        "-------------------",
        amount_signed(document.discount_total) + "  MAY BE",
        "DEDUCTED IF PAYMENT",
        "IS MADE  *STRICTLY*",
        "WITHIN    " + right_aligned(document.settlement_days, 3) + " DAYS.",
    };
}

}  // namespace

std::string prompt_payment_text(float discount_rate, int settlement_days) {
    std::string rate = number_text_single(discount_rate);
    // Drops the blanks in front of the number, so that a single space follows "of" in the
    // sentence.
    rate.erase(0, rate.find_first_not_of(' '));
    return "A discount of " + rate + "% of the full price applies if payment is made within " +
           std::to_string(settlement_days) +
           " days of the invoice date. No credit note will be issued. Following payment you must ensure you have "
           "only recovered the VAT actually paid.";
}

std::vector<std::string> prompt_payment_wording(const InvoiceDocument& document) {
    // Lines 1, 3 and 5 run to column 80; lines 2, 4 and 6 stop short of the
    // totals at column 71.
    return folded(prompt_payment_text(document.discount_rate, document.settlement_days), {45, 34, 45, 34, 45, 34});
}

std::string printed_number_field(const std::string& number_text) { return left_aligned(" " + number_text, 6); }

std::string form_quantity(double quantity) {
    // Leaves out the first three characters of the money text and keeps the next seven. A whole
    // quantity then has its pence blanked rather than cut, so the field keeps its width: 12 shows
    // as "12" and 12.50 as "12.50", with the units in the same columns.
    std::string text = amount(quantity).substr(3, 7);
    if (text.ends_with(".00")) text.replace(4, 3, "   ");
    return text;
}

void InvoiceForm::fill_header(const InvoiceDocument& document, const std::string& number_text) {
    // The blanking and the ">" are done for the first document only; later ones rely on the padded
    // fields below to cover what was there.
    if (first_) {
        header_.fill(blank_line());
        put_at(line_at(header_, 12), 1, ">");
        first_ = false;
    }
    const InvoiceAddress& a = document.invoice_address;
    put_at(line_at(header_, 1), 5, left_aligned(a.name, 30));
    for (int n = 0; n < 3; ++n) put_at(line_at(header_, 2 + n), 5, left_aligned(a.lines[static_cast<std::size_t>(n)], 25));
    put_at(line_at(header_, 5), 5, left_aligned(a.post_code, long_post_codes_ ? 10 : 7));

    if (company_.printed) {
        put_at(line_at(header_, 1), 43, "From : " + trim_right(company_.name));
        for (int n = 0; n < 3; ++n) {
            put_at(line_at(header_, 2 + n), 50, left_aligned(company_.lines[static_cast<std::size_t>(n)], 20));
        }
        put_at(line_at(header_, 5), 50, left_aligned(company_.post_code, 10));
        put_at(line_at(header_, 6), 50, "Tel: " + company_.telephone);
        put_at(line_at(header_, 7), 50, "V.A.T. " + company_.vat_number);
    }

    static constexpr std::array<std::size_t, 5> kDeliveryWidths = {30, 25, 25, 25, 7};
    for (std::size_t n = 0; n < 5; ++n) {
        const std::size_t width = n == 4 && long_post_codes_ ? 10 : kDeliveryWidths[n];
        // An address that is not given is written as blanks, otherwise the delivery address of the
        // document before would stay on the form.
        put_at(line_at(header_, 8 + static_cast<int>(n)), 5,
               left_aligned(document.delivery_given ? document.delivery[n] : "", width));
    }

    if (!document.credit_note) {
        for (int line = 15; line <= 17; ++line) line_at(header_, line) = blank_line();
    } else {
        put_at(line_at(header_, 15), 31, "***  CREDIT NOTE  ***");
        put_at(line_at(header_, 16), 34, std::string(14, '*'));
        put_at(line_at(header_, 17), 34, std::string(14, '*'));
    }
    put_at(line_at(header_, 17), 15, right_aligned(document.account, 4));
    put_at(line_at(header_, 17), 69, left_aligned(document.date_text, 8));
    put_at(line_at(header_, 19), 15, left_aligned(document.order_number, 25));
    // The whole field, so a shorter number (after the wrap) leaves no
    // digits of the one before.
    put_at(line_at(header_, 19), 72, printed_number_field(number_text));
}

// Builds a text line with its description alone, and an item line with all its columns. The mask
// starts as the document's digit throughout.
FormLine InvoiceForm::body_line(const InvoiceLine& line, char mask_digit) const {
    FormLine out{blank_line(), mask_of(mask_digit)};
    std::string description = line.description;
    if (colour_printing_ && description.size() >= 2 && description[0] == '^') {
        // A description starting with "^" names its colour in the next character, which goes into
        // the mask over the 30 description columns. The two marker characters are taken off and
        // two blanks added, so the length is unchanged. Without colour printing the marker prints
        // as typed.
        colour_at(out.mask, 12, 30, description[1]);
        description = description.substr(2) + "  ";
    }
    put_at(out.text, 12, left_aligned(description, 30));
    if (line.is_text()) return out;
    put_at(out.text, 2, left_aligned(line.item_code, 5));
    put_at(out.text, 7, "-");
    char nominal[8];
    // The last three digits with leading zeros, so accounts 45 and 1045 both print as "045".
    std::snprintf(nominal, sizeof nominal, "%03d", line.nominal_account % 1000);
    put_at(out.text, 8, nominal);
    put_at(out.text, 43, form_quantity(line.quantity));
    put_at(out.text, 51, left_aligned(line.unit, 6));
    put_at(out.text, 58, right_part(amount_signed(line.unit_price), 9));
    put_at(out.text, 69, std::to_string(line.vat_code));
    // A net of zero leaves the column empty instead of printing 0.00.
    if (line.net != 0) put_at(out.text, 71, amount(line.net));
    return out;
}

// Three things share these six lines: the VAT codes on the left, the discount offer in the middle
// and the totals on the right. A code keeps its own line even when those before it are blank.
std::vector<FormLine> InvoiceForm::vat_analysis(const InvoiceDocument& document, const VatRates& rates,
                                                char mask_digit) const {
    std::vector<FormLine> out(kVatCodes, FormLine{blank_line(), mask_of(mask_digit)});
    for (std::size_t v = 0; v < kVatCodes; ++v) {
        if (document.goods[v] == 0 && document.vat[v] == 0) continue;
        std::string& text = out[v].text;
        put_at(text, 2, std::to_string(v + 1));
        // Rates are fractions, so 0.15 prints as "15.00%".
        put_at(text, 4, right_part(amount(static_cast<double>(rates[v]) * 100), 5) + "%");
        put_at(text, 11, amount_signed(document.goods[v]));
        put_at(text, 22, amount_signed(document.vat[v]));
    }
    put_at(out[1].text, 71, amount(document.document_total - document.vat_total));
    put_at(out[3].text, 71, amount(document.vat_total));
    put_at(out[5].text, 71, amount(document.document_total));
    // A group of 0% has nothing to offer: "0.00 MAY BE DEDUCTED ... WITHIN
    // 0 DAYS" would only puzzle the customer.
    if (document.discount_applies && document.discount_rate > 0) {
        const std::vector<std::string> offer = document.vat_on_full_price ? prompt_payment_wording(document)
                                                                          : settlement_offer(document);
        // Stops at the last analysis line, so a longer wording would be cut there and not run into
        // the lines below.
        for (std::size_t n = 0; n < offer.size() && n < out.size(); ++n) {
            put_at(out[n].text, kOfferColumn, offer[n]);
            if (colour_printing_) colour_at(out[n].mask, kOfferColumn, static_cast<int>(offer[n].size()), '2');
        }
    }
    return out;
}

FormLine InvoiceForm::narrative_line(const std::string& narrative, char mask_digit) const {
    FormLine out{blank_line(), mask_of(mask_digit)};
    // A narrative this long takes the place of the whole line, so the default of 80 blanks prints
    // as an empty line.
    if (narrative.size() >= 79) {
        out.text = narrative;
    } else {
        // Centres the text in 80 columns: 20 characters give 60 x 0.5 + 1 = 31, so they fill
        // columns 31 to 50. An odd remainder rounds down, to the left.
        const int column = static_cast<int>(std::floor((80.0 - static_cast<double>(narrative.size())) * 0.5 + 1));
        put_at(out.text, column, narrative);
    }
    return out;
}

// The document must be totalled already, and the rates should be those it was worked at, as they
// print beside its VAT. Calls change the kept header, so one form serves its documents one after
// another.
std::vector<FormLine> InvoiceForm::lines(const InvoiceDocument& document, const std::string& number_text,
                                         const VatRates& rates) {
    fill_header(document, number_text);
    const char mask_digit = document.credit_note ? '1' : '0';
    const FormLine empty{blank_line(), mask_of(mask_digit)};
    std::vector<FormLine> out;
    out.reserve(kInvoiceFormLines);
    for (int n = 0; n < 6; ++n) out.push_back(empty);
    for (const std::string& header : header_) out.push_back({header, mask_of(mask_digit)});
    for (int n = 0; n < 4; ++n) out.push_back(empty);
    for (const InvoiceLine& line : document.lines) out.push_back(body_line(line, mask_digit));
    // Fills the body up to its fixed length, so the analysis and narrative fall on the same lines
    // of the form however few lines the document has.
    for (std::size_t n = document.lines.size(); n < kInvoiceBodyLines; ++n) out.push_back(empty);
    for (int n = 0; n < 4; ++n) out.push_back(empty);
    for (FormLine& line : vat_analysis(document, rates, mask_digit)) out.push_back(std::move(line));
    out.push_back(empty);
    out.push_back(narrative_line(document.narrative, mask_digit));
    return out;
}

}  // namespace daybook
