// Posting a ledger entry run: its entries, and its end.
#include "posting/ledger_entry_run.h"

#include "posting/update_nominal.h"
#include "store/update.h"
#include "store/vat_record.h"

namespace daybook {

namespace {

// The goods value of each VAT code, from the lines in the order typed.
void add_up_goods(LedgerEntryItem& item) {
    item.goods_by_code.fill(0);
    for (const AnalysisLine& line : item.lines) item.goods_by_code[static_cast<std::size_t>(line.vat_code - 1)] += line.value;
}

PostedEntry posted_entry(const LedgerEntryItem& signed_item, char ledger, long transaction, int invoice_number) {
    PostedEntry entry;
    entry.program = RunProgram::kLedgerEntry;
    entry.ledger = ledger;
    entry.date_text = signed_item.date_text;
    entry.date_number = signed_item.date_number;
    entry.account = signed_item.account;
    entry.account_name = signed_item.account_name;
    entry.type = signed_item.type;
    entry.reference = signed_item.reference;
    entry.transaction = transaction;
    entry.invoice_number = invoice_number;
    entry.total = signed_item.total;
    entry.vat = signed_item.vat;
    for (const AnalysisLine& line : signed_item.lines) {
        entry.lines.push_back({line.nominal_account, line.vat_code, line.value, line.vat});
    }
    entry.vat_by_line = signed_item.vat_by_line;
    return entry;
}

// Sales runs add to the outputs and the output VAT, purchase runs to the
// inputs and the input VAT, with the signs of the run.
void add_run_to_vat_file(PostingBooks& books, const LedgerRunTotals& run) {
    books.update_vat([&](VatRecord& vat) {
        auto& by_code = books.sales() ? vat.outputs : vat.inputs;
        for (std::size_t code = 0; code < by_code.size(); ++code) by_code[code] += run.goods_by_code[code];
        (books.sales() ? vat.total_output_vat : vat.total_input_vat) += run.nominal.total(books.vat_account());
    });
}

}  // namespace

LedgerEntryRun::LedgerEntryRun(PostingBooks& books, const CommonArea& common, const RunPrinting& printing,
                               EntryProgram program)
    : books_(books),
      run_date_(common.run_date),
      posting_date_(common.run_date_number),
      totals_(books.nominal_account_count()),
      run_(books, books.drives(),
           run_header(RunProgram::kLedgerEntry, common,
                      common.sales() ? kSalesDaybookReference : kPurchaseDaybookReference,
                      books.nominal_account_count()),
           printing, program) {}

std::optional<Refusal> LedgerEntryRun::check(const LedgerEntryItem& typed) { return rules().check(typed); }

LedgerPosting LedgerEntryRun::post(const LedgerEntryItem& typed) {
    LedgerPosting posting;
    posting.refusal = check(typed);
    if (!posting.refusal) posting.refusal = run_.room_for_entry();
    if (posting.refusal) return posting;

    LedgerEntryItem& item = posting.signed_item;
    item = typed;
    item.account_name = books_.read_account_name(item.account).account_name;
    add_up_goods(item);
    apply_posting_sign(item, books_.sales());
    // The entry, the invoice number it takes and its share of the run
    // totals are one update, on disk before its daybook line says it is
    // posted.
    posting.entry = run_.commit_entry([&] {
        const long transaction = post_entry(books_, item, run_date_);
        posting.invoice_number = books_.invoice_numbering() ? books_.ledger().step_purchase_invoice_counter() : 0;
        add_to_run_totals(totals_, books_, item);
        run_.kept().keep(run_figures(totals_), totals_.nominal, accounts_moved(books_, item));
        return posted_entry(item, books_.sales() ? 'S' : 'P', transaction, posting.invoice_number);
    });
    return posting;
}

LedgerRunSummary LedgerEntryRun::end() {
    run_.commit_end(
        [&] {
            post_ledger_run(books_, totals_, posting_date_,
                            books_.sales() ? kSalesDaybookReference : kPurchaseDaybookReference);
        },
        RunVat{totals_.goods_by_code, totals_.nominal.total(books_.vat_account())});
    books_.close_nominal_files();
    return {totals_.nominal, books_.control_account()};
}

void post_ledger_run(PostingBooks& books, LedgerRunTotals& run, float date, std::string_view reference,
                     const std::function<void()>& in_the_same_update) {
    // The control account takes the gross of the run. It is added, not set,
    // so that a posting table that also offers the control account for
    // analysis cannot lose those lines.
    run.nominal.add(books.control_account(), run.control_total);
    // The nominal postings and the VAT file are one update, on disk before
    // the summary says "NOMINAL UPDATED".
    Update update(books.files());
    books.lock_nominal_accounts();
    update_nominal(books.files(), books.nominal_files(), run.nominal, date, reference);
    books.unlock_nominal_accounts();
    if (run.nominal.holds(books.control_account())) books.nominal_name(books.control_account(), run.nominal);
    add_run_to_vat_file(books, run);
    if (in_the_same_update) in_the_same_update();
    update.commit();
}

}  // namespace daybook
