// Posting an entry to the account and into the run totals.
#include "posting/ledger_entry_posting.h"

#include <algorithm>

#include "core/dates.h"
#include "core/money.h"
#include "store/transaction_chain.h"

namespace daybook {

void apply_posting_sign(LedgerEntryItem& item, bool sales_ledger) {
    const double sign = (item.credit_note() ? -1.0 : 1.0) * (sales_ledger ? 1.0 : -1.0);
    item.total *= sign;
    item.vat *= sign;
    for (AnalysisLine& line : item.lines) {
        line.value *= sign;
        line.vat *= sign;
    }
    for (double& goods : item.goods_by_code) goods *= sign;
}

namespace {

constexpr int kOldestAgedBucket = 3;

// The account's balance record after the entry, in the order the ledger
// has always made these changes.
void update_balance(AccountBalance& balance, const PostingBooks& books, const LedgerEntryItem& item,
                    const std::string& run_date) {
    const int months = std::min(age_in_months(item.date_text, run_date), kOldestAgedBucket);
    balance.aged_amount(months) += item.total;
    const double signed_net = round_money(item.net());
    balance.turnover_ytd += books.turnover_takes_gross() ? item.total : signed_net;
    balance.turnover_this_month += signed_net;
    if (books.open_item()) balance.account_balance = round_money(balance.account_balance + item.total);
    if (item.date_number > balance.last_transaction_date) balance.last_transaction_date = item.date_number;
}

void write_purchase_invoice_number(LedgerBooks& ledger, long record_number) {
    const LedgerControl control = ledger.peek_header();
    ledger.lock_ptran2(record_number);
    Ptran2Record ptran2 = ledger.read_ptran2(record_number);
    ptran2.set_ledger_invoice(next_purchase_invoice_number(control.purchase_invoice_counter));
    ledger.write_ptran2(record_number, ptran2);
    ledger.unlock_ptran2(record_number);
}

}  // namespace

long post_entry(PostingBooks& books, const LedgerEntryItem& signed_item, const std::string& run_date) {
    LedgerTransaction transaction;
    transaction.date = signed_item.date_number;
    transaction.type = signed_item.type;
    transaction.reference = signed_item.reference;
    transaction.reference.resize(LedgerTransaction::kReferenceWidth, ' ');
    transaction.amount = signed_item.total;

    AppendOptions options;
    // The hook runs once the new transaction is written and the account's
    // chain end names it, before the account's record and record 1 are
    // written: PTRAN2 record N goes in beside the transaction there, so the
    // ledger files are written in the order transaction, PTRAN2, account,
    // record 1.
    options.update_control = [&](AccountBalance& balance) {
        if (books.ptran2_in_use()) write_purchase_invoice_number(books.ledger(), balance.last_transaction);
        update_balance(balance, books, signed_item, run_date);
    };
    return books.ledger().append_transaction(signed_item.account, transaction, options);
}

void add_to_run_totals(LedgerRunTotals& run, const PostingBooks& books, const LedgerEntryItem& signed_item) {
    run.nominal.add(books.vat_account(), -signed_item.vat);
    for (const AnalysisLine& line : signed_item.lines) run.nominal.add(line.nominal_account, -line.value);
    run.control_total += signed_item.total;
    for (std::size_t code = 0; code < run.goods_by_code.size(); ++code) {
        run.goods_by_code[code] += signed_item.goods_by_code[code];
    }
}

LedgerRunFigures run_figures(const LedgerRunTotals& run) {
    LedgerRunFigures figures;
    figures.control_total = run.control_total;
    figures.goods_by_code = run.goods_by_code;
    return figures;
}

void restore_run_figures(LedgerRunTotals& run, const LedgerRunFigures& figures) {
    run.control_total = figures.control_total;
    run.goods_by_code = figures.goods_by_code;
}

std::vector<int> accounts_moved(const PostingBooks& books, const LedgerEntryItem& signed_item) {
    std::vector<int> moved{books.vat_account()};
    for (const AnalysisLine& line : signed_item.lines) moved.push_back(line.nominal_account);
    return moved;
}

}  // namespace daybook
