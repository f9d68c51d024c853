// The checks of a document's lines and of the whole document.
#include "invoicing/invoice_rules.h"

#include <cmath>

#include "core/dates.h"
#include "core/money.h"
#include "invoicing/entry_rules.h"
#include "posting/ledger_entry_rules.h"

namespace daybook {

namespace {

// Compares the size without the sign, so a negative amount is held to the same limit. The limit
// itself is already too much.
bool within_money_limit(double amount) { return std::fabs(amount) < kMoneyLimit; }

}  // namespace

Checked<double> check_unit_price(std::string_view typed) {
    const AmountCheck check = check_amount(typed);
    if (!check.valid)
        return Checked<double>::refuse("the price \"" + std::string(typed) +
                                       "\" is not an amount (digits, and two after a point)");
    if (check.value > kLargestUnitPrice)
        return Checked<double>::refuse("the price " + refused_amount(check.value) + " is above 99999.99");
    return Checked<double>::accept(check.value);
}

// Checks run from the text to the range to the money, and the first failure gives the reason. The
// quantity and price limits are not enough alone: 9999.99 at 99999.99 comes to almost
// 1,000,000,000.
Checked<double> check_line_quantity(std::string_view typed, double unit_price, double rate, double document_so_far) {
    const std::optional<double> q = typed_number(typed);
    if (!q) return Checked<double>::refuse("the quantity \"" + std::string(typed) + "\" is not a number");
    if (*q <= 0 || *q > kLargestLineQuantity)
        return Checked<double>::refuse("the quantity " + refused_amount(*q) + " is outside 0 to 9999.99");
    const double net = *q * unit_price;
    // `rate` is a fraction, not a percentage: 10 at 5.00 with a rate of 0.2 is 50.00 net and 60.00
    // with VAT. If the document already stands at 99,999,950.00, the line is refused, though its
    // net alone would pass.
    const double with_vat = net + net * rate;
    if (!within_money_limit(net) || !within_money_limit(document_so_far + with_vat))
        return Checked<double>::refuse("the line would take the document past 100000000.00");
    return Checked<double>::accept(*q);
}

// Stops at the first fault. Faults of a line carry the line's number, those of the whole document
// none. It changes nothing in the document, so the caller can have it corrected and checked again.
std::optional<Refusal> check_document(InvoiceBooks& books, NominalRunTotals& names, const InvoiceDocument& document) {
    const std::string& date = document.date_text;
    const DateCheck checked =
        date.size() == 8 ? check_date(date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 2)) : DateCheck{};
    // Text and number must agree because posting uses both: the number goes on the transaction,
    // the text decides the aged bucket.
    if (!checked.valid || checked.number != document.date_number)
        return Refusal{"the date \"" + date + "\" is not a date"};
    // The limits as they stand: an account created meanwhile on another
    // terminal is taken, as the screen takes it.
    const LedgerControl limits = books.ledger().peek_header();
    const std::string which = "account " + std::to_string(document.account);
    // Must come before is_free, which looks the account up in the ledger and should be asked only
    // about one within its range.
    if (document.account < 1 || document.account > limits.capacity || document.account > limits.highest_account)
        return Refusal{which + " is not one of the ledger's accounts 1 to " +
                       std::to_string(std::min(limits.capacity, limits.highest_account))};
    if (is_free(books.ledger(), document.account)) return Refusal{which + " is free (UNUSED)"};
    // Text lines count towards the limit too, as each takes up a line of the form's body.
    if (static_cast<int>(document.lines.size()) > kMostInvoiceLines) return Refusal{"more than 20 lines"};

    LedgerEntryRules nominal(books.posting(), names);
    int number = 0;
    for (const InvoiceLine& line : document.lines) {
        ++number;
        if (line.is_text()) continue;
        if (line.vat_code < 1 || line.vat_code > kVatCodes)
            return Refusal{"VAT code " + std::to_string(line.vat_code) + " is not 1 to 6", number};
        if (const Checked<int> account = nominal.check_analysis_account(line.nominal_account); !account)
            return Refusal{account.reason(), number};
        if (line.unit_price > kLargestUnitPrice)
            return Refusal{"the price " + refused_amount(line.unit_price) + " is above 99999.99", number};
        // The same bounds as check_line_quantity, tested again on the finished document so that
        // the posting does not depend on how the lines were entered.
        if (line.quantity <= 0 || line.quantity > kLargestLineQuantity)
            return Refusal{"the quantity " + refused_amount(line.quantity) + " is outside 0 to 9999.99", number};
        if (!within_money_limit(line.net)) return Refusal{"the line's net is past 100000000.00", number};
    }
    // Needed besides the check on each line: two lines of 60,000,000.00 each pass alone but not
    // together.
    if (!within_money_limit(document.document_total)) return Refusal{"the document's total is past 100000000.00"};
    return std::nullopt;
}

}  // namespace daybook
