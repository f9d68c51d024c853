// The printed invoice or credit note: 62 lines on the invoice stationery
// at fixed positions (the same positions INVOICE.LU marks for the
// alignment sample). The header block is kept for the whole run and filled
// field by field for each document; the body, the VAT analysis with the
// settlement offer (or, with VAT on the full price, HMRC's prompt-payment
// wording) and the narrative follow. The lines are built here
// without a printer; invoice_printer sends them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "invoicing/invoice_arithmetic.h"
#include "invoicing/invoice_document.h"
#include "store/company_record.h"

namespace daybook {

inline constexpr int kInvoiceFormLines = 62;
inline constexpr int kInvoiceHeaderLines = 20;
inline constexpr int kInvoiceBodyLines = 20;

// A printed line and its colour mask (80 digits).
struct FormLine {
    std::string text;
    std::string mask;
};

// The company's details as the document prints them (only when the
// configuration asks for the company's name and address on the form).
struct FormCompany {
    bool printed = false;
    std::string name;                    // 30
    std::array<std::string, 3> lines;    // 20 each
    std::string post_code;               // 10
    std::string telephone;
    std::string vat_number;
};

class InvoiceForm {
public:
    InvoiceForm(FormCompany company, bool long_post_codes, bool colour_printing)
        : company_(std::move(company)), long_post_codes_(long_post_codes), colour_printing_(colour_printing) {}

    // True until the first document has been built.
    bool first_document() const { return first_; }

    // The document's 62 lines, header block updated first.
    std::vector<FormLine> lines(const InvoiceDocument& document, const std::string& number_text,
                                const VatRates& rates);

private:
    void fill_header(const InvoiceDocument& document, const std::string& number_text);
    FormLine body_line(const InvoiceLine& line, char mask_digit) const;
    std::vector<FormLine> vat_analysis(const InvoiceDocument& document, const VatRates& rates, char mask_digit) const;
    FormLine narrative_line(const std::string& narrative, char mask_digit) const;

    FormCompany company_;
    bool long_post_codes_;
    bool colour_printing_;
    bool first_ = true;
    std::array<std::string, kInvoiceHeaderLines> header_;
};

// The document number's field on the form (6 characters: a blank, the
// digits, trailing blanks), which the stock lines also keep.
std::string printed_number_field(const std::string& number_text);

// HMRC's wording for a document that offers a prompt-payment discount and
// charges VAT on the full price, without a credit note: "A discount of X%
// of the full price applies if payment is made within Y days of the
// invoice date. ...", X and Y from the discount group; and the same
// folded over the six lines of the VAT analysis from column 36, in place of
// the settlement offer.
std::string prompt_payment_text(float discount_rate, int settlement_days);
std::vector<std::string> prompt_payment_wording(const InvoiceDocument& document);

// The quantity as the form prints it (7 characters): whole quantities
// without decimals ("  12   "), others with two ("  12.50").
std::string form_quantity(double quantity);

}  // namespace daybook
