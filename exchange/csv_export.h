// The company's books as CSV, one kind of record per file: customers,
// suppliers, ledger transactions, nominal accounts, nominal postings and
// stock items. A header row names the columns; texts are UTF-8, and one a
// spreadsheet would run as a formula starts with "'" (spreadsheet_text);
// dates ISO 8601, amounts with two decimals and signed as stored (debit
// positive), except the credit limit, shown as the account screen shows it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/company_books.h"

namespace daybook {

// The kinds, as the command line names them.
inline constexpr std::string_view kCsvKinds[] = {"customers", "suppliers", "transactions", "nominal", "postings", "stock"};

// The columns of the account files that import reads back.
inline constexpr std::string_view kAccountColumns[] = {
    "number",      "name",       "address_1",          "address_2",  "address_3", "post_code", "telephone",
    "credit_limit", "terms",     "category",           "telex",      "contact",   "head_office", "balance",
    "current",     "one_month",  "two_months",         "three_months_plus", "unallocated_cash", "turnover_ytd",
    "turnover_last_year", "last_transaction_date"};
// A transaction's `net` and `vat` come after the columns it always had, so
// what reads those by position reads them still: filled for an invoice or
// credit note the entries file knows (exchange/entry_items.h), signed as its
// amount, and blank for anything else.
inline constexpr std::string_view kTransactionColumns[] = {
    "ledger", "account", "name", "record", "date", "type", "reference", "amount", "paid_this_month", "balance_after",
    "status", "net", "vat"};
inline constexpr std::string_view kStockColumns[] = {"code",     "description", "unit",         "price",
                                                     "vat_code", "quantity",    "last_invoice", "last_sale_date"};

// The CSV text of one kind; nothing when the kind is not one of kCsvKinds.
std::optional<std::string> export_csv(const CompanyBooks& books, std::string_view kind);

}  // namespace daybook
