// Posting an invoice production run: its documents, and its end.
#include "invoicing/invoice_run.h"

#include "invoicing/document_record.h"
#include "invoicing/invoice_rules.h"
#include "posting/update_nominal.h"
#include "store/run_file.h"

namespace daybook {

namespace {

constexpr std::string_view kDaybookReference = "S.D.B.";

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

// Every movement of the run is a sum of whole pence; brought back to pence,
// a run whose documents cancel out posts nothing rather than the few
// millionths of a penny left by adding them up.
void settle_to_pence(InvoiceRunTotals& run) {
    for (int account = 1; account <= run.nominal.account_count(); ++account) {
        run.nominal.set(account, round_pence(run.nominal.total(account)));
    }
    for (double& goods : run.net_goods) goods = round_pence(goods);
}

PostedEntry posted_document(const InvoiceDocument& document, const ProducedDocument& produced, const VatRates& rates) {
    PostedEntry entry;
    entry.program = RunProgram::kInvoiceProduction;
    entry.ledger = 'S';
    entry.date_text = document.date_text;
    entry.date_number = document.date_number;
    entry.account = document.account;
    entry.account_name = document.invoice_address.name;
    entry.type = document.type();
    entry.reference = produced.number_text;
    entry.transaction = produced.transaction;
    entry.total = document.document_total;
    entry.vat = document.vat_total;
    for (const InvoiceLine& line : document.lines) {
        if (!line.is_text()) entry.lines.push_back({line.nominal_account, line.vat_code, line.net, 0});
    }
    entry.vat_by_code = document.vat;
    entry.document = logged_document(document, rates);
    return entry;
}

}  // namespace

InvoiceRun::InvoiceRun(InvoiceBooks& books, const CommonArea& common, const RunPrinting& printing)
    : books_(books),
      run_date_(common.run_date),
      posting_date_(common.run_date_number),
      totals_(books.posting().nominal_account_count()),
      run_(books.posting(), books.posting().drives(),
           run_header(RunProgram::kInvoiceProduction, common, kDaybookReference,
                      books.posting().nominal_account_count()),
           printing, EntryProgram::kInvoiceProduction) {}

std::optional<Refusal> InvoiceRun::check(const InvoiceDocument& totalled) {
    return check_document(books_, totals_.nominal, totalled);
}

InvoicePosting InvoiceRun::post(const InvoiceDocument& totalled) {
    InvoicePosting posting;
    posting.refusal = check(totalled);
    if (posting.refusal) return posting;
    // The document and its share of the run totals are one update.
    posting.entry = run_.commit_entry([&] {
        add_document_to_run(totals_, totalled, books_.run_accounts());
        posting.produced = produce_document(books_, totalled, run_date_);
        run_.kept().keep(invoice_run_figures(totals_), totals_.nominal, every_account(totals_.nominal));
        return posted_document(totalled, posting.produced, books_.vat_rates());
    });
    return posting;
}

InvoiceRunSummary InvoiceRun::end() {
    PostingBooks& posting = books_.posting();
    settle_to_pence(totals_);
    // The nominal postings and the VAT file are one update, on disk before
    // the summary says "NOMINAL UPDATED".
    run_.commit_end(
        [&] {
            update_nominal(posting.files(), posting.nominal_files(), totals_.nominal, posting_date_, kDaybookReference);
            posting.update_vat([&](VatRecord& vat) {
                vat.total_output_vat += totals_.nominal.total(posting.vat_account());
                for (std::size_t code = 0; code < vat.outputs.size(); ++code) vat.outputs[code] += totals_.net_goods[code];
            });
        },
        RunVat{totals_.net_goods, totals_.nominal.total(posting.vat_account())});
    posting.close_nominal_files();
    return {totals_.nominal, posting.control_account()};
}

}  // namespace daybook
