// Ending a ledger entry run: nominal ledger, VAT file, totals and summary.
#include "posting/ledger_entry_end.h"

#include "posting/posting_summary.h"
#include "posting/update_nominal.h"
#include "store/update.h"
#include "store/vat_record.h"

namespace daybook {

namespace {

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

void end_ledger_entry_run(Console& console, PostingBooks& books, LedgerRunTotals& run, LedgerDaybook& daybook,
                          KeptRun* kept) {
    console.print(console.clear_below(7, 1) + console.cursor(10, 25) + "NOMINAL ACCOUNTS ARE BEING UPDATED    ");
    console.bell();
    post_ledger_run(books, run, console.common().run_date_number,
                    books.sales() ? kSalesDaybookReference : kPurchaseDaybookReference, [&] {
                        if (kept) kept->mark_ended();
                    });
    books.close_nominal_files();

    daybook.print_totals();
    print_posting_summary(console, daybook.page(), console.station().printer, daybook.settings(), run.nominal,
                          books.control_account());
    books.close_all();
}

}  // namespace daybook
