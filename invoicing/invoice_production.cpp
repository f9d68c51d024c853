// Invoice production's run: start, one document after another, the end.
#include "invoicing/invoice_production.h"

#include "framework/chain_names.h"
#include "framework/console.h"
#include "framework/report_page.h"
#include "invoicing/invoice_books.h"
#include "invoicing/invoice_form.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/invoice_run_end.h"
#include "invoicing/invoice_screen.h"
#include "posting/kept_run.h"
#include "posting/stopped_runs.h"
#include "store/run_file.h"
#include "store/update.h"

namespace daybook {

namespace {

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

// Sends the document's 62 lines, the page start before the first form of
// the run and after every form.
void print_document(Printer& printer, InvoiceForm& form, const InvoiceDocument& document,
                    const std::string& number_text, const VatRates& rates, const PrintSettings& settings) {
    if (form.first_document()) printer.write(settings.page_start_string);
    const std::vector<FormLine> lines = form.lines(document, number_text, rates);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // The credit note's colour is chosen before its header block.
        if (n == 6 && settings.colour_printing && document.credit_note) printer.write(colour_select(1));
        print_masked_line(printer, lines[n].text, lines[n].mask, settings.colour_printing);
    }
    printer.write(settings.page_start_string);
}

RunHeader invoice_run_header(const CommonArea& common, const PostingBooks& posting) {
    RunHeader header;
    header.program = RunProgram::kInvoiceProduction;
    header.ledger = posting.sales() ? 'S' : 'P';
    header.run_date = common.run_date.substr(0, 8);
    header.posting_date = common.run_date_number;
    header.reference = "S.D.B.";
    header.account_count = posting.nominal_account_count();
    return header;
}

LedgerRunFigures invoice_run_figures(const InvoiceRunTotals& run) {
    LedgerRunFigures figures;   // the control account is among the nominal totals
    figures.goods_by_code = run.net_goods;
    return figures;
}

std::vector<int> every_account(const NominalRunTotals& totals) {
    std::vector<int> accounts;
    for (int n = 1; n <= totals.account_count(); ++n) accounts.push_back(n);
    return accounts;
}

}  // namespace

std::string invoice_production(Station& station) {
    std::optional<Console> started = start_program(station);
    if (!started) return "";
    Console& console = *started;
    printer_warning(console);
    const PrintSettings settings = print_settings(station.common);

    InvoiceBooks books(station.common, station.drives);
    const CompletedRuns completed = complete_stopped_runs(console, books.posting());
    // The run's totals are kept on disk with each document, so that a run
    // stopped before "E" is posted to the nominal ledger by the next one.
    KeptRun kept(books.posting(), station.drives, invoice_run_header(station.common, books.posting()));
    InvoiceRunTotals run(books.posting().nominal_account_count());
    InvoiceScreen screen(console, books, run);
    screen.show_on_first_screen(completed.notice());
    InvoiceForm form(form_company(books), books.long_post_codes(), settings.colour_printing);

    InvoiceDocument document;
    while (screen.ask(document) == InvoiceScreen::Outcome::kDocument) {
        const int row = screen.progress_row();
        if (books.adjusts_stock()) console.print(console.cursor(row, 30) + "ADJUSTING STOCK LEVELS");
        // The document and its share of the run totals are one update.
        Update update(books.files());
        const ProducedDocument produced = produce_document(books, document, station.common.run_date);
        kept.keep(invoice_run_figures(run), run.nominal, every_account(run.nominal));
        update.commit();
        console.print(console.cursor(row, 30) + "PRINTING INVOICE      ");
        print_document(station.printer, form, document, produced.number_text, books.vat_rates(), settings);
        screen.document_produced(document, produced.number_text);
        screen.release_account(document.account);
    }
    end_invoice_run(console, books, run, settings, &kept);
    return std::string(chain::kLedgerMenu);
}

}  // namespace daybook
