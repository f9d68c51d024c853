// The VAT in a settlement discount the cash book takes under the
// prompt-payment rule "full" (store/suite_settings.h): the invoice charged
// VAT on its full price, so when the customer pays less for paying early
// the VAT falls in the same proportion, and the discount as typed holds
// some of it. The VAT is worked from the invoices the receipt or payment
// settles, each in the proportion of its own VAT to its total, code by
// code, the discount shared over them by what is allocated to each; an
// invoice the entries file does not hold (posted before the file existed,
// or a balance-forward ledger's cash, which is allocated to nothing) counts
// as all at VAT code 1's rate. Pure; whole pence, and the shares always add
// back to the discount.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "store/entries_file.h"
#include "store/vat_record.h"

namespace daybook {

// An invoice's total and its gross and VAT by code, as typed (positive).
struct InvoiceVatShares {
    double total = 0;
    std::array<double, kVatCodes> gross{};
    std::array<double, kVatCodes> vat{};
};
// The shares of an invoice or credit note of the entries file; a document
// of invoice production whose VAT was charged on the discounted price (the
// rule "discounted" when it was worked) has no VAT in its shares.
InvoiceVatShares invoice_vat_shares(const LoggedEntry& invoice);

// An item the receipt or payment settles: what it allocates to it, and the
// invoice's shares when the entries file has them.
struct SettledItem {
    double allocated = 0;
    std::optional<InvoiceVatShares> invoice;
};

// The discount (as typed) by VAT code: each line's net is the discount's
// share less its VAT, `vat` its VAT, to `discount_account`; none for no
// discount. `first_rate` is VAT code 1's rate, for what no invoice shows.
std::vector<EntryLine> discount_vat_lines(double discount, const std::vector<SettledItem>& items, float first_rate,
                                          int discount_account);

}  // namespace daybook
