// Writing a balance-forward receipt or payment.
#include "posting/cash_book_balance_forward.h"

#include <cmath>

#include "core/money.h"
#include "posting/cash_book_allocation.h"
#include "store/update.h"

namespace daybook {

namespace {

constexpr int kOldestAgedBucket = 3;

// A PTRAN record of the cash book has no purchase invoice number: the
// PTRAN2 record beside it is blanked, so no number left there by an
// earlier month is shown against it.
void blank_ptran2(LedgerBooks& ledger, long record_number) {
    ledger.lock_ptran2(record_number);
    Ptran2Record ptran2 = ledger.read_ptran2(record_number);
    ptran2.source.assign(Ptran2Record::kSource.width, ' ');
    ptran2.invoice_number.assign(Ptran2Record::kInvoiceNumber.width, ' ');
    ledger.write_ptran2(record_number, ptran2);
    ledger.unlock_ptran2(record_number);
}

LedgerTransaction cash_record(const CashEntry& entry, double stored) {
    LedgerTransaction transaction;
    transaction.date = entry.date_number;
    transaction.type = kCashType;
    transaction.reference = entry.reference;
    transaction.reference.resize(LedgerTransaction::kReferenceWidth, ' ');
    transaction.amount = stored;
    return transaction;
}

}  // namespace

int balance_forward_cash_records(const CashEntry& entry) {
    return (entry.amount != 0 ? 1 : 0) + (entry.discount != 0 ? 1 : 0);
}

void age_cash_oldest_first(AccountBalance& balance, double movement) {
    double left = round_money(movement);
    for (int bucket = kOldestAgedBucket; bucket >= 1 && left != 0; --bucket) {
        double& aged = balance.aged_amount(bucket);
        const double held = round_money(aged);
        if (held == 0 || (held > 0) == (left > 0)) continue;   // of the movement's own sign: nothing to settle
        const double taken = std::fabs(left) < std::fabs(held) ? left : -held;
        aged = round_money(aged + taken);
        left = round_money(left - taken);
    }
    balance.current_month = round_money(balance.current_month + left);
}

RemittancePayment remittance_on_account(const CashEntry& entry) {
    constexpr bool kPurchase = false;
    RemittancePayment payment;
    payment.reference = entry.reference;
    payment.supplier = entry.account;
    payment.discount = stored_amount(entry.discount, kPurchase);
    // As an open-item payment put wholly on account: line 0 takes the cash
    // and the discount.
    payment.unallocated = stored_amount(round_money(entry.amount + entry.discount), kPurchase);
    return payment;
}

BalanceForwardCash write_balance_forward_cash(LedgerBooks& books, const CashEntry& entry,
                                              const WriteBackSettings& settings) {
    // REMINFO, the new records and the account's record change together.
    Update update(books.files());
    BalanceForwardCash written;
    if (!settings.sales) {
        written.remittance =
            write_remittance(books.files(), settings.remittance_file, remittance_on_account(entry), settings.run_date);
    }

    // Money received on the sales ledger is a credit of the account, money
    // paid on the purchase ledger a debit.
    const double cash = -stored_sign_amount(entry.amount, settings.sales);
    const double discount = -stored_sign_amount(entry.discount, settings.sales);
    std::vector<double> amounts;
    if (cash != 0) amounts.push_back(cash);
    if (discount != 0) amounts.push_back(discount);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const bool last = i + 1 == amounts.size();
        AppendOptions options;
        // The account's record is written once per append; the aged
        // balances move with the last, by the cash and discount together.
        options.update_control = [&](AccountBalance& balance) {
            if (books.ptran2_in_use()) blank_ptran2(books, balance.last_transaction);
            if (last) age_cash_oldest_first(balance, round_money(cash + discount));
            if (entry.date_number > balance.last_transaction_date) balance.last_transaction_date = entry.date_number;
        };
        written.records.push_back(books.append_transaction(entry.account, cash_record(entry, amounts[i]), options));
    }
    update.commit();
    return written;
}

}  // namespace daybook
