// The rules of an invoice or credit note from stock, as pure checks: a
// line's price and quantity as typed (invoice production's screen asks by
// them), and the whole document as its posting run checks it before it
// posts. Each gives the value, or the refusal with its reason.
#pragma once
#include <optional>
#include <string_view>

#include "invoicing/invoice_arithmetic.h"
#include "invoicing/invoice_books.h"
#include "invoicing/invoice_document.h"
#include "posting/refusal.h"

namespace daybook {

inline constexpr double kLargestUnitPrice = 99999.99;
inline constexpr double kLargestLineQuantity = 9999.99;

// An amount of at most 99,999.99.
Checked<double> check_unit_price(std::string_view typed);
// A number above 0 and at most 9,999.99, refused when the line, or the
// document so far with the line and its VAT at `rate`, would come to an
// amount too large to be shown and posted.
Checked<double> check_line_quantity(std::string_view typed, double unit_price, double rate, double document_so_far);

// The whole totalled document: its date, a live customer within the
// ledger's limits as they stand, at most 20 lines, and each priced line's
// VAT code, nominal account, price and quantity. Nothing when it may be
// posted. The nominal accounts' names are read once and kept in `names`.
std::optional<Refusal> check_document(InvoiceBooks& books, NominalRunTotals& names, const InvoiceDocument& document);

}  // namespace daybook
