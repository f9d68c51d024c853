// Writing a bank account's reconciliation as CSV rows.
#include "exchange/bank_reconciliation_export.h"

#include "exchange/company_books.h"
#include "exchange/csv.h"
#include "exchange/exchange_text.h"
#include "core/common_area.h"
#include "reports/bank_books.h"
#include "setup/common_area_fill.h"

namespace daybook {

namespace {

// Goes through whole pence, so the decimals are written from an integer and not from a double.
std::string amount_text(double amount) { return decimal_text(pence_of(amount)); }

// The fields must keep the order of kReconciliationColumns, which gives the header row. Only the
// reference and description are free text, so only they go through the two text conversions;
// amounts and dates are written as they are.
std::string item_row(const ReconciliationItem& item) {
    return csv_record({item.side == 'B' ? "book" : "statement", iso_date(item.date),
                       spreadsheet_text(exported_text(item.reference)), spreadsheet_text(exported_text(item.description)),
                       amount_text(item.amount), item.matched ? "yes" : "no"});
}

}  // namespace

// Either the rows or the error is filled, and the other is left empty. Although this is an export,
// it can change the statement file, through the matching.
ReconciliationExport export_bank_reconciliation(const Drives& drives, int bank_account, std::optional<float> as_at,
                                                const Clock* clock) {
    CommonArea common;
    take_status_line(common, read_installation_status(drives));
    const std::string prefix = data_path_prefix(common);
    const BusinessSummaries summaries = read_business_summaries(drives, prefix);
    const std::optional<BusinessAccount> account = business_bank_account(summaries, bank_account);
    if (!account) return {"", "the posting tables have no bank account " + std::to_string(bank_account)};
    BankBooks books(drives, prefix, summaries, *account, clock);
    // Must come before the matching and before the head is used below: an empty statement has no
    // closing date to fall back on.
    if (books.statement().empty()) {
        return {"", "no bank statement has been imported for bank account " + std::to_string(bank_account) + " (" +
                        account->name + "): daybook-import bank FILE"};
    }
    // Done before the figures are worked out, so that items matched now do not appear as
    // unmatched.
    books.match_automatically(bank_matching_days(drives));
    // The argument of value_or is evaluated even when a date is given, so the statement must have
    // a head in both cases.
    const Reconciliation r = books.reconciliation(as_at.value_or(books.statement().head()->closing_date));

    std::string out = csv_record({std::begin(kReconciliationColumns), std::end(kReconciliationColumns)});
    for (const ReconciliationItem& item : r.book_items) out += item_row(item);
    for (const ReconciliationItem& item : r.statement_items) out += item_row(item);
    const std::pair<const char*, double> figures[] = {
        {"statement_balance", r.statement_balance},
        {"book_balance", r.book_balance},
        {"unpresented_payments", r.unpresented_payments},
        {"outstanding_receipts", r.outstanding_receipts},
        {"unmatched_statement_lines", r.unmatched_statement_lines},
        {"difference", r.difference},
    };
    // These rows have two fields where the item rows have six; a program reading the file has to
    // tell them apart by the first field.
    for (const auto& [name, value] : figures) out += csv_record({name, amount_text(value)});
    return {out, ""};
}

}  // namespace daybook
