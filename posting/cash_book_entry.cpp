// The run totals of cash book.
#include "posting/cash_book_entry.h"

#include "core/money.h"

namespace daybook {

// Adds each entry to the run's CashBookTotals with opposite signs, so for amounts in whole pennies
// the totals, other_nominal included, keep summing to zero.
void add_ledger_entry(CashBookTotals& totals, bool sales, double stored_amount, double stored_discount,
                      double stored_discount_vat) {
    totals.cash = round_money(totals.cash + stored_amount);
    // A sales receipt of 95.00 with 5.00 discount, 0.83 of it VAT, adds 95.00, 4.17 and 0.83, and
    // takes 100.00 off debtors_control.
    totals.discount = round_money(totals.discount + stored_discount - stored_discount_vat);
    totals.discount_vat = round_money(totals.discount_vat + stored_discount_vat);
    const double settled = round_money(stored_amount + stored_discount);
    if (settled == 0) return;
    double& control = sales ? totals.debtors_control : totals.creditors_control;
    control = round_money(control - settled);
}

void add_nominal_entry(CashBookTotals& totals, double stored_amount) {
    totals.cash = round_money(totals.cash + stored_amount);
    totals.other_nominal = round_money(totals.other_nominal - stored_amount);
}

}  // namespace daybook
