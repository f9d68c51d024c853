// The end-of-run updates and the posting summary of invoice production.
#include "invoicing/invoice_run_end.h"

#include <cmath>

#include "posting/column_text.h"
#include "posting/update_nominal.h"
#include "store/update.h"

namespace daybook {

namespace {

// Closes an invoice run by moving its totals into the nominal ledger and the VAT file and then
// printing what was moved. end_invoice_run first settles the totals to whole pence in place, so
// the postings, the VAT figures and the summary draw on the same rounded amounts. The file changes
// are committed before the operator is asked to change stationery, and invoice_posting_summary
// then builds its lines from the totals in memory. Positive totals are debits, negative ones
// credits.
constexpr std::string_view kDaybookReference = "S.D.B.";
// The summary is printed on plain paper of 66 lines, without headings.
constexpr int kSummaryPageLength = 66;

SummaryLine plain(std::string text = "") {
    std::string line = blank_line();
    if (!text.empty()) line = text;
    return {line, blank_mask()};
}

SummaryLine at_column(int column, std::string_view text) {
    SummaryLine line = plain();
    put_at(line.text, column, text);
    return line;
}

// The sign carries the side, so callers print the amount through fabs: -250.00 comes out as CR.
// with 250.00. Zero counts as DR., which is what the control account shows after a run of no
// documents.
std::string side_of(double movement) { return movement >= 0 ? "DR." : "CR."; }

// Every movement of the run is a sum of whole pence; brought back to pence,
// a run whose documents cancel out posts nothing rather than the few
// millionths of a penny left by adding them up.
void settle_to_pence(InvoiceRunTotals& run) {
    for (int account = 1; account <= run.nominal.account_count(); ++account) {
        run.nominal.set(account, round_pence(run.nominal.total(account)));
    }
    for (double& goods : run.net_goods) goods = round_pence(goods);
}

}  // namespace

std::vector<SummaryLine> invoice_posting_summary(const NominalRunTotals& totals, int control_account,
                                                 const std::string& company_name, const std::string& run_date,
                                                 const PrintSettings& settings) {
    std::vector<SummaryLine> out;
    SummaryLine name{title_line(trim_right(company_name), settings), blank_mask()};
    if (settings.colour_printing) name.mask = std::string(name.text.size(), settings.heading_colours[0]);
    out.push_back(name);
    out.push_back(plain());
    SummaryLine title = at_column(1, left_aligned(run_date, 8));
    put_at(title.text, 21, "SALES INVOICE / CREDIT NOTE PRODUCTION");
    if (settings.colour_printing) title.mask = std::string(kPrintWidth, settings.heading_colours[1]);
    out.push_back(title);
    for (int n = 0; n < 5; ++n) out.push_back(plain());
    out.push_back(at_column(28, "P O S T I N G   S U M M A R Y"));
    out.push_back(at_column(28, std::string(29, '=')));
    out.push_back(plain());
    out.push_back(at_column(17, "A/C      DESCRIPTION"));
    out.push_back(plain());
    for (int account = 1; account <= totals.account_count(); ++account) {
        const double movement = totals.total(account);
        // The exact test against zero relies on the totals having been settled to pence
        // beforehand. The control account is left for its own line beneath the rule.
        if (account == control_account || movement == 0) continue;
        // Three digits and two spaces put the name at column 22, and its 28 places end at 49, just
        // before the DR./CR. column.
        SummaryLine line = at_column(17, right_aligned(account, 3) + "  " + left_aligned(totals.name(account), 28));
        put_at(line.text, 50, side_of(movement));
        put_at(line.text, 54, format_money(std::fabs(movement)));
        out.push_back(line);
    }
    out.push_back(at_column(54, std::string(10, '-')));
    const double control = totals.total(control_account);
    SummaryLine line = at_column(17, right_aligned(control_account, 3));
    put_at(line.text, 22, "DEBTORS CONTROL");
    put_at(line.text, 50, side_of(control));
    put_at(line.text, 54, format_money(std::fabs(control)));
    out.push_back(line);
    out.push_back(at_column(54, std::string(10, '=')));
    out.push_back(plain());
    out.push_back(at_column(27, "***** NOMINAL UPDATED *****"));
    return out;
}

void end_invoice_run(Console& console, InvoiceBooks& books, InvoiceRunTotals& run, const PrintSettings& settings,
                     KeptRun* kept) {
    PostingBooks& posting = books.posting();
    settle_to_pence(run);
    console.print(console.clear_below(5, 1) + console.cursor(10, 24) + "NOMINAL ACCOUNTS ARE BEING UPDATED");
    console.bell();
    // The nominal postings and the VAT file are one update, on disk before
    // the summary says "NOMINAL UPDATED".
    Update update(posting.files());
    update_nominal(posting.files(), posting.nominal_files(), run.nominal, console.common().run_date_number,
                   kDaybookReference);
    posting.close_nominal_files();
    posting.update_vat([&](VatRecord& vat) {
        vat.total_output_vat += run.nominal.total(posting.vat_account());
        // Goods are matched to the VAT record by position, so net_goods needs at least as many
        // entries as vat.outputs, in the same code order.
        for (std::size_t code = 0; code < vat.outputs.size(); ++code) vat.outputs[code] += run.net_goods[code];
    });
    // Marking the run's file inside this update ties it to the postings: a run stopped before the
    // commit is still open, and one stopped after it is not posted a second time. Without such a
    // file the pointer is null.
    if (kept) kept->mark_ended();
    update.commit();

    console.print(console.cursor(8, 10) + "CHANGE BACK TO NORMAL STATIONERY THEN PRESS ANY KEY TO CONTINUE");
    console.bell();
    // Waits here so that the summary does not go onto the invoice stationery; the ledgers are
    // already on disk by now.
    console.read_key();
    console.print(console.clear_line_at(8, 1) + console.cursor(8, 28) + "POSTING SUMMARY PRINTING");

    ReportPage page(kSummaryPageLength, 0);
    for (const SummaryLine& line :
         invoice_posting_summary(run.nominal, posting.control_account(), console.common().company_name,
                                 console.common().run_date, settings)) {
        page.line() = line.text;
        page.line_mask() = line.mask;
        report_print_line(page, console.station().printer, settings);
    }
    books.close_all();
}

}  // namespace daybook
