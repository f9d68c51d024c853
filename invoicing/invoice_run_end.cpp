// The end of an invoice production run on the screen, and its posting summary lines.
#include "invoicing/invoice_run_end.h"

#include <cmath>

#include "core/text.h"

namespace daybook {

namespace {

// The summary is printed on plain paper of 66 lines, without headings.
constexpr int kSummaryPageLength = 66;

// With no text the line is the blank one that at_column writes into. A given text replaces that
// blank line whole and is not padded here, while the mask is blank either way.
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

// Zero counts as a debit. The account lines skip zero, so only the control line can show "DR."
// beside a nil amount.
std::string side_of(double movement) { return movement >= 0 ? "DR." : "CR."; }

}  // namespace

// Builds the lines only and prints nothing. Masks other than the blank one go on the company name
// and the title, and only when colour printing is set.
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
        // The control account is left out here because it has its own line below the rule. The
        // test for zero is exact, so an account whose postings cancel out prints nothing.
        if (account == control_account || movement == 0) continue;
        SummaryLine line = at_column(17, right_aligned(account, 3) + "  " + left_aligned(totals.name(account), 28));
        put_at(line.text, 50, side_of(movement));
        // The side carries the sign, so the amount is printed without one: a movement of -125.50
        // shows as "CR." and 125.50.
        put_at(line.text, 54, format_money(std::fabs(movement)));
        out.push_back(line);
    }
    out.push_back(at_column(54, std::string(10, '-')));
    // This line is printed whatever its total, so a run that moved no account still has a control
    // line between the two rules.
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

// The run is ended before the operator is asked to change the stationery, so the nominal posting
// does not wait for the paper. The summary holds a reference to the run's totals, so the run must
// outlive the printing.
void end_invoice_run(Console& console, InvoiceBooks& books, InvoiceRun& run, const PrintSettings& settings) {
    console.print(console.clear_below(5, 1) + console.cursor(10, 24) + "NOMINAL ACCOUNTS ARE BEING UPDATED");
    console.bell();
    const InvoiceRunSummary summary = run.end();

    console.print(console.cursor(8, 10) + "CHANGE BACK TO NORMAL STATIONERY THEN PRESS ANY KEY TO CONTINUE");
    console.bell();
    console.read_key();
    console.print(console.clear_line_at(8, 1) + console.cursor(8, 28) + "POSTING SUMMARY PRINTING");

    // The lines are built and printed inside the call, since the run marks the summary printed
    // around it. Closing the books comes after that.
    run.print_summary([&] {
        ReportPage page(kSummaryPageLength, 0);
        for (const SummaryLine& line : invoice_posting_summary(summary.totals, summary.control_account,
                                                               console.common().company_name,
                                                               console.common().run_date, settings)) {
            page.line() = line.text;
            page.line_mask() = line.mask;
            report_print_line(page, console.station().printer, settings);
        }
    });
    books.close_all();
}

}  // namespace daybook
