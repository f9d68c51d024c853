// One cash book entry as the screen takes it (a receipt from or payment to
// a ledger account, or a direct nominal entry), and the run totals the
// entries add to, posted to the nominal ledger at the end of the run.
#pragma once
#include <string>
#include <string_view>

namespace daybook {

// The reference of every nominal posting cash book makes.
inline constexpr std::string_view kCashBookReference = "CASH";

struct CashEntry {
    std::string date_text;       // DD.MM.YY
    float date_number = 0;       // YYMMDD
    std::string reference;       // up to 6 characters
    bool nominal = false;        // a direct nominal entry
    int account = 0;             // ledger account, or nominal account
    std::string account_name;    // as stored (30 characters)
    double amount = 0;           // as typed: a receipt or payment positive, a refund negative
    double discount = 0;         // as typed; 0 for a nominal entry
    int skip = 0;                // items of the chain passed over

    bool printed() const { return amount != 0 || discount != 0; }
};

// The run's totals in stored signs (debit positive), each kept to the penny.
struct CashBookTotals {
    double cash = 0;                // to the bank or cash account
    double discount = 0;            // to the discount account (less the VAT in it)
    double discount_vat = 0;        // to the VAT account: the VAT in the discounts (prompt-payment rule "full")
    double debtors_control = 0;     // to the debtors control account
    double creditors_control = 0;   // to the creditors control account
    double other_nominal = 0;       // posted entry by entry; printed only
    bool printed = false;           // a line of the cash book list was printed
    float last_date = 0;            // the date of the last entry, for the postings
};

// A payment keeps the sign it is stored with: negated on the purchase
// ledger, so money paid out credits the bank.
inline double stored_sign_amount(double typed, bool sales) { return sales ? typed : -typed; }

// A ledger receipt or payment: the cash and discount to their totals, and
// their sum off the ledger's control total; the VAT in the discount, where
// it holds some, to the VAT account's total in place of the discount's.
void add_ledger_entry(CashBookTotals& totals, bool sales, double stored_amount, double stored_discount,
                      double stored_discount_vat = 0);
// A nominal entry: the cash to its total, and the amount off the other
// nominal total (the nominal account itself is posted at once).
void add_nominal_entry(CashBookTotals& totals, double stored_amount);

}  // namespace daybook
