/*
 * Builds a document's lines through the form and sends them to the printer one by one, each with
 * its colour mask. The form outlives the single document: it knows whether anything has been built
 * yet, which decides the opening page start, so one form must serve a whole run. The company
 * details are gathered once, beforehand, to construct that form.
 */
#include "invoicing/invoice_printing.h"

namespace daybook {

namespace {
// The form's header block starts on its 7th line.
constexpr std::size_t kFirstHeaderLine = 6;
constexpr std::size_t kCreditNoteColourLine = 6;
}  // namespace

FormCompany form_company(const InvoiceBooks& books) {
    FormCompany company;
    company.printed = books.prints_company();
    if (!company.printed) return company;
    const CompanyDetails& details = books.company();
    company.name = details.company_name;
    company.lines = {details.address_line_1, details.address_line_2, details.address_line_3};
    company.post_code = books.company_post_code();
    company.telephone = details.telephone;
    company.vat_number = details.vat_number;
    return company;
}

void print_document(Printer& printer, InvoiceForm& form, const InvoiceDocument& document,
                    const std::string& number_text, const VatRates& rates, const PrintSettings& settings, bool copy) {
    // Asked before form.lines, since building the first document turns the answer to false.
    if (form.first_document()) printer.write(settings.page_start_string);
    std::vector<FormLine> lines = form.lines(document, number_text, rates);
    // The index is 6 + 14 - 1 = 19, the form's 20th line. The mark goes into the returned lines
    // and not the form's kept header, so it does not carry over to the next document.
    if (copy) put_at(lines[kFirstHeaderLine + kCopyMarkHeaderLine - 1].text, kCopyMarkColumn, kCopyMark);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // The credit note's colour is chosen before its header block.
        if (n == kCreditNoteColourLine && settings.colour_printing && document.credit_note) printer.write(colour_select(1));
        print_masked_line(printer, lines[n].text, lines[n].mask, settings.colour_printing);
    }
    printer.write(settings.page_start_string);
}

}  // namespace daybook
